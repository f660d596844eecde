#!/usr/bin/env bash
# Sets up the browser build's toolchain once: a Debian root with emscripten
# (made with debootstrap from this machine's own mirror) and the libraries the
# game links, built to wasm from Debian's source packages. Everything lives in
# one cache folder outside the checkout; a finished step is never redone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

root_packages=(
  emscripten cmake ninja-build make dpkg-dev xz-utils ca-certificates
  libfast-float-dev libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev libstb-dev
)

make_root() {
  if [ -f "$web_root/.lodestone-ready" ]; then
    return
  fi
  if ! command -v debootstrap >/dev/null 2>&1; then
    echo "web: installing debootstrap"
    web_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    web_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
  fi
  local mirror
  mirror=$(bash "$here/mirror.sh")
  mkdir -p "$web_cache"
  if [ ! -f "$web_root/.debootstrap-done" ]; then
    echo "web: making a Debian $web_suite root in $web_root from $mirror (once, several minutes)"
    web_as_root rm -rf "$web_root"
    web_as_root debootstrap --variant=minbase "$web_suite" "$web_root" "$mirror"
    web_as_root touch "$web_root/.debootstrap-done"
  fi
  printf 'deb %s %s main\ndeb-src %s %s main\n' "$mirror" "$web_suite" "$mirror" "$web_suite" |
    web_as_root tee "$web_root/etc/apt/sources.list" >/dev/null
  echo "web: installing emscripten and headers in the root"
  web_in_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  web_in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${root_packages[@]}"
  # The downloaded packages are installed now: their copies would only take room.
  web_in_root apt-get clean
  web_as_root touch "$web_root/.lodestone-ready"
}

make_root
web_in_root bash scripts/web/deps.sh
