# Shared by the web scripts: where the cached toolchain lives and how to run a
# command inside its Debian root. Sourced, not run.

# The Debian release whose emscripten (3.1.69, clang 19, libc++ 18) builds the game.
web_suite=trixie
web_cache=${XDG_CACHE_HOME:-$HOME/.cache}/lodestone-web
web_root=$web_cache/debian-$web_suite

web_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "web: '$1' needs root and sudo is missing" >&2
    return 1
  fi
}

# Runs a command in the Debian root, in the checkout, which appears inside at
# the same path as outside (so paths in build files and messages mean the same
# on both sides). The mounts live in a private mount namespace and vanish with
# the command, even when it is killed.
web_in_root() {
  local checkout
  checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  web_as_root unshare --mount --propagation private -- bash -c '
    set -e
    root=$1; checkout=$2; shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mkdir -p "$root$checkout"
    mount --bind "$checkout" "$root$checkout"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    cd "$root$checkout"
    exec chroot "$root" env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin WEB_JOBS="${WEB_JOBS:-}" \
      bash -c "cd \"\$0\" && exec \"\$@\"" "$checkout" "$@"
  ' web-in-root "$web_root" "$checkout" "$@"
}
