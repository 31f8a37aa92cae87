#!/usr/bin/env bash
# Installs what is missing, builds with the ci preset and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci -j2
