#!/usr/bin/env bash
# Plays the first level headless from the committed input script: the run wins level 1, presses
# Next through the input queue and leaves level 2 saved; a second run of the same seed and script
# writes the same analytics journal, apart from the wall-clock time stamps. Then levels 2 and 3 and
# the first two repeat levels are won by the scripts beside them, from progress that puts the run on
# that level (the bot's test plays every level).
# Usage: win_level_test.sh LODESTONE INPUT_SCRIPT
set -uo pipefail
lodestone=$1
script=$2
source "$(dirname "$0")/check_helpers.sh"

for run in first second; do
  # The script is done after 4.1 s of play; the run stops a second later (60 frames a second).
  "$lodestone" --headless --seed 7 --input "$script" --frames 310 --data-dir "$work/$run" >"$work/$run.out" 2>&1 ||
    fail "the $run run exited $?: $(tail -5 "$work/$run.out")"
done

record='{"currentLevelIndex":1,"currentLevelNo":2,"levelIndicesToRepeat":[]}'
[ "$(cat "$work/first/level.dat" 2>/dev/null)" = "$record" ] ||
  fail "level.dat after the run: $(cat "$work/first/level.dat" 2>/dev/null), expected $record"

# The level events, in order: level 1 started, completed, level 2 started.
events=$(grep -o '"eventName":"Level [A-Za-z]*","valueToSum":null,"parameters":{"level":[0-9]*}' \
  "$work/first/analytics.ndjson" | sed 's/"eventName":"\([^"]*\)".*"level":\([0-9]*\)}/\1 \2/' | tr '\n' ',')
[ "$events" = "Level Started 1,Level Completed 1,Level Started 2," ] || fail "level events: $events"

without_time() { sed 's/"time":"[^"]*",//' "$1"; }
if ! diff <(without_time "$work/first/analytics.ndjson") <(without_time "$work/second/analytics.ndjson") \
  >"$work/journal.diff"; then
  fail "two runs wrote different journals: $(head -10 "$work/journal.diff")"
fi

# Level number, progress record that chooses the level, script. Past the authored levels the repeat
# pass plays the level its list holds at the index. The Game Scene names the authored levels LevelN
# and the repeat levels RepeatN.
data=$(dirname "$script")
scene="$data/../../assets/scenes/Game Scene.json"
authored=$(grep -c '"levels/Level[0-9]*\.json"' "$scene")
pass=$(seq -s, 0 $(($(grep -c '"levels/Repeat[0-9]*\.json"' "$scene") - 1)))
repeat_level=$((authored + 1))
while read -r level record level_script; do
  mkdir -p "$work/$level_script"
  printf '%s' "$record" >"$work/$level_script/level.dat"
  "$lodestone" --headless --seed 7 --input "$data/$level_script" --frames 900 --data-dir "$work/$level_script" \
    >"$work/$level_script.out" 2>&1 || fail "$level_script exited $?: $(tail -5 "$work/$level_script.out")"
  grep -qF "\"eventName\":\"Level Completed\",\"valueToSum\":null,\"parameters\":{\"level\":$level}" \
    "$work/$level_script/analytics.ndjson" || fail "$level_script did not complete level $level"
done <<LEVELS
2 {"currentLevelIndex":1,"currentLevelNo":2,"levelIndicesToRepeat":[]} win-level-2.json
3 {"currentLevelIndex":2,"currentLevelNo":3,"levelIndicesToRepeat":[]} win-level-3.json
$repeat_level {"currentLevelIndex":0,"currentLevelNo":$repeat_level,"levelIndicesToRepeat":[$pass]} win-repeat-1.json
$repeat_level {"currentLevelIndex":1,"currentLevelNo":$repeat_level,"levelIndicesToRepeat":[$pass]} win-repeat-2.json
LEVELS

finish "level win"
