#!/usr/bin/env bash
# Plays the campaign with the bot, well and badly, and plots per level the enemies and packs a level
# starts with, the metres the bot walked, its throws, the seconds it took to win and the seconds
# playing badly took to lose, one panel per measure, with the chapters marked. Needs gnuplot (installed
# through setup.sh when missing); nothing in the build or the tests uses it.
#   bash scripts/difficulty-chart.sh OUT.png [LEVELS] [SEED] [LODESTONE]
#   (default levels 1-48, seed 3, the release build's lodestone, else the dev build's)
set -euo pipefail
out="$1"
levels="${2:-1-48}"
seed="${3:-3}"
root="$(cd "$(dirname "$0")/.." && pwd)"
lodestone="${4:-}"
if [ -z "$lodestone" ]; then
  for build in release dev; do
    [ -x "$root/build/$build/apps/lodestone" ] && lodestone="$root/build/$build/apps/lodestone" && break
  done
fi
[ -x "$lodestone" ] || { echo "difficulty-chart: no lodestone built; build a preset first" >&2; exit 1; }
command -v gnuplot >/dev/null || bash "$root/scripts/setup.sh" gnuplot-nox

# The first level of each chapter, as the Game Scene's authored list orders them.
chapters=(
  "1 Open field" "6 Rooms and doorways" "11 Water and bridges" "17 Glass halls"
  "22 Pillars and cover" "27 Ledges and wings" "32 Crowds" "36 Keeps" "41 Repeat passes"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$lodestone" bot --levels "$levels" --seed "$seed" --report "$work/well.json" --log-level warning >/dev/null ||
  echo "difficulty-chart: the bot lost some level (seed $seed); its time is plotted as played" >&2
"$lodestone" bot --levels "$levels" --seed "$seed" --badly --report "$work/badly.json" --log-level warning \
  >/dev/null || true

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
well = {r["level"]: r for r in json.load(open(f"{work}/well.json"))}
badly = {r["level"]: r for r in json.load(open(f"{work}/badly.json"))}
with open(f"{work}/levels.tsv", "w") as out:
    for level in sorted(well):
        r, b = well[level], badly.get(level, {})
        out.write(f'{level}\t{r["enemies"]}\t{r["packs"]}\t{r["walkedMetres"]}\t{r["throws"]}\t'
                  f'{r["gameSeconds"]}\t{b.get("gameSeconds", "NaN")}\n')
PY

marks=""
for chapter in "${chapters[@]}"; do
  first="${chapter%% *}"
  marks+="set arrow from $first - 0.5, graph 0 to $first - 0.5, graph 1 nohead lc rgb '#888888' dt 2"$'\n'
  marks+="set label \"${chapter#* }\" at $first - 0.3, graph 0.93 left font ',9' tc rgb '#555555'"$'\n'
done

gnuplot <<GNUPLOT
set terminal pngcairo size 1600,1500 font 'DejaVu Sans,11'
set output '$out'
set multiplot layout 5,1 title "The campaign, level by level (bot seed $seed)"
set xrange [0.5:*]
set grid ytics lc rgb '#dddddd'
set key outside right top
set rmargin 34
set style data linespoints
$marks
set ylabel 'enemies, packs'
plot '$work/levels.tsv' using 1:2 title 'enemies' lw 2 pt 7 ps 0.6 lc rgb '#c0392b', \
     '' using 1:3 title 'packs' lw 2 pt 7 ps 0.6 lc rgb '#8e44ad'
unset label
set ylabel 'metres walked'
plot '$work/levels.tsv' using 1:4 title 'walked to win' lw 2 pt 7 ps 0.6 lc rgb '#2980b9'
set ylabel 'throws'
plot '$work/levels.tsv' using 1:5 title 'throws to win' lw 2 pt 7 ps 0.6 lc rgb '#d35400'
set ylabel 'seconds'
plot '$work/levels.tsv' using 1:6 title 'seconds to win' lw 2 pt 7 ps 0.6 lc rgb '#27ae60'
set ylabel 'seconds'
set xlabel 'level'
plot '$work/levels.tsv' using 1:7 title 'seconds until playing badly loses' lw 2 pt 7 ps 0.6 lc rgb '#7f8c8d'
unset multiplot
GNUPLOT
echo "wrote $out"
