#!/usr/bin/env bash
# Installs, builds the test build and runs every test: native unit tests, the web UI's tests
# and the end-to-end tests of the real executable under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Ninja for a new build folder; one configured before keeps the generator it was made with.
generator=(-G Ninja)
[ -f build-test/CMakeCache.txt ] && generator=()
cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARIN_TEST_BUILD=ON -DKELVARIN_BUILD_TESTS=ON
cmake --build build-test

# A private display for the windows of the end-to-end tests.
display_number=$(( 100 + RANDOM % 100 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$(( display_number + 1 )); done
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY

ctest --test-dir build-test --output-on-failure --timeout 300 -j "$(nproc)"
