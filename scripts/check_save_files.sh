#!/usr/bin/env bash
# Checks that the program replaces files in one way only: QSaveFile may appear only in the one
# file writer (model/file_commit.h and .cpp), which flushes, checks and commits, and gives the old
# file back on any failure. Every other writer hands it its bytes (SaveFileAtomically) or writes
# through a FileCommit. QSettings' own INI format is refused too: its writer does not notice a
# failed last write (the settings file is written by model/settings_store.h). Prints each
# offending line as file:line and exits 1 when there is one.
#
#   bash scripts/check_save_files.sh [source-root]     (default: the repository's src/)
set -euo pipefail

# The writer's own files, relative to the source root.
ALLOWED=(model/file_commit.h model/file_commit.cpp)

root="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
[ -d "$root" ] || { echo "check_save_files: no folder $root" >&2; exit 2; }

status=0
# One grep over the tree; each hit is "file:line:text".
hits=$(grep -rnE --include='*.h' --include='*.cpp' 'QSaveFile|QSettings::IniFormat' "$root" | sort || true)
while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    text="${rest#*:}"
    rel="${file#"$root"/}"
    case "$text" in
    *QSettings::IniFormat*)
        echo "$file:$line: uses QSettings::IniFormat: keep settings through SettingsStore (model/settings_store.h)"
        status=1
        ;;
    esac
    case "$text" in
    *QSaveFile*)
        allowed=0
        for a in "${ALLOWED[@]}"; do
            [ "$rel" = "$a" ] && allowed=1
        done
        if [ "$allowed" = 0 ]; then
            echo "$file:$line: uses QSaveFile: write through model/file_commit.h instead"
            status=1
        fi
        ;;
    esac
done <<< "$hits"

if [ "$status" = 0 ]; then
    echo "check_save_files: every file under $root is written through model/file_commit.h"
fi
exit "$status"
