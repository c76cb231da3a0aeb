#!/usr/bin/env bash
# The README's pictures, taken from the sample world by the headless runner:
#   scripts/screenshots.sh [WORLD_DIR] [OUT_DIR]
# WORLD_DIR defaults to build/world, OUT_DIR to docs/. Writes town.png (the
# town with the hero at the start), talk.png (the elder's talk with its
# answers) and battle.png (the circle's battle: the side panel and the
# action ring of the first hero's turn), each a 640 x 480 PNG of few
# colours, and grid.png: the first hero's facing step, cut around it and
# drawn over: its four neighbours (yellow, each the cell ahead for one
# facing) and the four cells that look next to it on the screen but are not
# (red crosses). Needs ImageMagick's convert.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
world="$(cd "${1:-$root/build/world}" && pwd)"
out="${2:-$root/docs}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
runner="$world/ostrevane-headless"
[ -x "$runner" ] || { echo "screenshots: no runner in $world" >&2; exit 2; }
command -v convert >/dev/null || { echo "screenshots: convert (ImageMagick) is missing" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for f in "$world"/*; do
  case "$(basename "$f")" in ostrevane*|Toskmar.sav*|Map.Inf|*.bmp) ;; *) ln -s "$f" "$work/" ;; esac
done

# Frames count presented frames (see tests/field/playthrough). The title, a
# new game; the town at the start; Left walks through the door into the
# elder, whose talk offers its answers; Esc takes the goodbye. With the
# quest given (flag 1) one step Up onto the circle starts the battle: the
# four heroes are placed by Enter, the first hero's turn walks nowhere
# (Enter), its facing step is taken as it shows, it keeps its facing (Enter),
# and the action ring opens.
{
  echo "at 1..1299 key 32"
  echo "at 1300 key 13"
  echo "at 2800 shot town.bmp"
  echo "at 2810 down 37"
  echo "at 2900 up 37"
  echo "at 2940 shot talk.bmp"
  echo "at 2950 key 27"
  echo "at 2970 key 13"
  echo "at 2990 line set flag(1)"
  echo "at 2991 line warp person(1,30,32)"
  echo "at 3050 down 38"
  echo "at 3051 up 38"
  echo "at 3052 wait battle"
  for i in $(seq 1 8); do echo "at 3053 when placing key 13"; done
  echo "at 3053 when hero key 13"
  echo "at 3053 when facing shot facing.bmp"
  echo "at 3053 when facing key 13"
  echo "at 3053 when battle move 0 0"
} >"$work/shots.txt"
# The ring turns in over some frames after the facing is taken: the shot
# comes a while after the last key.
echo "at 3200 shot battle.bmp" >>"$work/shots.txt"
echo "at 3210 close" >>"$work/shots.txt"

(cd "$work" && "$runner" . shots.txt --max-ms 600000 2>"$work/log") || { cat "$work/log" >&2; exit 1; }
# The battle's picture must come from a battle.
grep -q "battle request:" "$work/log" || { echo "screenshots: no battle started" >&2; cat "$work/log" >&2; exit 1; }
for name in town talk battle facing; do
  [ -f "$work/$name.bmp" ] || { echo "screenshots: $name.bmp was not taken" >&2; cat "$work/log" >&2; exit 1; }
done
# A palette of 64 colours keeps each picture small.
for name in town talk battle; do
  convert "$work/$name.bmp" -dither None -colors 64 -strip "PNG8:$out/$name.png"
done
# The grid: the camera puts the acting unit's cell point at (320, 280); one
# step along the grid is 32 pixels across and 12 up or down, a cell's top a
# diamond 64 x 24 about its point.
cx=320 cy=280
diamond() { echo "polygon $(($1 - 32)),$2 $1,$(($2 - 12)) $(($1 + 32)),$2 $1,$(($2 + 12))"; }
draw=(-strokewidth 2 -stroke yellow -fill "rgba(255,230,0,0.25)")
for step in "32 12" "32 -12" "-32 -12" "-32 12"; do
  set -- $step
  draw+=(-draw "$(diamond $((cx + $1)) $((cy + $2)))")
done
draw+=(-fill none -stroke white -draw "$(diamond $cx $cy)" -stroke red -strokewidth 3)
for step in "0 -24" "0 24" "-64 0" "64 0"; do
  set -- $step
  x=$((cx + $1)) y=$((cy + $2))
  draw+=(-draw "line $((x - 7)),$((y - 5)) $((x + 7)),$((y + 5))" -draw "line $((x - 7)),$((y + 5)) $((x + 7)),$((y - 5))")
done
convert "$work/facing.bmp" "${draw[@]}" -crop 240x150+$((cx - 120))+$((cy - 90)) +repage -scale 200% \
  -dither None -colors 64 -strip "PNG8:$out/grid.png"
echo "screenshots: town.png talk.png battle.png grid.png in $out"
