#!/usr/bin/env bash
# `lodestone check` on the shipped assets and on copies broken as a level
# designer breaks them: clean on the first, exit 3 naming the file, the object
# path and the problem of every break on the others, with nothing else said.
set -u
lodestone="$1"
assets="$2"
source "$(dirname "$0")/check_helpers.sh"

"$lodestone" check --assets "$assets" >"$work/clean.txt" 2>&1 || fail "the shipped assets are not clean: $(cat "$work/clean.txt")"
grep -q "without problems, every level checked" "$work/clean.txt" || fail "no clean summary: $(cat "$work/clean.txt")"
[ "$(grep -c . "$work/clean.txt")" -eq 1 ] || fail "a clean check printed more than its summary: $(head -5 "$work/clean.txt")"

# Three breaks in one copy, each reported: a wall moved after the bake (a stale mesh), a crate among a
# pack's enemies, a facade field left out.
cp -r "$assets" "$work/broken"
levels="$work/broken/levels"
sed -i 's/"Wall1", "position": \[0, 0, 16.25\]/"Wall1", "position": [0, 0, 14.25]/' "$levels/Level3Template.json"
sed -i '0,/"templates\/Enemy.json"/s//"templates\/Box.json"/' "$levels/Level1Template.json"
sed -i 's#"playerController": "Level/Player",##' "$levels/Level2Template.json"
"$lodestone" check --assets "$work/broken" >"$work/broken.txt" 2>&1
[ $? -eq 3 ] || fail "the broken copy did not exit 3"
while read -r expected; do
    grep -qF "$expected" "$work/broken.txt" || fail "not reported: $expected (said: $(cat "$work/broken.txt"))"
done <<'PROBLEMS'
levels/Level3.navmesh: the navigation mesh is older than levels/Level3Template.json
levels/Level1Template.json: Level/Pack1/Enemy1: every child of a pack must be an enemy
levels/Level2Template.json: Level: LevelFacade.playerController is not set
PROBLEMS

# A start view laid out for a wider screen than the narrowest phone loses the pack off its sides there;
# one that keeps nearly all of the view clear shows the level's opening from so far that it is mostly sky,
# and so does a landscape lens as wide as a portrait one would need to be.
for break in 'aspect/"framingAspect": 0.45/"framingAspect": 0.9' 'margin/"framingMargin": 0.08/"framingMargin": 0.45' \
    'landscape/"landscapeFieldOfView": 50/"landscapeFieldOfView": 110'; do
    name="${break%%/*}"
    cp -r "$assets" "$work/$name"
    sed -i "s/${break#*/}/" "$work/$name/scenes/Game Scene.json"
    "$lodestone" check --assets "$work/$name" >"$work/$name.txt" 2>&1
    [ $? -eq 3 ] || fail "the start view with a broken $name did not exit 3"
done
grep -qE "level 18, 390 x 844 screen: [0-9] of the 7 enemies of the nearest pack \(Level/Pack2\) are not wholly in the start view" \
    "$work/aspect.txt" || fail "a pack off the narrow screen was not reported: $(cat "$work/aspect.txt")"
grep -qE "level 1, 540 x 960 screen: the level fills [0-9]+% of the start view, less than 50%" "$work/margin.txt" ||
    fail "a start view that is mostly sky was not reported: $(cat "$work/margin.txt")"
grep -qE "level 1, 960 x 540 screen: the level fills [0-9]+% of the start view, less than 30%" "$work/landscape.txt" ||
    fail "a landscape start view that is mostly sky was not reported: $(cat "$work/landscape.txt")"

# A response naming no method stops the strict load, naming the file and the field.
cp -r "$assets" "$work/listener"
sed -i 's/"method": "Throw"/"method": "Thrown"/' "$work/listener/templates/Player.json"
"$lodestone" check --assets "$work/listener" >"$work/listener.txt" 2>&1
[ $? -eq 3 ] || fail "a response naming no method did not exit 3"
grep -qF 'templates/Player.json: /root/components/3/Response/0/method: MagnetAreaController has no method "Thrown"' \
    "$work/listener.txt" || fail "the response error lacks the file, field or method: $(cat "$work/listener.txt")"

# A mesh file forged with a fresh hash but counts that reach past its 456 bytes is refused before
# Detour sees it, by the checks and by play alike, naming the file.
forged="$(dirname "$0")/../data/fuzz-regressions/navmesh/counts-past-456-bytes.navmesh"
cp -r "$assets" "$work/forged"
cp "$forged" "$work/forged/levels/Level1.navmesh"
for command in "asset check" "check" "--headless --frames 5 --data-dir $work/forged-data"; do
    # shellcheck disable=SC2086
    "$lodestone" $command --assets "$work/forged" >"$work/forged.txt" 2>&1
    code=$?
    [ "$code" -eq 3 ] || fail "$command on a forged mesh: exit $code, expected 3: $(tail -3 "$work/forged.txt")"
    grep -qF "levels/Level1.navmesh: /: navigation mesh data is not sound" "$work/forged.txt" ||
        fail "$command on a forged mesh does not name the file and the fault: $(tail -3 "$work/forged.txt")"
done

finish "check"
