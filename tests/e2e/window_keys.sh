#!/usr/bin/env bash
# Plays the real window under a virtual X server with keys sent through the X
# test extension: Return on the title, then Return until the opening's first
# page has taken a press through the focus. Usage: window_keys.sh ZEMO WORKDIR
# Exit 0 when it did, 1 when it did not, 77 when no X server or xdotool is here.
set -u
zemo=$1
work=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
mkdir -p "$work"
: >"$work/display"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || exit 77
export DISPLAY=":$(head -n1 "$work/display")"
SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" \
  "$zemo" --no-promo --mute --verbose --data-dir "$work/data" >"$work/out" 2>"$work/err" &
game=$!
# A sanitized build on a busy machine can take a while to open its window.
for _ in $(seq 300); do
  xdotool search --name '^zemo$' >/dev/null 2>&1 && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
window=$(xdotool search --name '^zemo$' | head -n1)
[ -n "$window" ] || { echo "no window on $DISPLAY"; cat "$work/err"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
# The title takes a press once it has been up a moment; press until the
# opening has taken one as well.
for _ in $(seq 60); do
  xdotool key Return
  sleep 0.5
  if grep -q "focus: press on op " "$work/err"; then
    grep "focus: press on" "$work/err"
    exit 0
  fi
done
echo "the opening never took a key press"
cat "$work/err"
exit 1
