#!/usr/bin/env bash
# The main job: build the host program and the package's plug-ins (the
# release preset, nothing else: no tests, no benchmarks), run the whole design
# flow of samples/demo.scr on the sample road, save the drawing and render the
# plan and the profile sheet to pictures. Everything it writes goes to
# build/release/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release

# The package's argument file, the one VemkStart hands to the host.
argfile=install/Sys/QvVeMk_R16.arg
# The build targets of the plug-ins it names: "libX.so" is X.
targets=(cadhost-program)
while IFS= read -r line || [ -n "$line" ]; do
    line=$(echo "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    case "$line" in "" | \;* | \#*) continue ;; esac
    name=$(basename "$line")
    name=${name#lib}
    targets+=("${name%.so}")
done < "$argfile"
cmake --build --preset release --target "${targets[@]}"

out=build/release/demo
# The demo runs in its own work directory, where the profile command leaves
# its parameter files, on scratch copies of the shipped installation (its
# dialogs save settings there; bin/ is the build's) and of the samples (the
# script's file answers name samples/road/...), so that neither install/ nor
# samples/ ever changes. Each run starts afresh: what an earlier run left
# (profile, links, elevation files) would change its answers.
rm -rf "$out"
mkdir -p "$out/install"
cp -r install/. "$out/install/"
ln -s "$(realpath build/release/bin)" "$out/install/bin"
cp -r samples "$out/samples"
root=$(pwd)
status=0
(cd "$out" && "$root/build/release/bin/cadhost" --install install --profile profile \
    --arg "install/Sys/QvVeMk_R16.arg" --open samples/road.dxf --script samples/demo.scr \
    --save road-out.dxf) 2>&1 | tee "$out/demo.log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "demo: cadhost failed (exit $status); the transcript is in $out/demo.log" >&2
    exit "$status"
fi
echo "demo: the drawing was saved to $out/road-out.dxf"
/usr/bin/python3 scripts/render_drawing.py "$out/road-out.dxf" "$out"
