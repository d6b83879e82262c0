#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs the game.
# Arguments go to the game: scripts/run.sh --scene Demo
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/game/kestro "$@"
