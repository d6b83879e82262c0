#!/usr/bin/env bash
# Installs the Debian packages the web build and its browser test need, only those missing:
# emscripten (with node-acorn, its JavaScript parser), the header-only number conversions
# libc++ 13 lacks, dpkg-dev for apt-get source, sox (the sounds packed as Ogg Vorbis) and
# chromium for the test.
set -euo pipefail

PACKAGES=(emscripten node-acorn binaryen libfast-float-dev libfmt-dev dpkg-dev chromium sox
  libsox-fmt-base
  python3)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm comes with Debian's nodejs packaging as its own package, unless a node install
# already carries it.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
