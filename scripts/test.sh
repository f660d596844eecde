#!/usr/bin/env bash
# Sets up, builds everything in the debug preset (asserts, address and
# undefined-behaviour sanitizers) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
