#!/usr/bin/env bash
# Runs one end-to-end case: cadhost with the arguments of CASE.args (one per
# line, in the current folder) and compares its output plus a last line
# "exit: N" with CASE.expected. Files the run writes go to a scratch folder,
# named in the arguments as @OUT@.
set -uo pipefail
program=$1
case=$2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

args=()
while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    args+=("${line//@OUT@/$out}")
done < "$case.args"

# The profile stays inside the scratch folder, whatever the case says.
export XDG_CONFIG_HOME="$out/config"
actual=$("$program" "${args[@]}" 2>&1 </dev/null)
status=$?
actual+=$'\n'"exit: $status"
# Paths inside the build tree print the same on every machine.
actual=${actual//"${VEMK_HOME%/}"/@HOME@}
if [ -f "$case.check" ]; then
    actual+=$'\n'$(OUT="$out" bash "$case.check" 2>&1)
fi

if ! diff -u "$case.expected" <(printf '%s\n' "$actual"); then
    echo "e2e: $(basename "$case") differs from its expected transcript (above)"
    exit 1
fi
