#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORADI_BUILD_TESTS=OFF -DVORADI_BUILD_BENCH=OFF >/dev/null
JOBS="${VORADI_JOBS:-$(nproc)}" # VORADI_JOBS limits parallel jobs on a shared machine
cmake --build build -j "$JOBS" --target voradi
exec build/voradi "$@"
