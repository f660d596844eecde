#!/usr/bin/env bash
# End-to-end checks of the lodestone executable: boot, exit codes, asset tools.
# Usage: lodestone_cli_test.sh LODESTONE ASSETS_DIR
set -uo pipefail
lodestone=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_exit() { # expected, description, command...
  local expected=$1 description=$2
  shift 2
  "$@" >"$work/out" 2>&1
  local code=$?
  [ "$code" -eq "$expected" ] || fail "$description: exit $code, expected $expected; output: $(cat "$work/out")"
}

# Boots into the game scene and lets the hub initialise.
expect_exit 0 "headless run" "$lodestone" --headless --frames 10 --data-dir "$work/data"
grep -q 'Loading scene "Game Scene"' "$work/data/log.txt" || fail "the log does not show Game Scene being loaded"
grep -q 'ControllerHub initialised' "$work/data/log.txt" || fail "the log does not show the hub initialising"
grep -q 'Random seed' "$work/data/log.txt" || fail "the seed is not logged"

# The analytics journal records the three services' start-up in order, and no token in the clear.
order=$(grep -o '"sdk":"[a-zA-Z]*","operation":"[a-zA-Z]*"' "$work/data/analytics.ndjson" | tr '\n' ' ')
expected='"sdk":"attribution","operation":"Start" "sdk":"social","operation":"Init" "sdk":"social","operation":"ActivateApp" "sdk":"gameAnalytics","operation":"Initialize" '
[ "$order" = "$expected" ] || fail "analytics journal order: $order"
token=$(grep -o '"_androidToken": *"[^"]*"' "$assets/scenes/Game Scene.json" | sed 's/.*: *"\(.*\)"/\1/')
[ -n "$token" ] || fail "no attribution token found in the game scene"
if [ -n "$token" ] && grep -rqF "$token" "$work/data"; then fail "the attribution token appears in the data directory"; fi

# Progress: a first start writes the default record; a run that does not advance leaves the file as
# it was; an unreadable file is kept aside and replaced by the default record.
default_record='{"currentLevelIndex":0,"currentLevelNo":1,"levelIndicesToRepeat":[]}'
[ "$(cat "$work/data/level.dat")" = "$default_record" ] || fail "first start wrote $(cat "$work/data/level.dat")"
mkdir -p "$work/progress"
printf '{"currentLevelNo":7}' >"$work/progress/level.dat"
expect_exit 0 "run with stored progress" "$lodestone" --headless --frames 5 --data-dir "$work/progress"
[ "$(cat "$work/progress/level.dat")" = '{"currentLevelNo":7}' ] || fail "a run that does not advance changed level.dat"
echo garbage >"$work/progress/level.dat"
expect_exit 0 "run with a corrupt progress file" "$lodestone" --headless --frames 5 --data-dir "$work/progress"
grep -q 'level.dat cannot be used' "$work/out" || fail "no warning naming level.dat"
[ "$(cat "$work/progress/level.dat.corrupt")" = garbage ] || fail "the corrupt file was not kept aside"
[ "$(cat "$work/progress/level.dat")" = "$default_record" ] || fail "the default record did not replace the corrupt file"

# A run without --headless and without a display says so and still plays.
expect_exit 0 "windowless fallback" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$lodestone" --frames 2 --data-dir "$work/data2"
grep -q 'No display is available; running headless' "$work/out" || fail "the run without a display does not say so"

# Usage errors exit 2.
expect_exit 2 "unknown flag" "$lodestone" --bogus
expect_exit 2 "frames not a number" "$lodestone" --headless --frames many
expect_exit 2 "bad log level" "$lodestone" --headless --log-level loud
expect_exit 2 "malformed safe area" "$lodestone" --headless --safe-area 0,0,wide
expect_exit 0 "simulated safe area" "$lodestone" --headless --frames 2 --safe-area 0,80,1080,1760 --data-dir "$work/data5"

# Broken assets stop the game with exit 3, naming file, pointer and problem.
cp -r "$assets" "$work/broken"
sed -i 's/"type": "GameLoader"/"type": "GameLoader", "speed": 3/' "$work/broken/scenes/Boot.json"
expect_exit 3 "unknown field" "$lodestone" --headless --assets "$work/broken" --frames 1 --data-dir "$work/data3"
grep -q 'scenes/Boot.json: /objects/0/components/0/speed: unknown field' "$work/out" ||
  fail "unknown field error lacks file, pointer or problem: $(cat "$work/out")"

cp "$assets/scenes/Boot.json" "$work/broken/scenes/Boot.json"
cat >"$work/broken/templates_ref.json" <<'JSON'
{"type": "Template", "root": {"name": "R", "components": [
  {"type": "GameEventListener", "Response": [
    {"target": {"object": "R/Missing", "component": "GameEventListener"}, "method": "OnEventRaised"}]}]}}
JSON
expect_exit 3 "missing object" "$lodestone" --headless --assets "$work/broken" --frames 1 --data-dir "$work/data4"
grep -q 'templates_ref.json: /root/components/0/Response/0/target: no object "R/Missing"' "$work/out" ||
  fail "missing object error lacks file, pointer or problem: $(cat "$work/out")"

# asset new: defaults, default name in a folder, no overwrite, nowhere outside the assets folder.
cp -r "$assets" "$work/fresh"
expect_exit 0 "asset new" "$lodestone" asset new "TarvelCore/Events/GameEvent" events/ --assets "$work/fresh"
[ -f "$work/fresh/events/Game Event.json" ] || fail "asset new did not use the default asset name"
expect_exit 0 "asset check of the new asset" "$lodestone" asset check --assets "$work/fresh"
expect_exit 1 "asset new over an existing file" "$lodestone" asset new "TarvelCore/Events/GameEvent" \
  "events/Game Event.json" --assets "$work/fresh"
expect_exit 2 "asset new outside the assets folder" "$lodestone" asset new "TarvelCore/Events/GameEvent" \
  ../outside.json --assets "$work/fresh"
[ ! -e "$work/outside.json" ] || fail "asset new wrote outside the assets folder"
expect_exit 2 "asset new with an unknown entry" "$lodestone" asset new "No/Such/Entry" x.json --assets "$work/fresh"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all lodestone command-line checks passed"
