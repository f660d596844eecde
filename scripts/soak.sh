#!/usr/bin/env bash
# Soak: the bot plays LEVELS levels on in one world (the authored levels,
# then shuffled repeat passes, through the panels' Next as a person does) in
# the dev build with address and undefined sanitizers. It passes when every
# level is won with the progress saved right after each, no sanitizer
# reports, and the resident memory at the end is within 10 % of what it was
# after the first hundred levels (sanitizer quarantine fills before that).
#   bash scripts/soak.sh [LEVELS] [SEED]     (default 500 levels, seed 7)
set -euo pipefail
levels="${1:-500}"
seed="${2:-7}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target lodestone >/dev/null
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
start=$(date +%s)
# Leak checking stays on: a leak is a report like any other.
./build/dev/apps/lodestone bot --continuous --levels "1-$levels" --seed "$seed" --report "$report" --log-level warning
echo "played $levels levels in $(($(date +%s) - start)) s"
memory_at() { grep -A8 "\"level\": $1," "$report" | grep -o '"residentKiB": [0-9]*' | grep -o '[0-9]*$'; }
won="$(grep -c '"won": true' "$report")"
saved="$(grep -c '"progressSaved": true' "$report")"
settled="$(memory_at $((levels < 100 ? levels : 100)))"
final="$(memory_at "$levels")"
echo "won $won of $levels, progress right after $saved; resident memory $settled KiB after level $((levels < 100 ? levels : 100)), $final KiB at the end"
[ "$won" -eq "$levels" ] && [ "$saved" -eq "$levels" ] && [ "$final" -le $((settled * 11 / 10)) ]
