#!/usr/bin/env bash
# A run of the built host without --install takes the build tree as its
# installation: what it writes there (here the well-size table that
# "qvmrcssz" saves) must land in the build tree's own copy of the shipped
# data, never in the checkout's install/. The build tree's file is put back
# afterwards, so that the other tests find it as shipped.
#   build_tree_run.sh BUILD_DIR CHECKOUT FIXTURES
set -uo pipefail
build=$(realpath "$1")
checkout=$(realpath "$2")
fixtures=$(realpath "$3")
table=User/qvzrtpz.ini

scratch=$(mktemp -d)
cp -p "$build/$table" "$scratch/table.saved"
trap 'cp -p "$scratch/table.saved" "$build/$table"; rm -rf "$scratch"' EXIT

before=$(git -C "$checkout" status --porcelain --untracked-files=all -- install)
printf '%s\n' '(qvmrcssz)' '100:2:1=7.75' 'OK' >"$scratch/run.scr"
(cd "$scratch" && env -u VEMK_HOME XDG_CONFIG_HOME="$scratch/config" "$build/bin/cadhost" \
    --arg "$fixtures/defaults.arg" --script run.scr >transcript.txt 2>&1 </dev/null)
status=$?
after=$(git -C "$checkout" status --porcelain --untracked-files=all -- install)

failed=0
if [ "$status" -ne 0 ]; then
    echo "the run failed (exit $status):"; cat "$scratch/transcript.txt"; failed=1
fi
if [ "$before" != "$after" ]; then
    echo "the run changed the checkout's install/:"; echo "$after"; failed=1
fi
if [ -L "$build/User" ] || ! grep -q '7.75' "$build/$table"; then
    echo "the run did not write the build tree's own $table"; failed=1
fi
[ "$failed" -eq 0 ] && echo "the build tree's run kept to the build tree"
exit "$failed"
