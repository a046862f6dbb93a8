#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, skipping
# what is already there. Runs apt-get through sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev
  libcairo2-dev libvorbis-dev libogg-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fontconfig fonts-ipafont-gothic
  sox libsox-fmt-all
  libcurl4-openssl-dev libcpp-httplib-dev liblitehtml-dev libgumbo-dev
  desktop-file-utils appstream lintian
)

# `setup.sh fuzz`: what `make fuzz` needs instead: clang 16 (Debian's default clang 14
# cannot compile std::source_location) and its fuzzer runtime.
if [ "${1:-}" = fuzz ]; then
  PACKAGES=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
