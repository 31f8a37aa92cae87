#!/usr/bin/env bash
# Installs what is missing, builds with the dev preset and starts the editor
# with its portable data folder beside the program (build/dev/bin/data).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
cmake --preset dev
cmake --build --preset dev
exec ./build/dev/bin/quillon "$@"
