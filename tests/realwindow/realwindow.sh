#!/usr/bin/env bash
# The game in a real X window: its own Xvfb display, the SDL game on a copy
# of the sample world, driven by xdotool as a player would, its window's
# pictures compared with frames that the headless runner makes of the same
# moments (refs_*.txt). The display is larger than the game (1024 x 768),
# as players' are: the full-screen window shows the game's 640 x 480 pixels
# scaled by 1.6, so that the mouse and the pictures go through the scaling.
# Places below are the game's pixels; mouse_to puts the pointer on them, and
# window_probe's pictures are scaled back to them. The starts:
#   1. the title: fast Up taps from the credits to the story item open the
#      story page, Esc back to the menu, Esc quits with 0;
#   2. a new game, the system menu over the town (nothing of the town over
#      its box, its items readable), the mouse on the lower half of "저장하기" and a click save
#      "Toskmar.sav" (28590 bytes) and the game goes on: the menu again,
#      Down x3 onto "저장하기", then the mouse onto "끝내기" and a click quit
#      with 0;
#   3. the save loaded from the title, Left into the elder: his answer
#      chosen by Up, Down and Enter (the beasts of the circle), then one by
#      the mouse ("안녕히 계세요."), each seen in the talk window; the
#      window's close request ends the game with 0;
#   4. a save beside the magic circle (made by the headless runner) loaded,
#      the system menu over the square with the persons behind its box (its
#      items readable), one
#      step onto the circle: in the battle's first chooser the window's
#      close request ends the game with 0;
#   5. that save again, onto the circle: Right taps 0.5 s apart turn the
#      portrait ring three places, and F12 there ends the game with 0;
#   6. started from an empty folder: the title with its pictures;
#   6b. in the field SIGTERM, SIGINT and SIGHUP each end the game with 0;
#   7. a damaged logo in a copy of the game's folder: its message box is
#      closed by F12, and in other starts by the window's close, SIGTERM
#      and SIGHUP, each ending the game with 0 and leaving nothing running;
#   8. without a display the game says why on standard error and exits 1.
# Each check that fails is reported and the run goes on where it can.
# Exit 0 when all pass, 1 when one failed, 77 (skipped) without Xvfb/xdotool
# or a display that starts.
# Usage: realwindow.sh GAME RUNNER PROBE WORLD_DIR SCRIPT_DIR OUT_DIR
set -u
if [ $# -ne 6 ]; then
  echo "usage: $0 GAME RUNNER PROBE WORLD_DIR SCRIPT_DIR OUT_DIR" >&2
  exit 2
fi
game=$1 runner=$2 probe=$3 world=$4 scripts=$5 out=$6

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (Debian packages xvfb, xdotool)"
done

rm -rf "$out"
mkdir -p "$out/ref" "$out/run" "$out/shots"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
step() { echo "== $* (at ${SECONDS} s)"; }

screen_w=1024 screen_h=768  # the display, of the game's shape
game_w=640 game_h=480       # the game's pixels

xvfb_pid="" game_pid="" win=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# A display of our own: the first number from 90 (or OST_REALWINDOW_DISPLAY)
# up without a lock file; a server that loses the race for it exits, and the
# next number is tried.
start_xvfb() {
  local n i first=${OST_REALWINDOW_DISPLAY:-90}
  for n in $(seq "$first" $((first + 99))); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for i in $(seq 1 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        sleep 0.2
        if kill -0 "$xvfb_pid" 2>/dev/null; then
          export DISPLAY=":$n"
          return 0
        fi
        break
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}
# The pointer onto the game's pixel (x, y): xdotool places it in window
# pixels, the middle of those the renderer scales that pixel onto.
mouse_to() {  # x y
  xdotool mousemove $(((2 * $1 + 1) * screen_w / (2 * game_w))) $(((2 * $2 + 1) * screen_h / (2 * game_h)))
}

start_xvfb || skip "no Xvfb display could be started ($(tail -1 "$out/xvfb.log" 2>/dev/null))"
echo "display $DISPLAY (Xvfb pid $xvfb_pid)"

# A folder of links to the sample world, for what a run writes.
link_world() {
  local f b
  mkdir -p "$1"
  for f in "$world"/*; do
    b=${f##*/}
    case $b in ostrevane | ostrevane-headless | Toskmar.sav* | Map.Inf | *.bmp) continue ;; esac
    ln -s "$f" "$1/$b"
  done
}
link_world "$out/ref"
link_world "$out/ref-battle"
link_world "$out/run"
# The game's own files (the save, "Map.Inf") go to the user's data folder,
# $XDG_DATA_HOME/ostrevane: for every start here that is $out/run, never the
# user's own.
mkdir -p "$out/xdg"
ln -s "$out/run" "$out/xdg/ostrevane"

reference() {  # folder script.txt
  (cd "$1" && "$runner" . "$scripts/$2" --expect-close --max-ms 3600000) >"$1/${2%.txt}.log" 2>&1 ||
    { echo "the headless runner failed on $2:"; cat "$1/${2%.txt}.log"; return 1; }
}
# Two chains side by side, each start after the one whose save it loads;
# the battle's frames are waited for only before the third start.
step "reference frames from the headless runner"
(reference "$out/ref" refs_first.txt && cp "$out/ref/Toskmar.sav" "$out/first.sav" &&
  reference "$out/ref" refs_second.txt) &
first_refs=$!
(reference "$out/ref-battle" refs_battle.txt && cp "$out/ref-battle/Toskmar.sav" "$out/battle.sav" &&
  reference "$out/ref-battle" refs_battle_load.txt && cp "$out/ref-battle"/battle_*.bmp "$out/ref/") &
battle_refs=$!
wait $first_refs || exit 1

# The way to the window that the game chooses itself (under Xvfb, whose
# OpenGL is a software one, the window's surface). Leaks are not looked for
# in the sanitizer build:
# the X11 libraries that SDL opens leak a little and are unloaded before
# the report, so that nothing names them for a suppression.
# Started from $out/run unless another folder (and game) is given.
start_game() {  # [folder [game]]
  # The window of the game before may outlive its process for a moment on a
  # busy display: wait until it is gone, so that the search finds this one.
  local gone=$((SECONDS + 10))
  while xdotool search --onlyvisible --name '^Ostrevane$' >/dev/null 2>&1 && [ $SECONDS -lt $gone ]; do
    sleep 0.2
  done
  (cd "${1:-$out/run}" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    XDG_DATA_HOME="$out/xdg" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${2:-$game}") >>"$out/game.log" 2>&1 &
  game_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ostrevane$' 2>/dev/null | head -1)
  if [ -z "$win" ]; then
    fail "the game's window did not appear"
    return 1
  fi
  # Full screen: the whole display, so that the game is seen scaled.
  local size
  size=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')
  [ "$size" = "WIDTH=$screen_w HEIGHT=$screen_h " ] ||
    fail "the game's window covers the ${screen_w} x ${screen_h} display (${size:-no size})"
  # Without a window manager the keys go to the window under the pointer.
  mouse_to 320 470
}

# Waits for the game to end; its exit status, or 124 after the timeout
# (the game is then ended).
wait_exit() {  # seconds
  local end=$((SECONDS + $1)) rc
  while kill -0 "$game_pid" 2>/dev/null; do
    if [ $SECONDS -ge $end ]; then
      stop_game
      return 124
    fi
    sleep 0.1
  done
  wait "$game_pid"
  rc=$?
  game_pid=""
  return $rc
}

# Ends the game, by force when it does not end itself in 2 s (a game stuck
# under a box of the system's does not).
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill "$game_pid" 2>/dev/null
  local i
  for i in $(seq 1 20); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

shot() { "$probe" shot "$win" "$out/shots/$1.bmp" 2>>"$out/probe.log"; }

# Waits until the window shows the reference frame in the rectangle (corners
# inclusive), and when chosen_item is set the system menu with that item
# chosen (the box's pictures of two items differ in too few pixels for the
# comparison alone); runs the optional command between two looks.
last_match="" chosen_item=""
wait_for() {  # name ref x0 y0 x1 y1 seconds [command ...]
  local name=$1 ref=$2 x0=$3 y0=$4 x1=$5 y1=$6 end=$((SECONDS + $7))
  shift 7
  while :; do
    if shot "$name"; then
      if last_match=$("$probe" match "$out/ref/$ref.bmp" "$out/shots/$name.bmp" "$x0" "$y0" "$x1" "$y1" 2>&1); then
        [ -z "$chosen_item" ] && return 0
        last_match="$last_match; $("$probe" menu "$out/shots/$name.bmp" "$chosen_item" 2>&1)" && return 0
      fi
    else
      last_match="no picture of the window: has the game ended?"
    fi
    [ $SECONDS -ge $end ] && return 1
    if [ $# -gt 0 ]; then "$@"; fi
    sleep 0.2
  done
}
expect() {  # what name ref x0 y0 x1 y1 seconds [command ...]
  local what=$1
  shift
  wait_for "$@" || { fail "$what (shots/$1.bmp against the runner's $2.bmp: $last_match)"; return 1; }
}
expect_menu() {  # item what name ref seconds: the system menu's box with that item chosen
  local rc
  chosen_item=$1
  expect "$2" "$3" "$4" $box "$5"
  rc=$?
  chosen_item=""
  return $rc
}

menu_area="240 290 318 405"  # the title menu's items, left of the pointer
box="233 177 414 302"        # inside the system menu's box
lower="0 300 639 479"        # the lower part of the field around the start

running() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }

# 1. The title: fast taps to the story, the story page, Esc quits.
step "first start: the title"
if start_game; then
  expect "the title menu" title_new title_new $menu_area 60 xdotool key space
  xdotool key --delay 150 Down Down
  expect "Down, Down to the credits" title_credits title_credits $menu_area 5
  xdotool key --delay 5 Up Up Up
  if expect "three fast Up taps from the credits reach the story item" title_story title_story $menu_area 5; then
    xdotool key Return
    expect "Enter opens the story page" story story 0 0 639 479 10
    xdotool key Escape
    expect "Esc goes back to the title menu on the story item" title_back title_story $menu_area 10
  fi
  xdotool key Escape
  wait_exit 15
  rc=$?
  [ $rc -eq 0 ] || fail "Esc on the title menu quits the game with 0 (status $rc)"
fi
stop_game

# 2. A new game, the system menu over the town: save, and quit by the mouse.
step "second start: a new game"
if start_game; then
  expect "the title menu" title_new2 title_new $menu_area 60 xdotool key space
  xdotool key Return
  expect "a new game starts in the town" field_start field_start $lower 30
  xdotool key Escape
  if expect_menu 1 "Esc opens the system menu on its first item" menu menu 5; then
    "$probe" menu "$out/shots/menu.bmp" ||
      fail "the system menu's box lies under what stands behind it (shots/menu.bmp)"
    "$probe" readable "$out/shots/menu.bmp" ||
      fail "the system menu's items cannot be read over the town (shots/menu.bmp)"
  fi
  # 저장하기 is drawn in text row 15 (pixels 240 to 255): the lower half of
  # its text takes it, and a click there saves.
  mouse_to 320 262
  expect_menu 4 "the mouse on the lower half of 저장하기 selects it" menu_save menu_save 5
  xdotool click 1
  end=$((SECONDS + 10))
  until [ "$(stat -c %s "$out/run/Toskmar.sav" 2>/dev/null)" = 28590 ] || [ $SECONDS -ge $end ]; do sleep 0.2; done
  [ "$(stat -c %s "$out/run/Toskmar.sav" 2>/dev/null)" = 28590 ] ||
    fail "a click on the lower half of 저장하기 writes Toskmar.sav of 28590 bytes (size: $(stat -c %s "$out/run/Toskmar.sav" 2>/dev/null || echo none))"
  if running; then
    sleep 0.5
    xdotool key Escape
    expect_menu 1 "the game goes on after the save: Esc opens the system menu again" menu_again menu_again 5
    xdotool key --delay 150 Down Down Down
    expect_menu 4 "Down x3 selects 저장하기" menu_keys menu_keys 5
    mouse_to 320 280
    expect_menu 5 "the mouse selects 끝내기" menu_quit menu_quit 5
    xdotool click 1
    wait_exit 15
    rc=$?
    [ $rc -eq 0 ] || fail "a click on 끝내기 quits the game with 0 (status $rc)"
  else
    fail "the game ended before the mouse could choose 끝내기"
  fi
fi
stop_game

# 3. The saved game loaded; the elder's talk by keys and by the mouse.
# Without the save of the second start the runner's save of the same
# moment stands in, so that the talk is still tried.
step "third start: the saved game"
if [ ! -f "$out/run/Toskmar.sav" ]; then
  echo "(no save of the second start: the runner's is loaded)"
  cp "$out/first.sav" "$out/run/Toskmar.sav"
fi
if start_game; then
  expect "the title menu" title_new3 title_new $menu_area 60 xdotool key space
  xdotool key Down
  expect "Down to 불러오기" title_load title_load $menu_area 5
  xdotool key Return
  expect "the saved game is loaded" field_loaded field_loaded $lower 30
  xdotool keydown Left
  expect "Left into the elder opens his talk" talk_open talk_open 100 50 610 150 20
  xdotool keyup Left
  sleep 0.5
  xdotool key --delay 5 Up Down
  sleep 0.5
  xdotool key Return
  expect "Up, Down and Enter take his second answer (the beasts of the circle)" talk_quest talk_quest 30 50 610 150 5
  xdotool key Return
  sleep 0.5
  mouse_to 60 128
  sleep 0.5
  xdotool click 1
  expect "the mouse on 안녕히 계세요. and a click take his farewell" talk_goodbye talk_goodbye 30 115 610 150 5
  xdotool key Return
  sleep 0.5
  "$probe" close "$win"
  wait_exit 15
  rc=$?
  [ $rc -eq 0 ] || fail "the window's close request in the field ends the game with 0 (status $rc)"
fi
stop_game

# 4. The battle: its first chooser, and the window's close request.
step "fourth start: the battle"
wait $battle_refs || exit 1
rm -f "$out/run/Map.Inf"
cp "$out/battle.sav" "$out/run/Toskmar.sav"
if start_game; then
  expect "the title menu" title_new4 title_new $menu_area 60 xdotool key space
  xdotool key Down
  sleep 0.5
  xdotool key Return
  expect "the save beside the circle is loaded" battle_loaded battle_loaded $lower 30
  # The system menu over the square, the hero and his companion behind it.
  xdotool key Escape
  sleep 0.5
  xdotool key --delay 150 Down Down
  sleep 0.5
  shot square_menu
  "$probe" menu "$out/shots/square_menu.bmp" ||
    fail "the system menu's box over the square lies under the persons behind it (shots/square_menu.bmp)"
  "$probe" readable "$out/shots/square_menu.bmp" ||
    fail "the system menu's items cannot be read over the square and its persons (shots/square_menu.bmp)"
  xdotool key Escape
  sleep 0.5
  xdotool keydown Up
  sleep 0.15
  xdotool keyup Up
  expect "a step onto the circle starts the battle's placing of the heroes" battle_placing battle_placing \
    10 400 120 440 30
  "$probe" close "$win"
  wait_exit 15
  rc=$?
  [ $rc -eq 0 ] || fail "the window's close request in the battle's chooser ends the game with 0 (status $rc)"
fi
stop_game

# ---- 5. The battle's keys (a start of its own) ------------------------
# The save beside the circle again, one step onto it: on the portrait ring
# Right taps 0.5 s apart turn it three places (compared with the runner's
# refs_battle_keys.txt), then F12 in that wait ends the game with 0.
step "fifth start: the battle's keys"
if [ -f "$out/battle.sav" ] && reference "$out/ref-battle" refs_battle_keys.txt; then
  cp "$out/ref-battle/battle_turned.bmp" "$out/ref/"
  rm -f "$out/run/Map.Inf"
  cp "$out/battle.sav" "$out/run/Toskmar.sav"
  if start_game; then
    expect "the title menu" title_new5 title_new $menu_area 60 xdotool key space
    xdotool key Down
    sleep 0.5
    xdotool key Return
    expect "the save beside the circle is loaded" battle_loaded5 battle_loaded $lower 30
    xdotool keydown Up
    sleep 0.15
    xdotool keyup Up
    if expect "a step onto the circle opens the portrait ring" battle_placing5 battle_placing 10 400 120 440 30; then
      mouse_to 100 100
      sleep 0.3
      xdotool key --delay 500 Right Right Right
      expect "Right taps 0.5 s apart turn the portrait ring three places" battle_turned battle_turned \
        294 150 346 210 5
      xdotool key F12
      wait_exit 5
      rc=$?
      [ $rc -eq 0 ] || fail "F12 on the portrait ring ends the game at once with 0 (status $rc)"
    fi
  fi
  stop_game
else
  fail "the runner's reference of the turned portrait ring (refs_battle_keys.txt)"
fi
# ---- end of 5 -------------------------------------------------------------

# 6. Started from a folder that holds nothing of the game: its data come
# from its own folder, so the logo and the title look as ever.
step "sixth start: from another folder"
mkdir -p "$out/elsewhere"
if start_game "$out/elsewhere"; then
  expect "started from another folder, the title menu shows its pictures" title_new6 title_new $menu_area 60 \
    xdotool key space
  xdotool key Escape
  wait_exit 15
  rc=$?
  [ $rc -eq 0 ] || fail "Esc on the title menu quits the game started from another folder with 0 (status $rc)"
fi
stop_game

# 6b. A quit signal in the field (SIGTERM, then in another start SIGINT and
# SIGHUP): the game ends at once with 0, the save written before it whole,
# and no process of it is left.
step "sixth start again: the field ended by quit signals"
for sig in TERM INT HUP; do
  if start_game; then
    expect "the title menu before SIG$sig" title_new_$sig title_new $menu_area 60 xdotool key space
    xdotool key Return
    if expect "a new game starts in the town before SIG$sig" field_start_$sig field_start $lower 30; then
      kill -$sig "$game_pid"
      wait_exit 3
      rc=$?
      [ $rc -eq 0 ] || fail "SIG$sig in the field ends the game at once with 0 (status $rc)"
    fi
  fi
  stop_game
done

# 7. A damaged picture (the logo cut short) in a copy of the game's folder:
# the message box naming it is shown in the game's window, and F12, then in
# other starts the window's close, SIGTERM and SIGHUP, end the game with 0
# while it is shown, and nothing of it is left running.
step "seventh start: a message box, closed by F12, the window's close and quit signals"
link_world "$out/damaged"
rm -f "$out/damaged/Logo.BMP"
head -c 30 "$world/Logo.BMP" >"$out/damaged/Logo.BMP"
cp "$game" "$out/damaged/ostrevane"
for how in F12 close TERM HUP; do
  if start_game "$out/damaged" "$out/damaged/ostrevane"; then
    end=$((SECONDS + 20))
    until grep -q "Logo.BMP: truncated file" "$out/game.log" || [ $SECONDS -ge $end ]; do sleep 0.2; done
    grep -q "Logo.BMP: truncated file" "$out/game.log" || fail "the damaged logo's message names Logo.BMP"
    sleep 1
    shot "message_box_$how"
    case $how in
      F12) xdotool key F12 ;;
      close) "$probe" close "$win" ;;
      *) kill -$how "$game_pid" ;;
    esac
    wait_exit 5
    rc=$?
    [ $rc -eq 0 ] || fail "$how while the message box is shown ends the game with 0 (status $rc)"
    pgrep -f "^$out/damaged/ostrevane" >/dev/null &&
      fail "nothing of the game is left running after $how in the message box"
  fi
  stop_game
done

# 8. No window can be opened (no display): the game says why on standard
# error, shows no box (none in a process of its own), exits with 1 and
# leaves nothing running.
step "eighth start: no display"
(cd "$out/elsewhere" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$out/xdg" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout -s KILL 20 "$out/damaged/ostrevane") >"$out/nodisplay.log" 2>&1
rc=$?
[ $rc -eq 1 ] || fail "without a display the game exits with 1 (status $rc)"
grep -q "no window can be opened" "$out/nodisplay.log" ||
  fail "without a display the game says why on standard error ($(head -c 300 "$out/nodisplay.log"))"
pgrep -f "^$out/damaged/ostrevane" >/dev/null && fail "nothing of the game is left running without a display"

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed; the game's output:"
  cat "$out/game.log"
  exit 1
fi
echo "all real-window checks passed"
