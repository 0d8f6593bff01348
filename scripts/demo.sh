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
mkdir -p "$out"
build/release/bin/cadhost --profile "$out/profile" --arg samples/demo.arg \
    --open samples/road.dxf --script samples/demo.scr --save "$out/road-out.dxf"
echo "demo: the drawing was saved to $out/road-out.dxf"
