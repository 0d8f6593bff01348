#!/usr/bin/env bash
# Runs one end-to-end case: cadhost with the arguments of CASE.args (one per
# line) in a scratch copy of FIXTURES, and compares its output plus a last line
# "exit: N" (plus what CASE.check prints, run in that copy afterwards) with
# CASE.expected. A case with a CASE.quiet marker keeps its output out of the
# comparison: it goes to transcript.txt in the scratch copy, for the check to
# read. A case with a CASE.samples marker finds a copy of the repository's
# samples/ there as samples/. A case with a CASE.twice marker runs a second
# time, from fresh copies of everything, and the drawing it saves (--save)
# must come out the same to the byte: "saved twice: the same bytes" follows
# the exit line. A case with a CASE.limits file ("SECONDS MEGABYTES") runs
# within that time and memory: a run that goes on without end is stopped
# (exit 124 or, out of memory, another failure) instead of stalling the tests.
#   run_case.sh PROGRAM CASE FIXTURES
set -uo pipefail
program=$(realpath "$1")
case=$(realpath "$2")
fixtures=$(realpath "$3")
samples=$(realpath "$(dirname "$0")/../../samples")
shipped=$(realpath "$(dirname "$0")/../../install")

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

args=()
while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    args+=("$line")
done < "$case.args"
saved=
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[$i]}" = --save ] && saved=${args[$((i + 1))]}
done
home=${VEMK_HOME%/}

# One run in the scratch folder ROOT (its work/, config/ and install/): what
# the comparison takes goes to ROOT/output, the exit status to ROOT/status.
run_once() {
    local root=$1
    mkdir -p "$root"
    cp -r "$fixtures" "$root/work"
    if [ -f "$case.samples" ]; then
        cp -r "$samples" "$root/work/samples"
    fi
    # The profile stays inside the scratch folder, whatever the case says.
    export XDG_CONFIG_HOME="$root/config"
    # A case with a CASE.install marker may change the installation's files: it
    # runs on a scratch copy of them as shipped (the programs linked), which its
    # check finds as $VEMK_HOME, and which prints as @HOME@ as the installation does.
    if [ -f "$case.install" ]; then
        mkdir "$root/install"
        cp -r "$shipped"/. "$root/install/"
        ln -s "$home/bin" "$root/install/bin"
        export VEMK_HOME="$root/install"
    fi
    cd "$root/work" || exit 1
    local limited=()
    if [ -f "$case.limits" ]; then
        local seconds megabytes
        read -r seconds megabytes <"$case.limits"
        limited=(timeout -k 5 "$seconds")
        # The sanitizers reserve far more address space than they use: a
        # build with them is held to its resident memory instead.
        if [[ $(ldd "$program") == *libasan* ]]; then
            export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$megabytes"
        else
            ulimit -v $((megabytes * 1024))
        fi
    fi
    if [ -f "$case.quiet" ]; then
        "${limited[@]}" "$program" "${args[@]}" >transcript.txt 2>&1 </dev/null
        echo $? >"$root/status"
        : >"$root/output"
    else
        "${limited[@]}" "$program" "${args[@]}" >"$root/output" 2>&1 </dev/null
        echo $? >"$root/status"
    fi
}

run="$out/run"
(run_once "$run")
if [ -f "$case.twice" ]; then
    # The second run in the same place: paths the drawing keeps read the same.
    mv "$run" "$out/first"
    (run_once "$run")
    if cmp -s "$out/first/work/$saved" "$run/work/$saved"; then
        twice="saved twice: the same bytes"
    else
        twice="saved twice: the files differ"$'\n'$(diff "$out/first/work/$saved" "$run/work/$saved" | head -n 40)
    fi
    rm -rf "$run"
    mv "$out/first" "$run"
fi
actual=$(cat "$run/output")
if [ -f "$case.quiet" ]; then actual="exit: $(cat "$run/status")"
else actual+=$'\n'"exit: $(cat "$run/status")"
fi
[ -f "$case.twice" ] && actual+=$'\n'$twice
cd "$run/work" || exit 1
[ -f "$case.install" ] && export VEMK_HOME="$run/install"
export XDG_CONFIG_HOME="$run/config"
if [ -f "$case.check" ]; then
    actual+=$'\n'$(bash "$case.check" 2>&1)
fi
# Paths inside the build tree print the same on every machine.
actual=${actual//"${VEMK_HOME%/}"/@HOME@}

if ! diff -u "$case.expected" <(printf '%s\n' "$actual"); then
    echo "e2e: $(basename "$case") differs from its expected transcript (above)"
    exit 1
fi
