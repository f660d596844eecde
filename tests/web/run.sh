#!/usr/bin/env bash
# Runs the browser build's tests: the page in Debian's headless Chromium
# (playwright-core from the npm registry drives it), and the node build.
# Needs build/web/ and build/web-node/ (./scripts/web.sh --build) and the
# desktop game in build/dev/ (or LODESTONE_NATIVE) for the frame comparison.
# Installs Chromium and node (Debian's, as root or through sudo) and playwright-core when missing.
set -euo pipefail
cd "$(dirname "$0")"
. ../../scripts/web/common.sh

for needed in ../../build/web/lodestone.wasm ../../build/web-node/lodestone.js; do
  [ -f "$needed" ] || { echo "web tests: $needed is missing; run ./scripts/web.sh --build first" >&2; exit 1; }
done
missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "web tests: installing ${missing[*]}"
  web_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  web_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The version is pinned in package.json; the registry is whichever npm is configured with.
wanted=$(sed -n 's/.*"playwright-core": "\(.*\)".*/\1/p' package.json)
if [ "$(node -p 'require("playwright-core/package.json").version' 2>/dev/null)" != "$wanted" ]; then
  npm install --no-package-lock --no-audit --no-fund --loglevel=error
fi
# One file at a time: each starts a browser or runs the bot, which share the machine badly.
for suite in node.test.js play.test.js back.test.js screenshot.test.js; do
  node --test "$suite"
done
