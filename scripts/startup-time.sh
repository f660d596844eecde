#!/usr/bin/env bash
# Start-up: how long the game takes from the process starting to its first
# frame played and the process gone (`--headless --frames 1`), as the median
# of RUNS runs after one warm-up run, pinned to CORE. Each run starts from an
# empty data directory, as a first launch does. The load average is printed
# beside it: on a shared machine the wall time moves with it, so compare two
# binaries in one call (BINARY may be given twice or more) rather than
# across calls. Beside it, the median of `BINARY --help`: the process
# starting with its libraries loaded (Debian's SDL2 brings some fifty) and
# doing nothing, the floor under any start-up. With --instructions,
# valgrind's instruction count of one run is printed instead, which the
# machine's load does not move.
#   bash scripts/startup-time.sh [--instructions] [BINARY...]
#   RUNS=20 CORE=12 (defaults; BINARY defaults to the release build's game)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-20}"
core="${CORE:-12}"
instructions=false
if [ "${1:-}" = "--instructions" ]; then
  instructions=true
  shift
fi
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/release/apps/lodestone")
scratch="$(mktemp -d /tmp/lodestone-startup-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# One run of the command from an empty data directory; prints its wall time in milliseconds.
run_once() {
  rm -rf "$scratch/data"
  local start end
  start=$EPOCHREALTIME
  taskset -c "$core" "$@" >/dev/null
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}

# The median, minimum and maximum of RUNS runs of the command, after one warm-up run.
summary() {
  run_once "$@" >/dev/null
  local times
  times="$(for _ in $(seq "$runs"); do run_once "$@"; done | sort -n)"
  echo "$times" | awk '{ t[NR] = $1 } END {
    printf "median %s ms (min %s, max %s)", (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2), t[1], t[NR] }'
}

for binary in "${binaries[@]}"; do
  if $instructions; then
    rm -rf "$scratch/data"
    valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" "$binary" --headless --frames 1 \
      --seed 7 --data-dir "$scratch/data" --log-level warning >/dev/null 2>"$scratch/valgrind.log"
    echo "$binary: $(grep -o 'Collected : [0-9]*' "$scratch/valgrind.log" | grep -o '[0-9]*$') instructions"
    continue
  fi
  frame="$(summary "$binary" --headless --frames 1 --seed 7 --data-dir "$scratch/data" --log-level warning)"
  floor="$(summary "$binary" --help)"
  echo "$binary: first frame $frame; --help $floor; $runs runs each on core $core, load $(cut -d' ' -f1-3 /proc/loadavg)"
done
