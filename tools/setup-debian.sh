#!/usr/bin/env bash
# Installs every Debian package Quillon needs to build, run and test.
# The only place that lists packages. Safe to run again; quick when all is present.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # Qt 6 (the editor control is built from source, see third_party/qscintilla)
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-webengine-dev qt6-multimedia-dev
  qt6-l10n-tools libgl-dev
  # the toolkit's Japanese texts; the icon drawn at build time; the desktop entry check
  qt6-translations-l10n librsvg2-bin desktop-file-utils
  # libraries
  libcurl4-openssl-dev libpcre2-dev libsodium-dev
  # tests and benchmarks
  libbenchmark-dev xvfb xauth x11-apps x11-utils xdotool imagemagick fonts-ipafont-gothic fonts-ipafont-mincho
  python3 python3-pyftpdlib perl php-cli default-jre-headless
  # validators the grammar tests compare against
  opensp libxml2-utils
)
# The abbreviation oracle test runs the reference expander on node; a node already on the path
# (from any source) is kept.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
