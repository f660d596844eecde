#!/usr/bin/env bash
# A scripted headless run recorded with --record-input and played back with
# --replay ends in the same state (every pose and the play state flags), and
# the state hash sees the input: the same seed without it ends elsewhere. A
# bot run over two levels (through the win panel's Next) replays alike too,
# stopping where the bot stopped.
set -u
lodestone="$1"
assets="$2"
script="$3"
source "$(dirname "$0")/check_helpers.sh"
hash_of() {
    grep -o 'state hash: [0-9a-f]*' "$1" | cut -d' ' -f3
}

"$lodestone" --headless --assets "$assets" --data-dir "$work/recorded" --seed 7 --frames 400 --input "$script" \
    --record-input "$work/run.json" --state-hash >"$work/recorded.txt" 2>&1 || fail "the recorded run failed"
[ -s "$work/run.json" ] || fail "no recording was written"
"$lodestone" --headless --assets "$assets" --data-dir "$work/replayed" --frames 400 --replay "$work/run.json" \
    --state-hash >"$work/replayed.txt" 2>&1 || fail "the replay failed"
"$lodestone" --headless --assets "$assets" --data-dir "$work/still" --seed 7 --frames 400 --state-hash \
    >"$work/still.txt" 2>&1 || fail "the run without input failed"

recorded="$(hash_of "$work/recorded.txt")"
[ -n "$recorded" ] || fail "the recorded run printed no state hash"
[ "$recorded" = "$(hash_of "$work/replayed.txt")" ] || fail "the replay ended in another state than its recording"
[ "$recorded" != "$(hash_of "$work/still.txt")" ] || fail "the state hash does not see the run's input"

"$lodestone" bot --assets "$assets" --seed 7 --levels 1-2 --continuous --record-input "$work/bot.json" \
    --state-hash >"$work/bot.txt" 2>&1 || fail "the recorded bot run did not win levels 1 and 2"
"$lodestone" --headless --assets "$assets" --data-dir "$work/bot-replayed" --replay "$work/bot.json" --state-hash \
    >"$work/bot-replayed.txt" 2>&1 || fail "the bot run's replay failed"
bot="$(hash_of "$work/bot.txt")"
[ -n "$bot" ] || fail "the bot printed no state hash"
[ "$bot" = "$(hash_of "$work/bot-replayed.txt")" ] || fail "the bot run's replay ended in another state"
grep -q '"currentLevelNo":3' "$work/bot-replayed/level.dat" || fail "the replay did not win both levels as the bot did"
"$lodestone" bot --assets "$assets" --levels 1-2 --record-input "$work/two.json" >/dev/null 2>&1
[ $? -eq 2 ] || fail "recording levels played in worlds of their own was not refused"

# A recording brings its own seed; a broken one is a usage error naming the file.
"$lodestone" --headless --assets "$assets" --frames 1 --replay "$work/run.json" --seed 3 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--replay with --seed was not refused as a usage error"
echo '{"seed": 1, "screen": [540, 960], "frames": [{"frame": 0, "events": [{"key": "F13", "pressed": true}]}]}' \
    >"$work/broken.json"
output="$("$lodestone" --headless --assets "$assets" --frames 1 --replay "$work/broken.json" 2>&1)"
[ $? -eq 2 ] || fail "a broken recording was not a usage error"
grep -qF "broken.json" <<<"$output" && grep -qF "/frames/0/events/0/key" <<<"$output" ||
    fail "the error does not name the file and the field: $output"

# A recording is written as the run goes: a run killed midway leaves what it played, which replays.
# $1 names the run; the rest is its command line, whose recording goes to $work/$1-killed.json.
killed_midway_replays() {
    local name=$1
    shift
    "$@" --record-input "$work/$name-killed.json" >/dev/null 2>&1 &
    local killed=$!
    for _ in $(seq 1 1000); do
        grep -q '"frame":90,' "$work/$name-killed.json" 2>/dev/null && break
        sleep 0.02
    done
    kill -9 "$killed"
    wait "$killed" 2>/dev/null
    grep -q '"frame":90,' "$work/$name-killed.json" ||
        fail "a killed $name run left no recording of the frames it played"
    output="$("$lodestone" --headless --assets "$assets" --data-dir "$work/$name-killed-replayed" \
        --replay "$work/$name-killed.json" 2>&1)" || fail "the recording of a killed $name run does not replay: $output"
    grep -q "ends without its last line" <<<"$output" ||
        fail "the $name run's replay does not say it was cut short: $output"
}
killed_midway_replays play "$lodestone" --headless --assets "$assets" --data-dir "$work/killed" --seed 7 \
    --input "$script"
killed_midway_replays bot "$lodestone" bot --assets "$assets" --seed 7 --levels 1-25 --continuous

# A recording goes to a regular file only, made before the run starts; a script or recording is read
# from a regular file only, and never waited on.
mkfifo "$work/fifo"
output="$(timeout 20 "$lodestone" --headless --assets "$assets" --data-dir "$work/fifo-data" --frames 5 \
    --record-input "$work/fifo" 2>&1)"
[ $? -eq 1 ] || fail "a FIFO as --record-input was not refused: $output"
[ -p "$work/fifo" ] || fail "the FIFO given as --record-input was replaced"
grep -q "it is a FIFO" <<<"$output" || fail "the refusal does not say what is there: $output"
output="$(timeout 60 "$lodestone" --headless --assets "$assets" --data-dir "$work/nowhere-data" --frames 5 \
    --record-input "$work/missing/run.json" 2>&1)"
[ $? -eq 1 ] || fail "a recording that cannot be made was not a failure: $output"
! grep -q "Random seed" <<<"$output" || fail "the run started before its recording file was made: $output"
for option in --input --replay; do
    for unreadable in "$work/fifo" "$work"; do
        output="$(timeout 20 "$lodestone" --headless --assets "$assets" --frames 1 "$option" "$unreadable" 2>&1)"
        [ $? -eq 2 ] || fail "$option $unreadable was not a usage error: $output"
        grep -q "cannot be read (it is a" <<<"$output" || fail "$option $unreadable does not say it cannot be read: $output"
    done
done

finish "replay"
