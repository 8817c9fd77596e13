#!/usr/bin/env bash
# Builds the app (release) and starts it in a window. Extra arguments go to pombo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPOMBO_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec ./build/release/app/pombo "$@"
