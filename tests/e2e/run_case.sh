#!/usr/bin/env bash
# Runs one end-to-end case: cadhost with the arguments of CASE.args (one per
# line) in a scratch copy of FIXTURES, and compares its output plus a last line
# "exit: N" (plus what CASE.check prints, run in that copy afterwards) with
# CASE.expected. A case with a CASE.quiet marker keeps its output out of the
# comparison: it goes to transcript.txt in the scratch copy, for the check to
# read. A case with a CASE.samples marker finds a copy of the repository's
# samples/ there as samples/.
#   run_case.sh PROGRAM CASE FIXTURES
set -uo pipefail
program=$(realpath "$1")
case=$(realpath "$2")
fixtures=$(realpath "$3")

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$fixtures" "$out/work"
if [ -f "$case.samples" ]; then
    cp -r "$(dirname "$0")/../../samples" "$out/work/samples"
fi
cd "$out/work"

args=()
while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    args+=("$line")
done < "$case.args"

# The profile stays inside the scratch folder, whatever the case says.
export XDG_CONFIG_HOME="$out/config"

# A case with a CASE.install marker may change the installation's files: it
# runs on a scratch copy of them (the programs linked), which its check finds
# as $VEMK_HOME, and which prints as @HOME@ as the installation does.
if [ -f "$case.install" ]; then
    home=${VEMK_HOME%/}
    mkdir "$out/install"
    for entry in "$home"/*; do
        name=$(basename "$entry")
        if [ "$name" = bin ]; then ln -s "$entry" "$out/install/bin"
        elif [ -L "$entry" ]; then cp -rL "$entry" "$out/install/$name"
        fi
    done
    export VEMK_HOME="$out/install"
fi
if [ -f "$case.quiet" ]; then
    "$program" "${args[@]}" >transcript.txt 2>&1 </dev/null
    status=$?
    actual="exit: $status"
else
    actual=$("$program" "${args[@]}" 2>&1 </dev/null)
    status=$?
    actual+=$'\n'"exit: $status"
fi
if [ -f "$case.check" ]; then
    actual+=$'\n'$(bash "$case.check" 2>&1)
fi
# Paths inside the build tree print the same on every machine.
actual=${actual//"${VEMK_HOME%/}"/@HOME@}

if ! diff -u "$case.expected" <(printf '%s\n' "$actual"); then
    echo "e2e: $(basename "$case") differs from its expected transcript (above)"
    exit 1
fi
