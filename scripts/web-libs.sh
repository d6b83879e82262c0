#!/usr/bin/env bash
# Builds the libraries the game links, for the web, from Debian's source packages, into
# a prefix that build-web/prefix points to. A library already in the prefix is kept, so a
# second run costs nothing. The prefix lives in the user's cache folder, named by this
# script's own hash, so that every clone on the machine (CI's fresh ones too) shares it and
# a change to this script builds a new one; $WEB_PREFIX names another folder.
#
#   SDL2, SDL2_image (its own stb_image decoder and miniz writer: no libpng or zlib),
#   FreeType and SDL2_ttf (no HarfBuzz), Box2D, pugixml, libogg and libvorbis.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
if [ -z "${WEB_PREFIX:-}" ]; then
  stamp="$(sha256sum "$ROOT/scripts/web-libs.sh" | cut -c1-12)"
  WEB_PREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/kestro/web-prefix-$stamp"
fi
PREFIX="$WEB_PREFIX"
SOURCES="$ROOT/build-web/sources"
JOBS="${JOBS:-$(nproc)}"
mkdir -p "$PREFIX" "$SOURCES"
if [ "$PREFIX" != "$ROOT/build-web/prefix" ]; then ln -sfn "$PREFIX" "$ROOT/build-web/prefix"; fi

# Debian's emscripten finds its JavaScript parser through node-acorn's module folder.
NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/.."
export NODE_PATH

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# apt-get source needs a deb-src line; one is added for the same archive and suites as the
# machine's own binary lines when none is there.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local from=/etc/apt/sources.list.d/debian.sources
  local to=/etc/apt/sources.list.d/kestro-deb-src.sources
  if [ -f "$from" ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' "$from" | $SUDO tee "$to" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/kestro-deb-src.list >/dev/null
  else
    echo "No Debian archive in /etc/apt: cannot add a deb-src line for apt-get source" >&2
    exit 1
  fi
  $SUDO apt-get update -qq
}

# fetch <source package> <folder it unpacks to>: the Debian source, unpacked once.
fetch() {
  local package="$1" folder="$2"
  if [ -d "$SOURCES/$folder" ]; then return; fi
  ensure_deb_src
  (cd "$SOURCES" && apt-get source -qq --download-only "$package" >/dev/null 2>&1) || {
    echo "apt-get source $package failed: is a deb-src line for Debian 12 configured?" >&2
    exit 1
  }
  local orig
  orig="$(ls "$SOURCES"/"${package}"_*.orig.tar.* | grep -v -- '-ft2\|\.asc$' | head -1)"
  tar -xf "$orig" -C "$SOURCES"
  if [ ! -d "$SOURCES/$folder" ]; then
    echo "apt-get source $package did not unpack to $folder" >&2
    exit 1
  fi
}

# Libraries named on the command line are the only ones built (all when none is named).
ONLY=" $* "
wanted() { [ "$ONLY" = "  " ] || [[ "$ONLY" == *" $1 "* ]]; }

# build <name> <marker in the prefix> <source folder> [cmake options...]
build() {
  local name="$1" marker="$2" folder="$3"
  shift 3
  if [ -e "$PREFIX/$marker" ] || ! wanted "$name"; then return; fi
  echo "web-libs: building $name"
  local dir="$ROOT/build-web/libs/$name"
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  emcmake cmake -S "$SOURCES/$folder" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$dir.log" 2>&1 || {
    echo "web-libs: configuring $name failed; see $dir.log" >&2
    exit 1
  }
  cmake --build "$dir" -j "$JOBS" >>"$dir.log" 2>&1 && cmake --install "$dir" >>"$dir.log" 2>&1 || {
    echo "web-libs: building $name failed; see $dir.log" >&2
    exit 1
  }
}

fetch libsdl2 SDL2-2.26.5
build SDL2 lib/libSDL2.a SDL2-2.26.5 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

fetch libsdl2-image SDL2_image-2.6.3
build SDL2_image lib/libSDL2_image.a SDL2_image-2.6.3 -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_QOI=OFF

fetch freetype freetype-2.12.1
build freetype lib/libfreetype.a freetype-2.12.1 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

fetch libsdl2-ttf SDL2_ttf-2.20.1
build SDL2_ttf lib/libSDL2_ttf.a SDL2_ttf-2.20.1 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF

fetch box2d box2d-2.4.1
build box2d lib/libbox2d.a box2d-2.4.1 -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

fetch pugixml pugixml-1.13
build pugixml lib/libpugixml.a pugixml-1.13 -DPUGIXML_BUILD_TESTS=OFF

fetch libogg libogg-1.3.5
# CMake cannot read type sizes out of emscripten's output: libogg is told them (wasm32).
build ogg lib/libogg.a libogg-1.3.5 -DINSTALL_DOCS=OFF \
  -DHAVE_INT16_SIZE=1 -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=1 -DUINT16_SIZE=2 \
  -DHAVE_INT32_SIZE=1 -DINT32_SIZE=4 -DHAVE_UINT32_SIZE=1 -DUINT32_SIZE=4 \
  -DHAVE_INT64_SIZE=1 -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=1 -DSHORT_SIZE=2 -DHAVE_INT_SIZE=1 \
  -DINT_SIZE=4 -DHAVE_LONG_SIZE=1 -DLONG_SIZE=4 -DHAVE_LONG_LONG_SIZE=1 -DLONG_LONG_SIZE=8

fetch libvorbis libvorbis-1.3.7
build vorbis lib/libvorbisfile.a libvorbis-1.3.7

# Header-only libraries come from Debian's binary packages, seen in the prefix alone (the
# web compiler must not see the rest of /usr/include).
mkdir -p "$PREFIX/include"
for header in nlohmann CLI fast_float fmt; do
  if [ ! -e "/usr/include/$header" ]; then
    echo "web-libs: /usr/include/$header is missing: run scripts/install-deps.sh" >&2
    exit 1
  fi
  ln -sfn "/usr/include/$header" "$PREFIX/include/$header"
done
