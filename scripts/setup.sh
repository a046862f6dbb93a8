#!/usr/bin/env bash
# Installs the Debian packages a build needs, skipping what is already there.
# Runs apt-get through sudo when not root.
#
#   setup.sh        what building and playing the game needs (make build, run)
#   setup.sh dev    that and what the tests, benchmarks and packaging add
#                   (make test, bench, package, deb)
#   setup.sh fuzz   what make fuzz needs besides
set -euo pipefail

# Building and playing: the compiler, the libraries, the fonts, what opens
# the browser links, and the catalogue tools that compile the texts.
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
  libcairo2-dev libvorbis-dev libogg-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev liblitehtml-dev libgumbo-dev
  fontconfig fonts-ipafont-gothic xdg-utils gettext
)

# The tests and benchmarks, the formatter, the desktop files' validators, a
# display server for the window's checks (with the core fonts SDL's message
# box draws with), the other engine the busiest frame is set against, and
# the Debian package's tools.
DEV_PACKAGES=(
  clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev love
  desktop-file-utils appstream lintian
  xvfb xfonts-base x11-utils xdotool
  debhelper dpkg-dev
)

case "${1:-}" in
  "") PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  dev) PACKAGES=("${PLAY_PACKAGES[@]}" "${DEV_PACKAGES[@]}") ;;
  # clang 16 (Debian's default clang 14 cannot compile std::source_location)
  # and its fuzzer runtime.
  fuzz) PACKAGES=(clang-16 libclang-rt-16-dev) ;;
  *)
    echo "usage: setup.sh [dev|fuzz]" >&2
    exit 2
    ;;
esac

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
