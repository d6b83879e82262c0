#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs every test.
# Window tests need a display: where there is none, a virtual X server (Xvfb, which
# install-deps.sh installs) runs for the tests. Either way they are required to run, and
# one that would skip fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The suite's web test builds the game for the browser and plays it in chromium.
scripts/install-web-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR
scripts/build.sh "$@"

if [ -z "${DISPLAY:-}" ]; then
  display_file="$(mktemp)"
  # -displayfd picks a free display number and writes it once the server is ready.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "Xvfb did not start: the window tests cannot run" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$display_file")"
  echo "Window tests run on the virtual display $DISPLAY"
fi
export KESTRO_WINDOW_TESTS=required
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
