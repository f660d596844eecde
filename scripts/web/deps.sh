#!/usr/bin/env bash
# Runs inside the Debian root: builds the libraries the game links to wasm
# from Debian's source packages, each into a folder named after its source
# version and the emscripten version, then writes deps.cmake, which tells the
# game's CMake where they are. A library already built is kept.
set -euo pipefail

# Bumped whenever a library's build flags below change, so old builds are not reused.
recipe=1
jobs=${WEB_JOBS:-4}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
prefix_root=/opt/lodestone-wasm/emscripten-$emscripten_version
work=/var/tmp/lodestone-wasm-build
mkdir -p "$prefix_root" "$work"

source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

# fetch PACKAGE: unpacks the Debian source package (Debian's patches applied) into a fresh
# folder and prints its path.
fetch() {
  local dir=$work/$1
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -q "$1" >/dev/null 2>&1) || { echo "deps: apt-get source $1 failed" >&2; return 1; }
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_build() {
  local src=$1 prefix=$2; shift 2
  emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$src/configure.log" 2>&1 ||
    { tail -50 "$src/configure.log" >&2; return 1; }
  cmake --build "$src/build-wasm" -j "$jobs" >"$src/build.log" 2>&1 ||
    { tail -50 "$src/build.log" >&2; return 1; }
  cmake --install "$src/build-wasm" >/dev/null
}

# build PACKAGE FUNCTION: builds one library unless its keyed folder is complete; sets the
# variable named after the package to its prefix.
declare -A prefixes
build() {
  local package=$1 recipe_of=$2 version prefix
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    echo "deps: the mirror has no source package '$package' (deb-src line missing?)" >&2
    exit 1
  fi
  prefix=$prefix_root/$package-$version-r$recipe
  if [ ! -f "$prefix/.built" ]; then
    echo "web: building $package $version to wasm"
    local started=$SECONDS src
    rm -rf "$prefix"
    src=$(fetch "$package")
    "$recipe_of" "$src" "$prefix"
    touch "$prefix/.built"
    rm -rf "$work/$package"
    echo "web: $package built in $((SECONDS - started)) s"
  fi
  prefixes[$package]=$prefix
}

sdl2() {
  # Audio stays in: the game's sound plays through SDL's audio device on the web too.
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

bullet() {
  cmake_build "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
}

recast() {
  cmake_build "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# Dear ImGui has no build system of its own: the core and the two backends the
# debug overlay uses are compiled straight into one archive, as Debian's libimgui.a holds them.
imgui() {
  local src=$1 prefix=$2 objects=() file
  mkdir -p "$src/build-wasm" "$prefix/lib" "$prefix/include/backends"
  for file in imgui imgui_draw imgui_tables imgui_widgets imgui_demo \
      backends/imgui_impl_sdl2 backends/imgui_impl_opengl3; do
    em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"${prefixes[libsdl2]}/include/SDL2" \
      -c "$src/$file.cpp" -o "$src/build-wasm/${file//\//_}.o"
    objects+=("$src/build-wasm/${file//\//_}.o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$src"/*.h "$prefix/include/"
  cp "$src"/backends/imgui_impl_sdl2.h "$src"/backends/imgui_impl_opengl3*.h "$prefix/include/backends/"
}

build libsdl2 sdl2
build bullet bullet
build recastnavigation recast
build imgui imgui

# Debian's header-only libraries, as links: the root's /usr/include itself would shadow emscripten's C headers.
headers=$prefix_root/headers
rm -rf "$headers" && mkdir -p "$headers"
for name in nlohmann glm CLI fmt fast_float stb; do
  [ -d "/usr/include/$name" ] || { echo "deps: /usr/include/$name is missing in the root" >&2; exit 1; }
  ln -s "/usr/include/$name" "$headers/$name"
done

cat >"$prefix_root/deps.cmake" <<CMAKE
# Written by scripts/web/deps.sh: where the wasm builds of the game's libraries are.
set(LODESTONE_WEB_SDL2 "${prefixes[libsdl2]}")
set(LODESTONE_WEB_BULLET "${prefixes[bullet]}")
set(LODESTONE_WEB_RECAST "${prefixes[recastnavigation]}")
set(LODESTONE_WEB_IMGUI "${prefixes[imgui]}")
set(LODESTONE_WEB_HEADERS "$headers")
CMAKE
ln -sfn "$prefix_root/deps.cmake" /opt/lodestone-wasm/deps.cmake
echo "web: libraries ready in $prefix_root"
