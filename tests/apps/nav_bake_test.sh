#!/usr/bin/env bash
# End-to-end checks of `lodestone nav bake` on a copy of the assets folder:
# the sandbox scene bakes, bakes the same bytes twice, and bad input exits 3
# naming the file.
set -u
lodestone="$1"
assets="$2"
source "$(dirname "$0")/check_helpers.sh"
cp -r "$assets" "$work/assets"

"$lodestone" nav bake sandbox/nav.json -o "$work/assets/sandbox/first.navmesh" --assets "$work/assets" >/dev/null 2>&1 ||
    fail "baking the navigation sandbox failed"
[ -s "$work/assets/sandbox/first.navmesh" ] || fail "no navigation mesh was written"
# -o is a path from the working folder, and a mesh already there is replaced.
(cd "$work" && "$lodestone" nav bake sandbox/nav.json -o second.navmesh --assets "$work/assets" >/dev/null 2>&1) ||
    fail "baking to a path from the working folder failed"
(cd "$work" && "$lodestone" nav bake sandbox/nav.json -o second.navmesh --assets "$work/assets" >/dev/null 2>&1) ||
    fail "baking over a navigation mesh failed"
cmp -s "$work/assets/sandbox/first.navmesh" "$work/second.navmesh" ||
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
# An output that is there and is not a navigation mesh is left as it is: a template, a link, a folder.
cp "$work/assets/levels/Level1Template.json" "$work/template.json"
check_error "$work/assets/levels/Level1Template.json: /: is there and is not a navigation mesh" \
    sandbox/nav.json -o "$work/assets/levels/Level1Template.json"
cmp -s "$work/template.json" "$work/assets/levels/Level1Template.json" || fail "-o replaced a template"
ln -s "$work/second.navmesh" "$work/link.navmesh"
check_error "is there and is not a regular file" sandbox/nav.json -o "$work/link.navmesh"
[ -L "$work/link.navmesh" ] || fail "-o replaced a link"
check_error "is there and is not a regular file" sandbox/nav.json -o "$work"
# A template scaled far beyond any level is an error naming it, not a crash in Recast.
sed 's/"position": \[0, -0.5, 0\],/"position": [0, -0.5, 0], "scale": [1e30, 1, 1e30],/' \
    "$work/assets/sandbox/nav.json" >"$work/assets/sandbox/huge.json"
check_error "sandbox/huge.json: /: the walkable geometry spans" sandbox/huge.json -o "$work/huge.navmesh"

# The shipped sandbox mesh matches its scene.
cmp -s "$work/assets/sandbox/first.navmesh" "$assets/sandbox/nav.navmesh" ||
    fail "assets/sandbox/nav.navmesh is not the bake of sandbox/nav.json; run lodestone nav bake sandbox/nav.json"

finish "nav bake"
