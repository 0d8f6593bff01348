#!/usr/bin/env bash
# The main job: build the host program, the launcher and the package's
# plug-ins (the release preset, nothing else: no tests, no benchmarks), run
# the whole design flow of samples/demo.scr on the sample road, save the
# drawing and render the plan and the profile sheet to pictures. Everything
# it writes goes to build/release: the build's output to build/release/build.log,
# the run to build/release/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/release/demo
log=build/release/build.log
mkdir -p build/release

# The build's progress goes to the log; the terminal gets one line, or the
# log's end when the build fails.
quietly() {
    if ! "$@" >>"$log" 2>&1; then
        echo "demo: failed: $*; the end of $log:" >&2
        tail -n 40 "$log" >&2
        exit 1
    fi
}
started=$(date +%s)
: >"$log"
echo "demo: setting up and building (the release preset; progress in $log) ..."
quietly scripts/setup.sh
quietly cmake --preset release

# The package's argument file, the one VemkStart hands to the host.
argfile=install/Sys/QvVeMk_R16.arg
# The build targets of the plug-ins it names ("libX.so" is X), the host
# program and the launcher that starts the package.
targets=(cadhost-program VemkStart)
while IFS= read -r line || [ -n "$line" ]; do
    line=$(echo "$line" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
    case "$line" in "" | \;* | \#*) continue ;; esac
    name=$(basename "$line")
    name=${name#lib}
    targets+=("${name%.so}")
done < "$argfile"
quietly cmake --build --preset release --target "${targets[@]}"
echo "demo: built in $(( $(date +%s) - started )) s"

# The demo runs in its own work directory, where the profile command leaves
# its parameter files, on a scratch installation (its dialogs save settings
# there) and a scratch copy of the samples (the script's file answers name
# samples/road/...), so that neither install/ nor samples/ ever changes. The
# installation's bin/ holds the build's programs and plug-ins as links to
# the same files, so that VemkStart and cadhost run from there find it as
# their installation. Each run starts afresh: what an earlier run left
# (profile, links, elevation files) would change its answers.
rm -rf "$out"
mkdir -p "$out/install/bin"
cp -r install/. "$out/install/"
for file in build/release/bin/*; do
    ln "$file" "$out/install/bin/" 2>/dev/null || cp "$file" "$out/install/bin/"
done
cp -r samples "$out/samples"
status=0
(cd "$out" && install/bin/cadhost --profile profile --arg install/Sys/QvVeMk_R16.arg \
    --open samples/road.dxf --script samples/demo.scr --save road-out.dxf) 2>&1 | tee "$out/demo.log" || status=$?
if [ "$status" -ne 0 ]; then
    echo "demo: cadhost failed (exit $status); the transcript is in $out/demo.log" >&2
    exit "$status"
fi
/usr/bin/python3 scripts/render_drawing.py "$out/road-out.dxf" "$out"
echo
echo "demo: done. In $out:"
echo "  road-out.dxf                  the designed drawing"
echo "  plan.png, plan.svg            the plan, framed on the design"
echo "  road.png, road.svg            the whole road, small"
echo "  profile.png, profile.svg      the profile sheet"
echo "  demo.log                      the transcript above"
echo "  install/bin/VemkStart         starts the package in the folder it is run in"
