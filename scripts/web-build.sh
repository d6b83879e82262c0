#!/usr/bin/env bash
# Builds the web version of the game into build-web/game/site (the libraries must be in
# build-web/prefix: scripts/web-libs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its JavaScript parser through node-acorn's module folder.
NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/.."
export NODE_PATH
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f build-web/game/build.ninja ]; then
  # Batches of eight files a compiler run, as the native scripts build.
  emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_UNITY_BUILD=ON \
    "${launcher[@]}" >/dev/null
fi
cmake --build build-web/game --target kestro_site -j "${JOBS:-$(nproc)}"
