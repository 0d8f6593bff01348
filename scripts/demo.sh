#!/usr/bin/env bash
# The main job: build the release preset and run the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release
echo "demo: the host program cadhost is not built yet; the release build is in build/release"
