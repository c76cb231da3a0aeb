#!/usr/bin/env bash
# Win rates of the sample story's battles, fought by the automatic player of
# the headless runner over N values of --seed (default 100):
#   scripts/battle_rates.sh [WORLD_DIR] [N]
# WORLD_DIR defaults to build/world (a Release build: a battle takes a second
# or two there). Prints one line per battle and way of playing, and exits 1
# when a rate is under its goal: the circle (the first battle) won by the
# plain player (walk up, face, strike) in 90 % of the seeds, and the circle,
# the duel with Ledas and the clearing's edge encounter won by the full
# player in 98 %; the duel played plain is shown without a goal. OST_JOBS
# runs that many games at once (default 6).
#
# Last measured on 100 seeds: circle plain 100, circle win 100, duel win 93,
# duel plain 26, edge win 100. The duel stays under its goal: when Ledas's
# opening roll chants his lightning ("4213", about one duel in seven), he
# casts it on his second turn, before Lyneard can reach him from the start
# cells, and a strong roll of it (about two in five) fells a hero of 300 HP.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
world="$(cd "${1:-$root/build/world}" && pwd)"
seeds="${2:-100}"
jobs="${OST_JOBS:-6}"
runner="$world/ostrevane-headless"
[ -x "$runner" ] || { echo "battle_rates: no runner in $world" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One game: a folder of links to the world (the game writes Map.Inf and the
# shots there), the battle fought, 1 printed for a won battle, else 0.
play() {
  local script="$1" mode="$2" seed="$3" dir
  dir="$(mktemp -d "$work/run.XXXXXX")"
  for f in "$world"/*; do
    case "$(basename "$f")" in ostrevane*|Toskmar.sav*|Map.Inf|*.bmp) ;; *) ln -s "$f" "$dir/" ;; esac
  done
  if (cd "$dir" && "$runner" . "$script" --auto-battle "$mode" --max-ms 3600000 --seed "$seed" 2>&1) |
       grep -q "battle result: 1"; then
    echo 1
  else
    echo 0
  fi
  rm -rf "$dir"
}
export -f play
export world runner work

status=0
# battle, way of playing, goal in percent
for row in "circle plain 90" "circle win 98" "duel win 98" "edge win 98" "duel plain 0"; do
  read -r battle mode goal <<<"$row"
  script="$root/scripts/battle_rates/$battle.txt"
  won="$(seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'play "$0" "$1" {}' "$script" "$mode" |
         awk '{s += $1} END {print s + 0}')"
  if [ "$goal" -eq 0 ]; then
    printf '%-7s %-6s won %3d of %3d seeds (no goal)\n' "$battle" "$mode" "$won" "$seeds"
    continue
  fi
  verdict="ok"
  if [ $((won * 100)) -lt $((goal * seeds)) ]; then verdict="UNDER GOAL"; status=1; fi
  printf '%-7s %-6s won %3d of %3d seeds (goal %d %%): %s\n' "$battle" "$mode" "$won" "$seeds" "$goal" "$verdict"
done
exit "$status"
