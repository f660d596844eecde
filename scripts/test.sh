#!/usr/bin/env bash
# Sets up, builds everything with clang (the clang preset, fuzz targets
# included) so that both compilers stay free of errors and warnings, then
# builds everything in the debug preset (asserts, address and
# undefined-behaviour sanitizers). The browser build (scripts/web.sh, whose
# first run sets up its toolchain) is made meanwhile, beside the desktop
# builds; its tests run once both are done. The whole test suite runs last,
# so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p build
setsid bash scripts/web.sh --build >build/web.log 2>&1 &
web=$!
# A desktop build that fails ends the run: the browser build goes with it.
trap 'kill -- "-$web" 2>/dev/null || true' EXIT
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$(nproc)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
if ! wait "$web"; then
  tail -n 40 build/web.log
  echo "test: the browser build failed (its whole output is in build/web.log)" >&2
  exit 1
fi
trap - EXIT
tail -n 1 build/web.log
bash tests/web/run.sh
ctest --preset dev -j "$(nproc)"
