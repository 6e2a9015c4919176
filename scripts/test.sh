#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test twice: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check_layers.sh   # areas include only their own and lower areas
bash scripts/check_messages.sh # every message constant has a name of its own
bash scripts/check_save_files.sh # files are replaced only through model/file_commit.h
export QT_QPA_PLATFORM=offscreen
JOBS="${VORADI_JOBS:-$(nproc)}" # VORADI_JOBS limits parallel jobs on a shared machine
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/voradi-ccache}"
# Paths relative to the checkout, so another clone of the tree reuses the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build-test -j "$JOBS"
(cd build-test && ctest --output-on-failure -j "$JOBS" --timeout 600)

if [ "${VORADI_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORADI_SANITIZE=ON -DVORADI_BUILD_BENCH=OFF
  # Set before the build too: test discovery runs the test binaries at build time.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake --build build-asan -j "$JOBS"
  (cd build-asan && ctest --output-on-failure -j "$JOBS" --timeout 900)
fi
