#!/usr/bin/env bash
# Builds the game for the browser and serves it. The first run sets up the
# toolchain (a Debian root with emscripten and the libraries built to wasm,
# cached outside the checkout); later runs start at the game.
#   ./scripts/web.sh                      build, then serve build/web/ on http://127.0.0.1:8080/
#   ./scripts/web.sh --port 9000          another port
#   ./scripts/web.sh --host 0.0.0.0       serve to the local network too (a phone on the same Wi-Fi)
#   ./scripts/web.sh --build              build only: build/web/ (the page) and build/web-node/ (node)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/web/common.sh

port=8080
host=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --host) host=${2:?--host needs an address}; shift ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in
  ''|*[!0-9]*) echo "web: --port needs a number, not '$port'" >&2; exit 2 ;;
esac

bash scripts/web/toolchain.sh
jobs=${WEB_JOBS:-$(nproc)}
web_in_root bash -c '
  set -e
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLODESTONE_TESTS=OFF -DLODESTONE_BENCH=OFF -DLODESTONE_ASSERTS=OFF \
    -DLODESTONE_WEB_DEPS=/opt/lodestone-wasm/deps.cmake >/dev/null
  cmake --build build/web-build --target lodestone lodestone_node -j "$0"
' "$jobs"
# The root builds as root; the outputs belong to whoever owns the checkout.
web_as_root chown -R "$(stat -c %u:%g .)" build/web build/web-node build/web-build

echo "web: built build/web/ ($(du -sh build/web | cut -f1)) and build/web-node/lodestone.js"
if [ "$serve" = 0 ]; then
  exit 0
fi
if ! command -v node >/dev/null; then
  echo "web: installing nodejs for the server"
  web_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  web_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nodejs
fi
echo "web: Ctrl-C stops the server"
exec node scripts/web/serve.js build/web "$port" "$host"
