#!/usr/bin/env bash
# The bot wins every shipped level through the input queue and reports each;
# played badly (never letting go) it loses every level; a wrong level range
# is a usage error.
set -u
lodestone="$1"
assets="$2"
source "$(dirname "$0")/check_helpers.sh"

# The shipped lists: the Game Scene names the authored levels LevelN and the repeat levels RepeatN.
scene="$assets/scenes/Game Scene.json"
authored="$(grep -c '"levels/Level[0-9]*\.json"' "$scene")"
repeats="$(grep -c '"levels/Repeat[0-9]*\.json"' "$scene")"

"$lodestone" bot --assets "$assets" --seed 7 --report "$work/report.json" >"$work/out.txt" 2>&1 ||
    fail "the bot did not win every level: $(grep -v '^\[' "$work/out.txt")"
levels="$(grep -c '"level"' "$work/report.json")"
[ "$levels" -eq $((authored + repeats)) ] ||
    fail "the report names $levels levels, expected every level ($authored authored, $repeats repeat)"
[ "$(grep -c '"won": true' "$work/report.json")" -eq "$levels" ] || fail "not every level is reported won"
for key in gameSeconds throws taken enemies packs walkedMetres seed; do
    [ "$(grep -c "\"$key\"" "$work/report.json")" -eq "$levels" ] || fail "the report lacks $key for some level"
done

# Under this seed the bot once began turning to aim at level 18's pane on the edge of the spot it
# throws from; the turn walked it out, walking back in undid the turn, and time ran out.
"$lodestone" bot --assets "$assets" --seed 5 --levels 18 >"$work/aim.txt" 2>&1 ||
    fail "the bot did not win level 18 under seed 5: $(grep -v '^\[' "$work/aim.txt")"

# Every shipped level has a pack that can reach the player: walking into it without throwing loses.
"$lodestone" bot --assets "$assets" --seed 7 --badly --report "$work/badly.json" >/dev/null 2>&1
[ $? -ne 0 ] || fail "playing badly won every level"
[ "$(grep -c '"won": false' "$work/badly.json")" -eq "$levels" ] || fail "playing badly won some level"
[ "$(grep -c '"throws": 0' "$work/badly.json")" -eq "$levels" ] || fail "playing badly threw something"
grep -q '"packs": 0' "$work/report.json" && fail "a level was reported without its packs"
grep -q '"walkedMetres": 0\.0,' "$work/report.json" && fail "the bot was reported to have walked nowhere in some level"

# Played on in one world through Next, from the last two authored levels through a whole repeat pass
# into the next one.
first=$((authored - 1))
last=$((authored + repeats + 1))
"$lodestone" bot --assets "$assets" --seed 7 --levels "$first-$last" --continuous --report "$work/on.json" \
    >/dev/null 2>&1 || fail "playing on through Next did not win levels $first to $last"
[ "$(grep -c '"progressSaved": true' "$work/on.json")" -eq $((last - first + 1)) ] ||
    fail "the saved progress was wrong after a Next"

for range in 3-1 2147483647 1-2147483647 1000001; do
    timeout 60 "$lodestone" bot --assets "$assets" --levels "$range" >/dev/null 2>&1
    [ $? -eq 2 ] || fail "--levels $range was not a usage error"
done

# The report is written whole or not at all: never through a link, and a report that cannot be written
# is an error said before anything is played.
echo "kept" >"$work/target.txt"
ln -s "$work/target.txt" "$work/link.json"
for report in "$work/link.json" "$work/missing/report.json" /dev/null; do
    "$lodestone" bot --assets "$assets" --seed 7 --levels 1 --report "$report" >"$work/report.txt" 2>&1
    [ $? -eq 1 ] || fail "--report $report: exit $?, expected 1"
    grep -qF "the report $report" "$work/report.txt" || fail "--report $report said nothing: $(cat "$work/report.txt")"
done
[ "$(cat "$work/target.txt")" = kept ] || fail "the report was written through a link"

# The scratch folder is made afresh, so a link planted at the name it once had (the process id) is
# never followed into a player's data; it is gone after a run, after a signal, and after a second
# signal that ends the bot at once.
mkdir -p "$work/tmp" "$work/player"
echo '{"currentLevelIndex":16,"currentLevelNo":17,"levelIndicesToRepeat":[]}' >"$work/player/level.dat"
cp "$work/player/level.dat" "$work/player.dat"
(
    ln -s "$work/player" "$work/tmp/lodestone-bot-$BASHPID"
    exec env TMPDIR="$work/tmp" "$lodestone" bot --assets "$assets" --seed 7 --levels 3 >/dev/null 2>&1
) || fail "the bot did not win level 3 beside a planted link"
cmp -s "$work/player/level.dat" "$work/player.dat" || fail "the bot wrote through a link at its old scratch name"
left="$(find "$work/tmp" -mindepth 1 ! -type l)"
[ -z "$left" ] || fail "the bot left its scratch folder behind: $left"
find "$work/tmp" -mindepth 1 -delete
for signals in 1 2; do
    TMPDIR="$work/tmp" "$lodestone" bot --assets "$assets" --seed 7 --levels 1-20 >/dev/null 2>&1 &
    bot=$!
    for _ in $(seq 100); do
        [ -n "$(ls -A "$work/tmp")" ] && break
        sleep 0.1
    done
    sleep 1
    kill -TERM "$bot"
    [ "$signals" -eq 1 ] || { sleep 0.2; kill -TERM "$bot"; }
    wait "$bot"
    code=$?
    [ "$code" -eq 143 ] || fail "the bot ended by $signals signal(s) with exit $code, expected 143"
    left="$(ls -A "$work/tmp")"
    [ -z "$left" ] || fail "the bot ended by $signals signal(s) left its scratch folder behind: $left"
done

finish "bot"
