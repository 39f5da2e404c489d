#!/usr/bin/env bash
# Builds the game and runs its main job: a window where a display exists, otherwise a
# headless match printed as it goes. Extra arguments go to the command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
bin=build/release/app/pondbrawl
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --help | grep -q '^  play '; then
  exec "$bin" play "$@"
fi
exec "$bin" sim "$@"
