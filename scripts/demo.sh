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
# The demo runs in its own work directory, and writes settings into its
# installation: a scratch copy of the shipped data beside the build's
# programs, never install/ itself.
rm -rf "$out/install"
mkdir -p "$out/install"
cp -r install/. "$out/install/"
ln -s "$(realpath build/release/bin)" "$out/install/bin"
root=$(pwd)
(cd "$out" && "$root/build/release/bin/cadhost" --install install --profile profile \
    --arg "$root/samples/demo.arg" --open "$root/samples/road.dxf" --script "$root/samples/demo.scr" \
    --save road-out.dxf)
echo "demo: the drawing was saved to $out/road-out.dxf"
