#!/usr/bin/env bash
# headless-screenshot.sh EXECUTABLE OUTPUT.png [SECONDS]: runs the executable on a private
# Xvfb display, waits (at most SECONDS) until its main window has painted, saves a screenshot
# of that window, and stops both.
set -euo pipefail
exe=$1
out=$2
wait_seconds=${3:-60}

display_number=$(( 90 + RANDOM % 100 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$(( display_number + 1 )); done
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
profile=$(mktemp -d)
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$profile"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

DISPLAY=":$display_number" XDG_DATA_HOME="$profile/data" XDG_CACHE_HOME="$profile/cache" \
  XDG_CONFIG_HOME="$profile/config" "$exe" &
app=$!
# The main window logs "app-painted" once its first frames are on screen.
log="$profile/config/kelvarin/connection.log"
deadline=$(( SECONDS + wait_seconds ))
until grep -q ' event=app-painted ' "$log" 2>/dev/null; do
  if ! kill -0 "$app" 2>/dev/null; then
    echo "Kelvarin exited before the screenshot was taken" >&2
    exit 1
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "Kelvarin's main window did not paint within $wait_seconds s" >&2
    exit 1
  fi
  sleep 0.2
done
# The window's own rectangle: the largest top-level window titled Kelvarin.
geometry=$(DISPLAY=":$display_number" xwininfo -root -tree 2>/dev/null |
  awk '/"Kelvarin":/ { for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$/) {
         split($i, p, /[x+]/); if (p[1] * p[2] > best) { best = p[1] * p[2]; g = $i } } }
       END { if (g) print g }')
if [ -n "$geometry" ]; then
  DISPLAY=":$display_number" import -window root -crop "$geometry" +repage "$out"
else
  DISPLAY=":$display_number" import -window root "$out"
fi
