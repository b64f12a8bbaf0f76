#!/usr/bin/env bash
# Installs, builds and opens Kelvarin. With --headless (or when there is no display, after
# saying so) it runs under Xvfb and saves a screenshot of the main window.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

headless=0
for arg in "$@"; do
  case "$arg" in
    --headless) headless=1 ;;
    *) echo "usage: scripts/run.sh [--headless]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
# Ninja for a new build folder; one configured before keeps the generator it was made with.
generator=(-G Ninja)
[ -f build/CMakeCache.txt ] && generator=()
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_BUILD_TESTS=OFF
cmake --build build

if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display available (neither DISPLAY nor WAYLAND_DISPLAY is set)."
  echo "Kelvarin needs a desktop session to show its windows; starting it headless under Xvfb instead."
  headless=1
fi

if [ "$headless" -eq 0 ]; then
  exec build/Kelvarin
fi

shots="$root/build/screenshots"
mkdir -p "$shots"
scripts/headless-screenshot.sh build/Kelvarin "$shots/main-window.png"
echo "Screenshot of the main window: $shots/main-window.png"
