#!/usr/bin/env bash
# What the game costs in a real window, as a player without a graphics card
# runs it: the SDL game under Xvfb (1280 x 960 x 24) with the renderer the game
# chooses itself and sound on SDL's dummy driver, driven by xdotool. Prints
#   - the share of a core of the title menu left alone, of the field with the
#     hero standing and of a battle waiting for a key (the portrait ring);
#   - the time from the start to the first picture that is not black (the
#     median of several starts);
#   - the peak resident memory of the run;
#   - the intervals between frames in 40 s of the field and of the battle
#     (median, 95th percentile, largest) beside their pace (the field's is a
#     cell step of 260 ms over the steps the measured frame rate gave it),
#     and how many of those frames changed what the window shows.
# A benchmark, run by hand for its figures: nothing here passes or fails.
# The frames' times come from the game's own trace (OST_FRAME_TRACE, one line
# on standard error per frame); the share of a core from /proc.
#
# Display: OST_WINDOW_BENCH_DISPLAY=N starts Xvfb on the first free display
# from N up; without it an existing DISPLAY is used as it is, and without
# either Xvfb is started on the first free display from 90 up.
# OST_WINDOW_BENCH_SHOTS=folder keeps a screenshot of each place measured,
# OST_WINDOW_BENCH_KEEP=file the run's trace.
# Usage: window_bench.sh [WORLD_DIR]   (default build-release/world: the
# folder with the game, the headless runner and the sample world)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
world=$(cd "${1:-$root/build-release/world}" && pwd) || exit 2
game=$world/ostrevane runner=$world/ostrevane-headless
for f in "$game" "$runner"; do
  [ -x "$f" ] || { echo "no $f: build the game and the world first (ninja ostrevane ostrevane-headless world)" >&2; exit 2; }
done
for tool in xdotool timeout awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 2; }
done

starts=${OST_WINDOW_BENCH_STARTS:-5}  # starts timed for the first picture
capture_s=40                          # the field's and the battle's captures
idle_s=10                             # the title menu left alone
screen_w=1280 screen_h=960 game_w=640 game_h=480

out=$(mktemp -d /tmp/ost_window_bench_XXXXXX)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

# A display of our own: the first number from the given one up without a lock
# file; a server that loses the race for it exits, and the next is tried.
start_xvfb() {  # first
  local n i
  command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed" >&2; return 1; }
  for n in $(seq "$1" $(($1 + 9))); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for i in $(seq 1 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  echo "no Xvfb display could be started from :$1 ($(tail -1 "$out/xvfb.log" 2>/dev/null))" >&2
  return 1
}
if [ -n "${OST_WINDOW_BENCH_DISPLAY:-}" ]; then
  start_xvfb "$OST_WINDOW_BENCH_DISPLAY" || exit 1
elif [ -z "${DISPLAY:-}" ]; then
  start_xvfb 90 || exit 1
fi
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
echo "display $DISPLAY, ${screen_w} x ${screen_h}"

# A folder of links to the sample world, for what a run writes.
mkdir -p "$out/run"
for f in "$world"/*; do
  b=${f##*/}
  case $b in ostrevane | ostrevane-headless | Toskmar.sav* | Map.Inf | *.bmp) continue ;; esac
  ln -s "$f" "$out/run/$b"
done
# The game's user folder (the save, Map.Inf) is that same folder, where the
# runner leaves its save.
mkdir -p "$out/xdg"
ln -s "$out/run" "$out/xdg/ostrevane"
# The save beside the magic circle, made by the headless runner: a step onto
# the circle starts a battle.
(cd "$out/run" && "$runner" . "$root/tests/realwindow/refs_battle.txt" --expect-close --max-ms 3600000) \
  >"$out/runner.log" 2>&1 || { echo "the headless runner could not make the save:" >&2; cat "$out/runner.log" >&2; exit 1; }
rm -f "$out/run/Map.Inf"

now_ms() { date +%s%3N; }
# The game's user and system time (all its threads) in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat" 2>/dev/null; }
hz=$(getconf CLK_TCK)

start_game() {  # log
  (cd "$out/run" && exec env OST_FRAME_TRACE=1 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/xdg" "$game") 2>"$1" >/dev/null &
  game_pid=$!
}
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}
# Waits until no window of the game is left on the display.
wait_window_gone() {
  local end=$((SECONDS + 10))
  while xdotool search --onlyvisible --name '^Ostrevane$' >/dev/null 2>&1 && [ $SECONDS -lt $end ]; do
    sleep 0.1
  done
}
mouse_to() {  # x y, in the game's pixels
  xdotool mousemove $(((2 * $1 + 1) * screen_w / (2 * game_w))) $(((2 * $2 + 1) * screen_h / (2 * game_h)))
}
# The share of a core the game takes over the next seconds.
core_share() {  # seconds
  local c0 t0 c1 t1
  c0=$(cpu_ticks) t0=$(now_ms)
  sleep "$1"
  c1=$(cpu_ticks) t1=$(now_ms)
  awk -v c="$((c1 - c0))" -v hz="$hz" -v ms="$((t1 - t0))" 'BEGIN { printf "%.3f", c / hz / (ms / 1000) }'
}
# Median, 95th percentile and largest interval between the traced frames in
# the wall-clock window [from, to).
intervals() {  # log from to
  awk -v a="$2" -v b="$3" '$1 == "ost-frame" && $2 >= a && $2 < b { if (n++) print $2 - last; last = $2 }' "$1" |
    sort -n | awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "no frames"; exit }
      i95 = int(NR * 0.95 + 0.5); if (i95 < 1) i95 = 1
      printf "median %d ms, 95th percentile %d ms, largest %d ms (%d intervals)", v[int((NR + 1) / 2)], v[i95], v[NR], NR }'
}
frames_in() {  # log from to: the frames, and of them those shown
  awk -v a="$2" -v b="$3" '$1 == "ost-frame" && $2 >= a && $2 < b { n++; s += $3 } END { printf "%d frames, %d shown", n, s }' "$1"
}

# 1. The first picture, over several starts.
firsts=()
for i in $(seq 1 "$starts"); do
  wait_window_gone
  t0=$(now_ms)
  start_game "$out/start$i.log"
  end=$((SECONDS + 20))
  until grep -q '^ost-picture' "$out/start$i.log" 2>/dev/null || [ $SECONDS -ge $end ]; do sleep 0.01; done
  t=$(awk '$1 == "ost-picture" { print $2; exit }' "$out/start$i.log")
  stop_game
  [ -n "$t" ] && firsts+=($((t - t0)))
done
first_line=$(printf '%s\n' "${firsts[@]}" | sort -n | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "none seen"; exit }
  printf "median %.2f s (%d starts, %.2f to %.2f s)", v[int((NR + 1) / 2)] / 1000, NR, v[1] / 1000, v[NR] / 1000 }')

# 2. One run through the title menu, the field and a battle.
wait_window_gone
log=$out/run.log
start_game "$log"
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ostrevane$' 2>/dev/null | head -1)
[ -n "$win" ] || { echo "the game's window did not appear" >&2; cat "$log" >&2; exit 1; }
threads=0
# OST_WINDOW_BENCH_SHOTS=folder: a screenshot of each place measured.
shot() {
  [ -n "${OST_WINDOW_BENCH_SHOTS:-}" ] || return 0
  mkdir -p "$OST_WINDOW_BENCH_SHOTS" && import -window root "$OST_WINDOW_BENCH_SHOTS/$1.png" 2>/dev/null
}
note_threads() {
  local t
  t=$(awk '/^Threads:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null)
  [ "${t:-0}" -gt "$threads" ] && threads=$t
}
# Without a window manager the keys go to the window under the pointer.
mouse_to 320 470
sleep 2
xdotool key space  # the logo's wait
sleep 6            # the logo fades out, the title fades in with its menu
note_threads
shot title_menu
title_cpu=$(core_share "$idle_s")

xdotool key Down
sleep 0.5
xdotool key Return  # 불러오기: the save beside the circle
sleep 6
note_threads
shot field
field_from=$(now_ms) c0=$(cpu_ticks)
sleep "$capture_s"
field_to=$(now_ms) c1=$(cpu_ticks)
field_cpu=$(awk -v c="$((c1 - c0))" -v hz="$hz" -v ms="$((field_to - field_from))" 'BEGIN { printf "%.3f", c / hz / (ms / 1000) }')

xdotool keydown Up  # one step onto the circle
sleep 0.15
xdotool keyup Up
sleep 8             # the battle starts: the heroes' portrait ring waits for a key
note_threads
shot battle
battle_from=$(now_ms) c0=$(cpu_ticks)
sleep "$capture_s"
battle_to=$(now_ms) c1=$(cpu_ticks)
battle_cpu=$(awk -v c="$((c1 - c0))" -v hz="$hz" -v ms="$((battle_to - battle_from))" 'BEGIN { printf "%.3f", c / hz / (ms / 1000) }')
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
note_threads
xdotool key F12
end=$((SECONDS + 10))
while kill -0 "$game_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.1; done
stop_game

echo "share of a core:"
echo "  title menu left alone      $title_cpu"
echo "  field, the hero standing   $field_cpu"
echo "  battle waiting for a key   $battle_cpu"
echo "first picture not black:     $first_line"
awk -v kb="${peak_kb:-0}" -v t="$threads" 'BEGIN { printf "peak resident memory:        %.1f MB (%d threads)\n", kb / 1024, t }'
echo "frame intervals:"
echo "  field (pace 32 to 37 ms)   $(intervals "$log" "$field_from" "$field_to"); $(frames_in "$log" "$field_from" "$field_to")"
echo "  battle (pace 100 ms)       $(intervals "$log" "$battle_from" "$battle_to"); $(frames_in "$log" "$battle_from" "$battle_to")"
if [ -n "${OST_WINDOW_BENCH_KEEP:-}" ]; then
  cp "$log" "$OST_WINDOW_BENCH_KEEP"
fi
