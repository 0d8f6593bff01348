#!/usr/bin/env bash
# The main job: build the release preset, then run the host program on the
# sample drawing with the sample script and save the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release

out=build/release/demo
mkdir -p "$out"
build/release/bin/cadhost --profile "$out/profile" --arg samples/demo.arg \
    --open samples/road.dxf --script samples/demo.scr --save "$out/road-out.dxf"
echo "demo: the drawing was saved to $out/road-out.dxf"
