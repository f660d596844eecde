#!/usr/bin/env bash
# The executable's sound options and tools: --audio-out writes the mix of a headless run as a WAV
# file of the run's length, silent under --mute and under the sound preference switched off;
# `sound bake` writes a sound asset's samples; `asset new` makes a sound asset that checks clean,
# and a bad value is an asset error naming the file and the field.
# Usage: sound_cli_test.sh LODESTONE ASSETS_DIR INPUT_SCRIPT
set -uo pipefail
lodestone=$1
assets=$2
script=$3
source "$(dirname "$0")/check_helpers.sh"

# The number of bytes of a WAV file's samples that are not zero (the header is 44 bytes).
loud_bytes() { tail -c +45 "$1" | tr -d '\0' | wc -c; }
# 16-bit stereo at 44.1 kHz: 735 frames of 4 bytes for each 1/60 s frame, after the header.
frames=120
expected_size=$((44 + frames * 735 * 4))

run() { # name, extra options...
  local name=$1
  shift
  mkdir -p "$work/$name"
  expect_exit 0 "$name run" "$lodestone" --headless --seed 7 --input "$script" --frames "$frames" \
    --data-dir "$work/$name" --audio-out "$work/$name.wav" "$@"
  [ "$(stat -c %s "$work/$name.wav" 2>/dev/null)" = "$expected_size" ] ||
    fail "$name: the mix is $(stat -c %s "$work/$name.wav" 2>/dev/null) bytes, expected $expected_size"
}
run heard
[ "$(loud_bytes "$work/heard.wav")" -gt 1000 ] || fail "the mix of a played level is silent"
run muted --mute
[ "$(loud_bytes "$work/muted.wav")" -eq 0 ] || fail "--mute left sound in the mix"
mkdir -p "$work/off"
printf '{"sound": 0}' >"$work/off/prefs.json"
run off
[ "$(loud_bytes "$work/off.wav")" -eq 0 ] || fail "the sound preference at 0 left sound in the mix"

expect_exit 0 "sound bake" "$lodestone" sound bake sounds/WinJingle.json -o "$work/jingle.wav"
# Six notes of 0.12 s, mono 16-bit.
[ "$(stat -c %s "$work/jingle.wav" 2>/dev/null)" = "$((44 + 6 * 5292 * 2))" ] ||
  fail "the baked jingle is $(stat -c %s "$work/jingle.wav" 2>/dev/null) bytes"

cp -r "$assets" "$work/fresh"
expect_exit 0 "asset new Engine/Sound" "$lodestone" asset new "Engine/Sound" sounds/ --assets "$work/fresh"
[ -f "$work/fresh/sounds/Sound.json" ] || fail "asset new did not write sounds/Sound.json"
expect_exit 0 "asset check with the new sound" "$lodestone" asset check --assets "$work/fresh"
sed -i 's/"decaySeconds": [0-9.]*/"decaySeconds": -1/' "$work/fresh/sounds/Sound.json"
expect_exit 3 "a sound with a negative decay" "$lodestone" asset check --assets "$work/fresh"
grep -q 'sounds/Sound.json: /decaySeconds: expected a number >= 0' "$work/out" ||
  fail "the bad sound's error does not name the file and the field: $(cat "$work/out")"

finish "sound command line"
