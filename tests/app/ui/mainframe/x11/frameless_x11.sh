#!/bin/sh
# Runs the frameless window probe (argument 1) on its own X server with the openbox window
# manager. Exits with 77 (reported as skipped) when Xvfb, openbox or xdotool is missing.
set -u
probe="$1"
for tool in Xvfb openbox xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Wait (up to 20 s) until the command succeeds.
wait_for() {
  n=0
  while ! "$@"; do
    n=$((n + 1))
    [ "$n" -ge 200 ] && return 1
    sleep 0.1
  done
}

# The server picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for test -s "$work/display"; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
if ! wait_for test -e "$work/wm-ready"; then
  echo "openbox did not start:"; cat "$work/openbox.log"; exit 1
fi

# The probe draws no OpenGL. Without this the xcb plug-in loads Mesa's software driver to
# query GLX, and the driver, unloaded at exit, leaves a block the leak check reports.
QT_XCB_GL_INTEGRATION=none "$probe"
