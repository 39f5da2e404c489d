#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh debug
jobs="${PB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
ctest --preset debug -j "$jobs" "$@"
