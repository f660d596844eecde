#!/usr/bin/env bash
# The bot wins every shipped level through the input queue and reports each;
# played badly it loses; a wrong level range is a usage error.
set -u
lodestone="$1"
assets="$2"
source "$(dirname "$0")/check_helpers.sh"

"$lodestone" bot --assets "$assets" --seed 7 --report "$work/report.json" >"$work/out.txt" 2>&1 ||
    fail "the bot did not win every level: $(grep -v '^\[' "$work/out.txt")"
levels="$(grep -c '"level"' "$work/report.json")"
[ "$levels" -ge 5 ] || fail "the report names $levels levels, expected every level (at least 5)"
[ "$(grep -c '"won": true' "$work/report.json")" -eq "$levels" ] || fail "not every level is reported won"
for key in gameSeconds throws taken seed; do
    [ "$(grep -c "\"$key\"" "$work/report.json")" -eq "$levels" ] || fail "the report lacks $key for some level"
done

"$lodestone" bot --assets "$assets" --seed 7 --levels 1 --badly --report "$work/badly.json" >/dev/null 2>&1
[ $? -ne 0 ] || fail "playing badly won level 1"
grep -q '"won": false' "$work/badly.json" || fail "playing badly was not reported lost"

# Played on in one world, across the authored levels into the repeat passes, through Next.
"$lodestone" bot --assets "$assets" --seed 7 --levels 1-7 --continuous --report "$work/on.json" >/dev/null 2>&1 ||
    fail "playing on through Next did not win levels 1 to 7"
[ "$(grep -c '"progressSaved": true' "$work/on.json")" -eq 7 ] || fail "the saved progress was wrong after a Next"

"$lodestone" bot --assets "$assets" --levels 3-1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--levels 3-1 was not a usage error"

finish "bot"
