#!/usr/bin/env bash
# Sets up, builds everything in the debug preset (asserts, address and
# undefined-behaviour sanitizers) and runs the whole test suite; then builds
# everything again with clang (the clang preset, fuzz targets included), so
# that both compilers stay free of errors and warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$(nproc)"
