#!/usr/bin/env bash
# Configures and builds Kestro into build/ (or the folder given as $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# A fresh build compiles in batches (KESTRO_UNITY_BUILD, a third of the CPU time); pass
# -DKESTRO_UNITY_BUILD=OFF for a build dir meant for many small rebuilds. ccache, where it is
# installed, makes a rebuild of unchanged sources nearly free.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
  -DKESTRO_UNITY_BUILD=ON "${launcher[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR"
