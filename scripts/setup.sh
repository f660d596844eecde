#!/usr/bin/env bash
# Installs the Debian packages that building and testing Lodestone needs, and
# any further ones named as arguments (for tools that only some scripts use).
# Only missing packages are installed; the package lists are refreshed first
# when something has to be installed. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev librecast-dev nlohmann-json3-dev libsdl2-dev libepoxy-dev
  libglm-dev libstb-dev libfmt-dev libcli11-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Rendering without a GPU or a display (SDL's offscreen driver on Mesa's software renderer), and an X
  # server for the window tests.
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles2 xvfb
  # clang 14 and its runtimes (sanitizers, libFuzzer) for the clang preset and the fuzz targets.
  clang-14 libclang-rt-14-dev
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
