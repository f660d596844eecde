#!/usr/bin/env bash
# End-to-end checks of `lodestone nav bake` on a copy of the assets folder:
# the sandbox scene bakes, bakes the same bytes twice, and bad input exits 3
# naming the file.
set -u
lodestone="$1"
assets="$2"
source "$(dirname "$0")/check_helpers.sh"
cp -r "$assets" "$work/assets"

"$lodestone" nav bake sandbox/nav.json -o sandbox/first.navmesh --assets "$work/assets" >/dev/null 2>&1 ||
    fail "baking the navigation sandbox failed"
[ -s "$work/assets/sandbox/first.navmesh" ] || fail "no navigation mesh was written"
"$lodestone" nav bake sandbox/nav.json -o sandbox/second.navmesh --assets "$work/assets" >/dev/null 2>&1
cmp -s "$work/assets/sandbox/first.navmesh" "$work/assets/sandbox/second.navmesh" ||
    fail "a second bake of the same input wrote other bytes"

check_error() {
    local expected="$1"
    shift
    output="$("$lodestone" nav bake "$@" --assets "$work/assets" 2>&1)"
    code=$?
    [ "$code" -eq 3 ] || fail "nav bake $*: exit $code, expected 3"
    grep -qF "$expected" <<<"$output" || fail "nav bake $*: the error does not name $expected: $output"
}
check_error "templates/GameAnalytics.json" templates/GameAnalytics.json
check_error "no walkable geometry" templates/GameAnalytics.json
check_error "templates/Missing.json" templates/Missing.json
check_error "../outside.json" ../outside.json
check_error "../out.navmesh" sandbox/nav.json -o ../out.navmesh

# The shipped sandbox mesh matches its scene.
cmp -s "$work/assets/sandbox/first.navmesh" "$assets/sandbox/nav.navmesh" ||
    fail "assets/sandbox/nav.navmesh is not the bake of sandbox/nav.json; run lodestone nav bake sandbox/nav.json"

finish "nav bake"
