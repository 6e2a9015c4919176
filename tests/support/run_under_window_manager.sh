#!/usr/bin/env bash
# Runs a command on a virtual X display of its own with a real window manager (openbox), so that
# windows get the frames, title bars and placement a user sees. Usage:
#   run_under_window_manager.sh WIDTHxHEIGHT command [arguments...]
# The display number is the first free one (Xvfb -displayfd), so runs side by side never meet.
# The command runs with DISPLAY set and QT_QPA_PLATFORM=xcb; its exit status is the script's.
# With VORADI_SCREENSHOTS set, the command may itself call `import -window root` on $DISPLAY.
set -euo pipefail

size=${1:?size WIDTHxHEIGHT}
shift
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/voradi-wm-XXXXXX")
xvfb_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# Waits (30 s at most, a busy machine starts slowly) until a started program has written to a
# file; fails with the program's log when it ended first.
wait_for() { # file pid log name
  for _ in $(seq 1 600); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || { cat "$3" >&2; exit 1; }
    sleep 0.05
  done
  echo "$4 did not start" >&2
  exit 1
}

# Xvfb writes the display number it took to the descriptor once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "$work/display" "$xvfb_pid" "$work/xvfb.log" Xvfb
export DISPLAY=":$(head -n1 "$work/display")"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "sh -c 'echo ready >$work/wm-ready'" 2>"$work/openbox.log" &
wm_pid=$!
wait_for "$work/wm-ready" "$wm_pid" "$work/openbox.log" openbox

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
