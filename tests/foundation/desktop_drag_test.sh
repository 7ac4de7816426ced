#!/usr/bin/env bash
# A skinned window dragged by its background with the real pointer on a
# real desktop, judged by where the screen shows it: it moves by the drag,
# a click moves nothing and reaches the window, and a press the window
# handles only after its button was let go (the program was stopped
# meanwhile) never leaves it following the pointer with no button held.
#   desktop_drag_test.sh DRAG_PROBE openbox|weston|xwayland
# (xwayland: an X client of weston, which moves it as its window manager)
set -uo pipefail
probe=$(realpath "$1")
desktop=$2
source "$(dirname "$0")/../x_desktop.sh"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
case "$desktop" in
  openbox) start_desktop; platform=xcb; app_display=$DISPLAY ;;
  weston) start_weston; platform=wayland; app_display=$DISPLAY ;;
  xwayland) start_weston xwayland; platform=xcb; app_display=$xwayland_display ;;
  *) fail "no desktop $desktop" ;;
esac

locate() { "$probe" locate; }
shown() { [ "$(locate)" != none ]; }
clicks() { grep -c '^click$' "$work/probe.log"; }
clicks_are() { [ "$(clicks)" -eq "$1" ]; }
located_at() { [ "$(locate)" = "$1" ]; }

# The pointer moves in steps, as a hand moves it.
sweep() { # dx dy
  local i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove_relative -- $(($1 / 10)) $(($2 / 10))
    sleep 0.02
  done
}

# Aims at the middle of the window as the screen shows it; sets `box` and
# the drag's way `dx dy`, towards the middle of the screen so the window
# stays whole on it.
aim() {
  local left top width height
  box=$(locate)
  read -r left top width height <<<"$box"
  [ -n "$height" ] || fail "the window is not on the screen"
  x=$((left + width / 2))
  y=$((top + height / 2))
  dx=$((x < 640 ? 150 : -150))
  dy=$((y < 400 ? 90 : -90))
  xdotool mousemove "$x" "$y"
  sleep 0.2
}

moved_box() { # box dx dy
  local left top width height
  read -r left top width height <<<"$1"
  echo "$((left + $2)) $((top + $3)) $width $height"
}

# Says where the window stands after a move that must leave it in place;
# there is nothing to wait for, so the move is given time to show.
stays() { # box what
  sleep 0.5
  [ "$(locate)" = "$1" ] || fail "$2: the window moved from ($1) to ($(locate))"
}

# Weston follows the X pointer by its moves: from a corner it is where X has it.
xdotool mousemove 0 0
sleep 0.2

DISPLAY=$app_display QT_QPA_PLATFORM=$platform "$probe" window >"$work/probe.log" 2>>"$work/probe-errors.log" &
app=$!
pids+=($app)
wait_for 30 shown || fail "the window did not show on $desktop"
sleep 0.5

# A click moves nothing and reaches the window.
aim
xdotool click 1
wait_for 5 clicks_are 1 || fail "the click did not reach the window"
stays "$box" "a click"

# A drag by the background moves the window by the drag, on the screen.
aim
xdotool mousedown 1
sleep 0.1
sweep "$dx" "$dy"
xdotool mouseup 1
want=$(moved_box "$box" "$dx" "$dy")
wait_for 5 located_at "$want" || fail "dragged by ($dx, $dy) from ($box): at ($(locate)), not ($want)"
sweep 100 -60
stays "$want" "the pointer moved after the drag"
clicks_are 1 || fail "the release that ended the drag reached the window as a click"

# A quick click, pressed and let go while the program was stopped; then the
# pointer moves with no button held.
aim
kill -STOP "$app"
xdotool click 1
kill -CONT "$app"
wait_for 5 clicks_are 2 || fail "the late click did not reach the window"
sweep "$dx" "$dy"
stays "$box" "a click handled after its release"

# A drag begun and ended while the program was stopped: its press and move
# are handled only once the button is up.
aim
kill -STOP "$app"
xdotool mousedown 1
sweep 40 30
xdotool mouseup 1
kill -CONT "$app"
wait_for 5 clicks_are 3 || fail "the late release did not reach the window"
sweep "$dx" "$dy"
stays "$box" "a drag handled after its release"
echo "PASS on $desktop"
