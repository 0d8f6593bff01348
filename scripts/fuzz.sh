#!/usr/bin/env bash
# Builds the fuzz programs (the fuzz preset: clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs them.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
#
# TARGET is a fuzz program, named after its source <module>/fuzz/TARGET.cpp
# (DxfRoundTrip ...); "all" (the default) runs each in turn. Each runs for
# SECONDS (default 60) on a working corpus in build/fuzz/corpus/TARGET, seeded
# from <module>/fuzz/TARGET.corpus (and <module>/fuzz/TARGET.dict, when there
# is one). An input that fails is kept in build/fuzz/failures/TARGET/; the
# script ends with 1 and says how to minimise it for the regression corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-all}
seconds=${2:-60}

scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null

# Every fuzz source of the tree, as TARGET=FOLDER.
declare -A sources=()
while IFS= read -r source; do
    name=$(basename "$source" .cpp)
    sources[$name]=$(dirname "$source")
done < <(find . -path ./build -prune -o -path '*/fuzz/*.cpp' -print | sort)

if [ "$target" = all ]; then
    mapfile -t targets < <(printf '%s\n' "${!sources[@]}" | sort)
elif [ -n "${sources[$target]:-}" ]; then
    targets=("$target")
else
    echo "fuzz: no fuzz target $target; there are: ${!sources[*]}" >&2
    exit 2
fi

cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}"

# The targets write their scratch files under TMPDIR: memory, where there is some.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
summary=()
for name in "${targets[@]}"; do
    folder=${sources[$name]}
    corpus=build/fuzz/corpus/$name
    failures=build/fuzz/failures/$name
    mkdir -p "$corpus" "$failures"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$failures/")
    [ -f "$folder/$name.dict" ] && options+=(-dict="$folder/$name.dict")
    seeds=()
    [ -d "$folder/$name.corpus" ] && seeds=("$folder/$name.corpus")
    echo "fuzz: $name for $seconds s"
    log=build/fuzz/$name.log
    if ! build/fuzz/fuzz/"$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        failed=1
        tail -n 40 "$log"
        echo "fuzz: $name failed; the input is in $failures/. Minimise it and add it to the regression corpus:"
        echo "  build/fuzz/fuzz/$name -minimize_crash=1 -runs=100000 -exact_artifact_path=$folder/$name.corpus/NAME $failures/<file>"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    summary+=("$name: ${runs:-?} runs, coverage ${coverage:-?} edges, ${features:-?} features, corpus $(ls "$corpus" | wc -l) inputs")
done
printf 'fuzz: %s\n' "${summary[@]}"
exit $failed
