#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The suite's web test builds the game for the browser and plays it in chromium.
scripts/install-web-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
export BUILD_DIR
scripts/build.sh "$@"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
