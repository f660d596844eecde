#!/usr/bin/env bash
# Sets up, builds everything with clang (the clang preset, fuzz targets
# included) so that both compilers stay free of errors and warnings, then
# builds everything in the debug preset (asserts, address and
# undefined-behaviour sanitizers) and runs the whole test suite last, so that
# its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$(nproc)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
