#!/usr/bin/env bash
# Builds the app (release) and starts it in a window. Extra arguments go to pombo.
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for a in "$@"; do case "$a" in --headless|--script|--script=*) headless=1 ;; esac; done
wayland="${WAYLAND_DISPLAY:-wayland-0}"
[ "${wayland#/}" != "$wayland" ] || wayland="${XDG_RUNTIME_DIR:-/nonexistent}/$wayland"
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] && [ ! -S "$wayland" ]; then
  echo "start: there is no display (no DISPLAY and no Wayland socket); to run without a window use: bash scripts/start.sh --headless --script FILE" >&2
  exit 3
fi
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPOMBO_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec ./build/release/app/pombo "$@"
