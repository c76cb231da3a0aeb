#!/usr/bin/env bash
# Win rates of the sample story's battles, fought by the automatic player of
# the headless runner over N values of --seed (default 100):
#   scripts/battle_rates.sh [WORLD_DIR] [N]
# WORLD_DIR defaults to build/world (a Release build: a battle takes a second
# or two there). Prints one line per battle and way of playing: how many
# seeds it won, the rate the README's battle guide gives for it, and whether
# the count agrees with that rate; exits 1 when one does not. A count agrees
# when it lies within two standard deviations (plus one battle, for the
# README's rounding) of what the rate gives over N seeds: over 100 seeds a
# rate of 93 % passes from 87 to 99 won, over a few seeds only a count far off
# fails. OST_JOBS runs that many games at once (default 6).
#
# The README's rates (keep them and the guide's sentences alike): the circle
# (the first battle) won by the plain player (walk up, face, strike) and by
# the full one, the duel with Ledas by the full player and by the plain one,
# and the clearing's edge encounter by the full player. Last measured on 100
# seeds: circle plain 100, circle win 100, duel win 93, duel plain 37, edge
# win 100.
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
# battle, way of playing, the README's rate in percent
for row in "circle plain 100" "circle win 100" "duel win 93" "duel plain 35" "edge win 100"; do
  read -r battle mode rate <<<"$row"
  script="$root/scripts/battle_rates/$battle.txt"
  won="$(seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'play "$0" "$1" {}' "$script" "$mode" |
         awk '{s += $1} END {print s + 0}')"
  read -r low high <<<"$(awk -v n="$seeds" -v p="$rate" 'BEGIN {
    p /= 100; mean = n * p; leeway = 2 * sqrt(n * p * (1 - p)) + 1
    low = mean - leeway; high = mean + leeway
    low = low < 0 ? 0 : int(low) + (low > int(low)); high = high > n ? n : int(high)
    print low, high }')"
  verdict="ok"
  if [ "$won" -lt "$low" ] || [ "$won" -gt "$high" ]; then verdict="DIFFERS FROM THE README"; status=1; fi
  printf '%-7s %-6s won %3d of %3d seeds (README: about %d %%, passes from %d to %d): %s\n' \
    "$battle" "$mode" "$won" "$seeds" "$rate" "$low" "$high" "$verdict"
done
exit "$status"
