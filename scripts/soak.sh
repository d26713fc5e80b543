#!/usr/bin/env bash
# Soak run of the real game: N minutes (default 30) of random clicks, drags
# and keys at the highest speed, visiting every scene in turn, under its own
# X server. Reports crashes, sanitizer reports, resident memory (VmRSS) each
# minute and the time spent in each scene; fails when one of the four
# playable scenes was never reached. Not part of the default test run.
# Usage: scripts/soak.sh [minutes] [build-dir]   (build-dir defaults to
# build-asan when it holds the game, else build)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
minutes="${1:-30}"
build="${2:-}"
if [ -z "$build" ]; then
  if [ -x build-asan/bin/KiteGame ]; then build=build-asan; else build=build; fi
fi
game="$root/$build/bin/KiteGame"
[ -x "$game" ] || { echo "soak: no game at $game" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "soak: xdotool missing" >&2; exit 2; }

work=$(mktemp -d /tmp/kite_soak.XXXXXX)
ln -s "$root/KiteGame/Assets" "$work/Assets"
echo "KiteGame 1600 900" > "$work/Configuration.txt"

# An X server of our own, so nothing else moves the pointer.
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x900x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r display <&3
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The ODR check stays on here as in scripts/test.sh: the game links the
# engine's shared library once.
# The sanitizer's tracking of dynamically loaded thread-local blocks stays
# off: the software GL driver's threads keep such blocks, and the leak check
# at exit crashed reading them ("Tracer caught signal 11") in a program that
# had passed. Our own code has no such blocks to scan.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=2:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No session bus to launch: SDL's video start would fork a helper for one,
# which the sanitizer's allocator does not survive while other threads run
# (see scripts/test.sh).
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/kite-test-bus}"

pid=0
starts=0
crashes=0
start_game() {
  starts=$((starts + 1))
  (cd "$work" && exec "$game" >>"$work/stdout.txt" 2>>"$work/stderr.$starts.txt") &
  pid=$!
  sleep 20
  # A new run has every level locked again.
  unlocked=0
}

# Where things are, from the scene files: a pixel is (x + 800, 450 - y).
pos() { # scene object -> "px py"
  local id
  id=$(grep -o "name=\"$2\" objectId=\"[0-9]*\"" "KiteGame/Assets/Scenes/$1.xml" | head -1 | grep -o '[0-9]*"$' | tr -d '"')
  [ -n "$id" ] || { echo "800 450"; return; }
  tr -d ' \n' < "KiteGame/Assets/Scenes/$1/$id.xml" | grep -o '<translation><x>[^<]*</x><y>[^<]*</y>' | head -1 |
    sed 's/<[^>]*>/ /g' | awk '{ printf "%d %d\n", $1 + 800, 450 - $2 }'
}
read -r speed_x speed_y < <(pos Level1 Speed4Button)
read -r menu_x menu_y < <(pos Level1 MenuReturnButton)
read -r play_x play_y < <(pos MainMenu PlayButton)
read -r back_x back_y < <(pos Credits BackButton)
levels=()
for n in 1 2 3; do levels+=("$(pos MainMenu Level${n}Button)"); done

hover() { xdotool mousemove "$1" "$2"; sleep 0.08; xdotool click 5; sleep 0.08; xdotool mousemove $(($1 + 1)) $(($2 + 1)); sleep 0.15; }
press() { hover "$1" "$2"; xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; }
drag() {
  hover "$1" "$2"; xdotool mousedown 1; sleep 0.4
  for i in 1 2 3 4 5 6; do xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6)); sleep 0.08; done
  sleep 0.2; xdotool mouseup 1
}
keys=(Escape space Return 1 2 3 Up Down Left Right a s d w Tab BackSpace)

# A key held for a few frames: a tap shorter than a frame can fall between
# two samples of the keyboard.
hold() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; sleep 0.2; }

# The scene shown now, from the game's own "Scene loaded:" lines.
scene_now() { grep -a -o 'Scene loaded: .*' "$work/stdout.txt" 2>/dev/null | tail -1 | cut -d' ' -f3-; }

# Every few minutes the player goes back to the menu and opens the next
# scene in turn: the tutorial, then each level. The digit keys that unlock
# the levels work only inside a level, so they are pressed in the tutorial
# (the flags last as long as the game runs; a restarted game needs them again).
next_scene=0
unlocked=0
# Back to the main menu from wherever the random play has left the game: a
# level's pause menu, the credits, or the menu itself (where the pause
# menu's button would be the credits button). Tried twice.
to_menu() {
  local try
  for try in 1 2; do
    case "$(scene_now)" in
      MainMenu) return ;;
      Credits) press "$back_x" "$back_y" ;;
      Splash1) ;;
      *) hold Escape; sleep 1; press "$menu_x" "$menu_y" ;;
    esac
    sleep 8
  done
}
# A menu button pressed until the menu is left (the first click on a
# window can be taken for focusing it).
leave_menu() {
  local try
  for try in 1 2 3; do
    press "$1" "$2"; sleep 8
    [ "$(scene_now)" = MainMenu ] || return
  done
}
visit_next() {
  to_menu
  if [ "$unlocked" -eq 0 ] || [ "$next_scene" -eq 0 ]; then
    leave_menu "$play_x" "$play_y"
    hold 1; hold 2; hold 3
    unlocked=1
    [ "$next_scene" -eq 0 ] || to_menu
  fi
  if [ "$next_scene" -ne 0 ]; then
    read -r lx ly <<<"${levels[$((next_scene - 1))]}"; leave_menu "$lx" "$ly"
  fi
  echo "minute $1: opening scene $next_scene (0 = tutorial), now in \"$(scene_now)\""
  next_scene=$(((next_scene + 1) % 4))
  sleep 2
  press "$speed_x" "$speed_y"
}

# Seconds spent in each scene, counted as the loop goes.
declare -A seconds_in
last_tick=$(date +%s)
count_time() {
  local now scene
  now=$(date +%s); scene=$(scene_now)
  seconds_in["${scene:-(loading)}"]=$(( ${seconds_in["${scene:-(loading)}"]:-0} + now - last_tick ))
  last_tick=$now
}

# Each of the four playable scenes gets its turn, at least once in ten minutes.
every=$((minutes >= 10 ? minutes / 5 : 1))
echo "soak: $minutes min of $game on $DISPLAY, output in $work"
start_game
end=$(($(date +%s) + minutes * 60))
minute=0
next_sample=$(date +%s)
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    if [ "$status" -ne 0 ]; then
      crashes=$((crashes + 1)); echo "minute $minute: the game ended with status $status (crash)"
    else
      echo "minute $minute: the game quit normally (a Quit button was pressed)"
    fi
    start_game
    continue
  fi
  now=$(date +%s)
  count_time
  if [ "$now" -ge "$next_sample" ]; then
    rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    echo "minute $minute: VmRSS ${rss:-?} kB"
    if [ $((minute % every)) -eq 0 ]; then visit_next "$minute"; fi
    minute=$((minute + 1)); next_sample=$((next_sample + 60))
  fi
  case $((RANDOM % 10)) in
    0 | 1 | 2 | 3 | 4) press $((RANDOM % 1600)) $((RANDOM % 900)) ;;
    5 | 6) drag $((RANDOM % 1600)) $((RANDOM % 900)) $((RANDOM % 1600)) $((RANDOM % 900)) ;;
    7) hold "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
    8) press "$speed_x" "$speed_y" ;;
    9) sleep 0.5 ;;
  esac
done

if kill -0 "$pid" 2>/dev/null; then
  # SDL turns TERM into a quit event: a normal exit with the leak check. (A
  # background job of a script ignores INT, so INT would not reach it.)
  kill -TERM "$pid"
  sleep 10
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  wait "$pid" 2>/dev/null
fi
kill "$xvfb" 2>/dev/null

count_time
echo "soak: time in each scene (seconds):"
for scene in "${!seconds_in[@]}"; do printf '  %-16s %6d\n' "$scene" "${seconds_in[$scene]}"; done | sort
missing=0
for scene in TutorialLevel Level1 Level2 Level3; do
  if [ "${seconds_in[$scene]:-0}" -eq 0 ]; then echo "soak: scene $scene was never played"; missing=1; fi
done

reports=$(cat "$work"/stderr.*.txt | grep -c -E "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:")
echo "soak: $minutes min, $starts start(s), $crashes crash(es), $reports sanitizer report line(s)"
[ "$reports" -eq 0 ] || grep -h -A12 -E "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$work"/stderr.*.txt | head -60
[ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$missing" -eq 0 ]
