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
# (red crosses); and ring.png: the action ring of battle.png cut out, each
# icon named. Needs ImageMagick's convert.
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
# The action ring of the battle's picture, cut out at twice the size, each
# icon named. The ring opens on the strike (the entry last taken, the first
# time the strike); its centre is 4/5 of the hero's picture (69 pixels high)
# above the hero's cell point (320, 280), and entry k of the six stands 60 k
# degrees on from the top, anticlockwise, 50 pixels out.
rx=320 ry=225
names=("strike (5 AP)" "heavy blow (10 AP)" "stances" "runes" "skill list" "walk again")
sides=(North West West South East East)
ring=(-font DejaVu-Sans -pointsize 13 -fill white -undercolor "rgba(0,0,0,0.7)")
for k in 0 1 2 3 4 5; do
  # sin and cos of 60 k degrees, times 50: the icon's place.
  dx=(0 -43 -43 0 43 43) dy=(-50 -25 25 50 25 -25)
  x=$(( (rx + dx[k] - 200) * 2 )) y=$(( (ry + dy[k] - 140) * 2 ))
  # The picture gets 120 pixels of margin on each side for the names; a
  # name on the left ends before its icon (about 8 pixels a letter).
  x=$((x + 120))
  case "${sides[k]}" in
    North) tx=$((x + 40)) ty=$((y - 26)) ;;
    South) tx=$((x + 40)) ty=$((y + 30)) ;;
    West) tx=$((x - 42 - 8 * ${#names[k]})) ty=$((y + 5)) ;;
    East) tx=$((x + 42)) ty=$((y + 5)) ;;
  esac
  ring+=(-annotate "+$tx+$ty" "${names[k]}")
done
convert "$work/battle.bmp" -crop 240x170+200+140 +repage -scale 200% -bordercolor "#181818" -border 120x0 \
  "${ring[@]}" -dither None -colors 64 -strip "PNG8:$out/ring.png"
echo "screenshots: town.png talk.png battle.png grid.png ring.png in $out"
