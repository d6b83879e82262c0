#!/usr/bin/env bash
# Installs the Debian packages Kestro builds and runs with, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format clang-tidy
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libpugixml-dev
  nlohmann-json3-dev libcurl4-openssl-dev libicu-dev libspdlog-dev libcli11-dev
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libvorbis-dev
  xvfb xauth python3 libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
