#!/usr/bin/env bash
# Builds the libFuzzer targets (clang preset) and runs each for the given time,
# all at once. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: progress, preferences, assets, input, recording, navmesh (default: all). Each keeps its
# corpus under build/fuzz/<target>/corpus (the assets target is seeded from
# every shipped asset file, the navmesh target from the shipped .navmesh files,
# the input target from tests/data/*.json and the recording target from
# tests/data/recordings/); crashes land in build/fuzz/<target>/ as crash-*,
# leak-* or timeout-* files: add each to tests/data/fuzz-regressions/<target>/.
# FUZZ_KEEP_GOING=1 runs each target in fork mode and goes on past crashes,
# so that a known fault does not end the run early.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(progress preferences assets input recording navmesh)
fi

cmake --preset clang >/dev/null
cmake --build --preset clang -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

keep_going=()
if [ "${FUZZ_KEEP_GOING:-0}" = 1 ]; then
  keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi

pids=()
for target in "${targets[@]}"; do
  work="build/fuzz/${target}"
  mkdir -p "${work}/corpus"
  seeds=("tests/data/fuzz-regressions/${target}")
  # libFuzzer takes folders as corpora (a file argument only replays it): each target's seeds are
  # gathered into a folder of their own.
  rm -rf "${work}/seeds"
  mkdir -p "${work}/seeds"
  case "${target}" in
    assets) find assets -name '*.json' -exec cp --backup=numbered {} "${work}/seeds/" \; ;;
    navmesh) find assets -name '*.navmesh' -exec cp --backup=numbered {} "${work}/seeds/" \; ;;
    input) cp tests/data/*.json "${work}/seeds/" ;;
    recording) cp tests/data/recordings/*.json "${work}/seeds/" ;;
  esac
  seeds+=("${work}/seeds")
  (
    cd "${work}"
    ASAN_OPTIONS=detect_leaks=1 "../../clang/fuzz/fuzz_${target}" -max_total_time="${seconds}" \
      -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "${keep_going[@]}" corpus "${seeds[@]/#/../../../}" \
      >"run.log" 2>&1
  ) &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]} found a fault; see build/fuzz/${targets[$i]}/run.log" >&2
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "build/fuzz/${targets[$i]}/run.log" |
    sed "s/^/fuzz: ${targets[$i]}: /" || true
done
exit "${status}"
