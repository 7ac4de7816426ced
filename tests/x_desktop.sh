# A real X display (Xvfb) with a window manager (openbox), or a Wayland
# compositor (weston) shown in one, for a test script to run windows on, as
# the program runs for its users. Sourced; sets `work` (a fresh folder,
# removed at exit, where each tool's log lies) and `pids` (what the exit
# stops), and gives `fail`, `wait_for`, `start_desktop` and `start_weston`.

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Says what failed, with every log the run wrote, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Polls a command until it succeeds, up to a number of seconds.
wait_for() {
  local tries=$(($1 * 10)); shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb on a free display and openbox on it; exports DISPLAY. Xvfb
# runs with -noreset: by default an X server resets when its last client
# leaves, and drops any client still in the middle of connecting, so a
# window manager starting just as the readiness probe disconnects can be
# turned away. Should openbox still fail to take the screen, the whole
# desktop is started again on a new display, a few times, before the test
# fails: the display is the test's stage, not what it tests.
start_desktop() {
  local attempt
  for attempt in 1 2 3; do
    try_desktop "$attempt" && return 0
  done
  fail "openbox did not start"
}

# Openbox has taken the screen: the root names its check window.
wm_holds_screen() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
# The window manager has either taken the screen or ended.
wm_settled() { wm_holds_screen || ! kill -0 "$1" 2>/dev/null; }

# Starts Xvfb on a free display and exports DISPLAY; sets xvfb_pid.
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp \
    3>"$work/display" 2>>"$work/xvfb.log" &
  xvfb_pid=$!
  pids+=($xvfb_pid)
  wait_for 30 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 30 xwininfo -root || fail "no display $DISPLAY"
}

# One attempt: Xvfb, then openbox; succeeds once openbox manages the screen.
try_desktop() { # attempt
  local wm_pid
  start_display
  echo "attempt $1 on display $DISPLAY" >>"$work/openbox.log"
  openbox >>"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  # Done as soon as openbox holds the screen; given up at once if it ended.
  wait_for 30 wm_settled "$wm_pid"
  wm_holds_screen && return 0
  kill -0 "$xvfb_pid" 2>/dev/null || echo "Xvfb on $DISPLAY had ended" >>"$work/openbox.log"
  kill "$wm_pid" "$xvfb_pid" 2>/dev/null
  wait "$wm_pid" "$xvfb_pid" 2>/dev/null
  return 1
}

# Starts a Wayland desktop: weston with its desktop shell, shown in a window
# of a fresh Xvfb, whose pointer it takes; exports WAYLAND_DISPLAY and the
# XDG_RUNTIME_DIR that holds its socket. Weston follows the X pointer by
# its moves, so a test sweeps the pointer to a corner before it aims. With
# "xwayland" weston serves X clients too, on the display it names in
# `xwayland_display`.
start_weston() { # [xwayland]
  local options=()
  [ "${1:-}" = xwayland ] && options+=(--xwayland)
  start_display
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY=wayland-test
  weston --backend=x11-backend.so --no-config --use-pixman --idle-time=0 "${options[@]}" \
    --width=1280 --height=800 --socket="$WAYLAND_DISPLAY" >>"$work/weston.log" 2>&1 &
  pids+=($!)
  wait_for 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
  wait_for 30 weston_shown || fail "weston shows no output on $DISPLAY"
  if [ "${1:-}" = xwayland ]; then
    wait_for 30 grep -q "xserver listening on display" "$work/weston.log" || fail "weston serves no X display"
    xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
  fi
}

# Weston's output window is on the X screen.
weston_shown() { xwininfo -root -children | grep -q "Weston Compositor"; }
