#!/usr/bin/env bash
# Builds everything under the address and undefined-behaviour sanitizers (warnings as
# errors), runs the whole test suite under them, then checks the formatting. One build
# serves: memory faults fail the run instead of passing unseen in a plain build.
# Extra arguments go to ctest (e.g. -L soak, -R ContentCheck).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh sanitize
jobs="${PB_JOBS:-$(nproc)}"
[ "$jobs" -gt 4 ] && jobs=4
ctest --preset sanitize -j "$jobs" "$@"
bash scripts/format.sh --check
echo "test.sh: all suites passed under the sanitizers; formatting is clean"
