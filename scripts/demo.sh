#!/usr/bin/env bash
# The main job: build the host program and the plug-ins the demo loads (the
# release preset, nothing else: no tests, no benchmarks), then run the host
# program on the sample drawing with the sample script and save the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release

# The build targets of the plug-ins named in the argument file: "libX.so" is X.
targets=(cadhost-program)
while IFS= read -r line || [ -n "$line" ]; do
    line=$(echo "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    case "$line" in "" | \;* | \#*) continue ;; esac
    name=$(basename "$line")
    name=${name#lib}
    targets+=("${name%.so}")
done < samples/demo.arg
cmake --build --preset release --target "${targets[@]}"

out=build/release/demo
# The demo runs in its own work directory, and writes settings into its
# installation: a scratch copy of the shipped data beside the build's
# programs, never install/ itself. Each run starts afresh: what an earlier
# run left (profile, links, elevation files) would change its answers.
rm -rf "$out"
mkdir -p "$out/install"
cp -r install/. "$out/install/"
ln -s "$(realpath build/release/bin)" "$out/install/bin"
root=$(pwd)
(cd "$out" && "$root/build/release/bin/cadhost" --install install --profile profile \
    --arg "$root/samples/demo.arg" --open "$root/samples/road.dxf" --script "$root/samples/demo.scr" \
    --save road-out.dxf)
echo "demo: the drawing was saved to $out/road-out.dxf"
