#!/usr/bin/env bash
# Sets up, builds the optimised game and starts it. Arguments go to the game
# (for example: --headless --seconds 10, or --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release -DLODESTONE_TESTS=OFF -DLODESTONE_BENCH=OFF >/dev/null
cmake --build --preset release --target lodestone -j "$(nproc)"
exec ./build/release/apps/lodestone "$@"
