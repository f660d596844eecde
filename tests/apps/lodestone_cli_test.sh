#!/usr/bin/env bash
# End-to-end checks of the lodestone executable: boot, exit codes, data files, signals, asset tools.
# Usage: lodestone_cli_test.sh LODESTONE ASSETS_DIR [OBJECTS_IN_A_LONG_LOAD]
set -uo pipefail
lodestone=$1
assets=$2
long_load_components=${3:-4}
source "$(dirname "$0")/check_helpers.sh"

# Boots into the game scene and lets the hub initialise.
expect_exit 0 "headless run" "$lodestone" --headless --frames 10 --data-dir "$work/data"
grep -q 'Loading scene "Game Scene"' "$work/data/log.txt" || fail "the log does not show Game Scene being loaded"
grep -q 'ControllerHub initialised' "$work/data/log.txt" || fail "the log does not show the hub initialising"
grep -q 'Random seed' "$work/data/log.txt" || fail "the seed is not logged"

# The analytics journal records the first level's start (sent while the game scene is created) and
# then the three services' start-up in order, and no token in the clear.
order=$(grep -o '"sdk":"[a-zA-Z]*","operation":"[a-zA-Z]*"' "$work/data/analytics.ndjson" | tr '\n' ' ')
expected='"sdk":"social","operation":"LogAppEvent" "sdk":"attribution","operation":"Start" "sdk":"social","operation":"Init" "sdk":"social","operation":"ActivateApp" "sdk":"gameAnalytics","operation":"Initialize" '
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

# Any number beyond a double's range is unusable like any other bad value: the file is kept aside.
printf '{"currentLevelNo":1e400}' >"$work/progress/level.dat"
printf '{"haptic": 1e400}' >"$work/progress/prefs.json"
expect_exit 0 "run with numbers beyond range in level.dat and prefs.json" \
  "$lodestone" --headless --frames 5 --data-dir "$work/progress"
[ "$(cat "$work/progress/level.dat.corrupt")" = '{"currentLevelNo":1e400}' ] || fail "level.dat with 1e400 not kept aside"
[ "$(cat "$work/progress/level.dat.corrupt.1")" = garbage ] || fail "the earlier kept copy was not kept"
[ "$(cat "$work/progress/prefs.json.corrupt")" = '{"haptic": 1e400}' ] || fail "prefs.json with 1e400 not kept aside"

# A FIFO as level.dat is unusable, never waited on (the timeout turns a hang into a failure).
mkdir -p "$work/fifo"
mkfifo "$work/fifo/level.dat"
expect_exit 0 "run with a FIFO as level.dat" timeout -k 5 60 "$lodestone" --headless --frames 5 --data-dir "$work/fifo"
[ -p "$work/fifo/level.dat.corrupt" ] || fail "the FIFO was not kept aside"
# Looked at as a regular file first: reading a FIFO left in place would hang the suite.
[ -f "$work/fifo/level.dat" ] && [ "$(cat "$work/fifo/level.dat")" = "$default_record" ] ||
  fail "no default record in place of the FIFO"

# A level.dat this run cannot read is not corrupt: left as it is, and a run that advances saves nothing
# over it. Root is held to the permission bits by dropping the capabilities that override them.
mkdir -p "$work/unreadable"
printf '{"currentLevelNo":14}' >"$work/unreadable/level.dat"
chmod 000 "$work/unreadable/level.dat"
expect_exit 0 "run with an unreadable level.dat" setpriv --bounding-set=-dac_override,-dac_read_search -- \
  "$lodestone" --headless --frames 5 --data-dir "$work/unreadable"
grep -q 'level.dat: Permission denied' "$work/out" || fail "no warning about the unreadable level.dat"
chmod 600 "$work/unreadable/level.dat"
[ "$(cat "$work/unreadable/level.dat")" = '{"currentLevelNo":14}' ] || fail "the unreadable level.dat was changed"
[ ! -e "$work/unreadable/level.dat.corrupt" ] || fail "the unreadable level.dat was taken for a corrupt one"

# The log and the journal are never written through a link out of the data directory.
mkdir -p "$work/links"
printf 'precious' >"$work/outside-log"
printf 'precious' >"$work/outside-journal"
ln -s "$work/outside-log" "$work/links/log.txt"
ln -s "$work/outside-journal" "$work/links/analytics.ndjson"
expect_exit 0 "run with linked log and journal" "$lodestone" --headless --frames 5 --data-dir "$work/links"
[ "$(cat "$work/outside-log")" = precious ] || fail "the log was written through a link"
[ "$(cat "$work/outside-journal")" = precious ] || fail "the journal was written through a link"
[ ! -L "$work/links/log.txt" ] && grep -q 'ControllerHub initialised' "$work/links/log.txt" ||
  fail "the log link was not replaced by the game's own log"
[ ! -L "$work/links/analytics.ndjson" ] && grep -q '"sdk":"social"' "$work/links/analytics.ndjson" ||
  fail "the journal link was not replaced by the game's own journal"

# SIGINT ends an endless run after its frame, SIGTERM a run stuck in a long load within the grace
# period; both exit 128 + the signal's number.
signal_run() { # signal, data dir, log line to wait for, arguments...
  local signal=$1 data=$2 line=$3
  shift 3
  "$lodestone" --headless --data-dir "$data" "$@" >"$work/out" 2>&1 &
  local pid=$! waited=0
  until grep -q "$line" "$data/log.txt" 2>/dev/null || [ $waited -ge 1200 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  sleep 0.2
  local sent=$SECONDS
  kill "-$signal" "$pid"
  wait "$pid"
  code=$?
  taken=$((SECONDS - sent))
}
signal_run INT "$work/signal" 'ControllerHub initialised'
[ "$code" -eq 130 ] || fail "SIGINT during play: exit $code, expected 130; output: $(cat "$work/out")"
grep -q 'Stopped by' "$work/signal/log.txt" || fail "a stopped run does not say why"
cp -r "$assets" "$work/slow"
{
  printf '{"type": "Template", "root": {"name": "Crowd", "children": [{"name": "o0"}'
  # Within the objects a template may hold, each with components to read.
  components="$(printf '{"type": "InteractableItem"},%.0s' $(seq 1 "$long_load_components"))"
  seq 1 19000 | sed "s/.*/,{\"name\": \"o&\", \"components\": [${components%,}]}/" | tr -d '\n'
  printf ']}}\n'
} >"$work/slow/templates/Crowd.json"
sed -i '0,/"objects": *\[/s//"objects": [{"name": "Many", "template": "templates\/Crowd.json"},/' \
  "$work/slow/scenes/Game Scene.json"
signal_run TERM "$work/signal2" 'Random seed' --frames 2 --assets "$work/slow"
[ "$code" -eq 143 ] || fail "SIGTERM during a long load: exit $code, expected 143; output: $(cat "$work/out")"
[ "$taken" -le 5 ] || fail "SIGTERM during a long load took $taken s to end the game"

# A run without --headless and without a display says so and still plays.
expect_exit 0 "windowless fallback" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$lodestone" --frames 2 --data-dir "$work/data2"
grep -q 'No display is available; running headless' "$work/out" || fail "the run without a display does not say so"

# Usage errors exit 2.
expect_exit 2 "unknown flag" "$lodestone" --bogus
expect_exit 2 "frames not a number" "$lodestone" --headless --frames many
expect_exit 2 "bad log level" "$lodestone" --headless --log-level loud
expect_exit 2 "malformed safe area" "$lodestone" --headless --safe-area 0,0,wide
for value in nan 1e308 inf -1 0 1.5 600000001 99999999999999999999; do
  expect_exit 2 "--frames $value" "$lodestone" --headless --frames "$value" --data-dir "$work/data5"
  grep -q -- '--frames: expected a whole number from 1 to 600000000' "$work/out" ||
    fail "--frames $value: the message does not name the option and its range: $(cat "$work/out")"
  expect_exit 2 "--screenshot-frame $value" "$lodestone" --screenshot "$work/shot.png" --screenshot-frame "$value" \
    --data-dir "$work/data5"
  grep -q -- '--screenshot-frame: expected a whole number from 1 to 600000000' "$work/out" ||
    fail "--screenshot-frame $value: the message does not name the option and its range: $(cat "$work/out")"
done
[ ! -e "$work/shot.png" ] || fail "a refused --screenshot-frame still wrote a screenshot"
for value in nan inf 1e308 1e400 -1 0 20000000; do
  expect_exit 2 "--seconds $value" "$lodestone" --headless --seconds "$value" --data-dir "$work/data5"
  grep -q 'expected a finite number' "$work/out" || fail "--seconds $value: no clear message: $(cat "$work/out")"
done
for value in 0,0,nan,100 0,0,inf,inf nan,0,10,10 0,0,1e39,10; do
  expect_exit 2 "--safe-area $value" "$lodestone" --headless --frames 2 --safe-area "$value" --data-dir "$work/data5"
  grep -q 'four finite numbers' "$work/out" || fail "--safe-area $value: no clear message: $(cat "$work/out")"
done
for value in -100,-100,50,50 1e9,1e9,1,1 0,80,2000,1760; do
  expect_exit 0 "--safe-area $value" "$lodestone" --headless --frames 2 --safe-area "$value" --data-dir "$work/data5"
  grep -q 'warning.*--safe-area' "$work/out" || fail "--safe-area $value: not clamped with a warning"
done
expect_exit 0 "simulated safe area" "$lodestone" --headless --frames 2 --safe-area 0,80,1080,1760 --data-dir "$work/data5"

# Input scripts: a broken one is a usage error naming the file, the entry and the field.
printf '{"events": [{"frame": 1, "stick": [0, 1]}, {"frame": 2, "pointer": "down", "position": [2, 0]}]}' >"$work/bad-input.json"
expect_exit 2 "malformed input script" "$lodestone" --headless --frames 2 --input "$work/bad-input.json" --data-dir "$work/data5"
grep -q "bad-input.json: entry 1 (/events/1/position): expected \[x, y\]" "$work/out" ||
  fail "malformed input script error lacks file, entry or field: $(cat "$work/out")"
expect_exit 2 "missing input script" "$lodestone" --headless --frames 2 --input "$work/none.json" --data-dir "$work/data5"
grep -q "none.json: cannot be read" "$work/out" || fail "missing input script not named: $(cat "$work/out")"
printf '{"events": [{"frame": 1, "pointer": "down", "position": [0.5, 0.2]}, {"seconds": 0.5, "pointer": "up", "position": [0.5, 0.2]}]}' >"$work/input.json"
expect_exit 0 "run with an input script" "$lodestone" --headless --frames 60 --seed 3 --input "$work/input.json" --data-dir "$work/data5"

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
# The game reads what it reaches: a broken template that nothing names leaves it playing, and the
# asset check, which reads every file, stops at it.
expect_exit 0 "stray broken template" "$lodestone" --headless --assets "$work/broken" --frames 1 --data-dir "$work/data4"
expect_exit 3 "missing object" "$lodestone" asset check --assets "$work/broken"
grep -q 'templates_ref.json: /root/components/0/Response/0/target: no object "R/Missing"' "$work/out" ||
  fail "missing object error lacks file, pointer or problem: $(cat "$work/out")"

# So does a broken template of a level not yet played: the game boots into level 1, the check names it.
cp "$work/broken/levels/Level2Template.json" "$work/level2.json"
sed -i '0,/"name"/s/"name"/"speed": 3, "name"/' "$work/broken/levels/Level2Template.json"
expect_exit 0 "broken level not played" "$lodestone" --headless --assets "$work/broken" --frames 5 --data-dir "$work/data7"
expect_exit 3 "broken level checked" "$lodestone" asset check --assets "$work/broken"
grep -q 'levels/Level2Template.json: /root/speed: unknown key' "$work/out" ||
  fail "broken level's error lacks file, pointer or problem: $(cat "$work/out")"
cp "$work/level2.json" "$work/broken/levels/Level2Template.json"

# A level whose root lacks its facade is a set-up error when the level is placed: exit 3, naming it.
rm "$work/broken/templates_ref.json"
cat >"$work/broken/levels/Level1Template.json" <<'JSON'
{"type": "Template", "root": {"name": "Level", "children": [{"template": "templates/Ground.json"}]}}
JSON
expect_exit 3 "level without its facade" "$lodestone" --headless --assets "$work/broken" --frames 5 --data-dir "$work/data6"
grep -q 'set-up error: levels/Level1Template.json (root Level): the level.s root needs a LevelFacade' "$work/out" ||
  fail "level set-up error lacks the level or the setting: $(cat "$work/out")"
grep -q '"Level Started"' "$work/data6/analytics.ndjson" 2>/dev/null && fail "a level that cannot be placed was reported started"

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

finish "lodestone command line"
