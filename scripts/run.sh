#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs the game.
# Arguments go to the game: scripts/run.sh --scene Demo
set -euo pipefail
cd "$(dirname "$0")/.."
headless=0
for arg in "$@"; do
  if [ "$arg" = "--headless" ] || [ "$arg" = "--help" ] || [ "$arg" = "-h" ]; then headless=1; fi
done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): run headless with" \
    "scripts/run.sh --headless --seconds 10, or in a virtual display with xvfb-run scripts/run.sh" >&2
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh
exec build/game/kestro "$@"
