#!/usr/bin/env bash
# The benchmark's commands as docs/building.md gives them, on grids small
# enough for a test: the drawing alone ("make"), every command measured on two
# sizes, and one command on its own. What is checked is that each run did its
# work (the drawing reads, the exit status is 0); never a time or a goal.
#   manual_runs.sh BENCH_NETWORK
set -euo pipefail
bench=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"

"$bench" make 3 "$out/grid.dxf"
/usr/bin/python3 - "$out/grid.dxf" <<'PY'
import sys, ezdxf
lines = len(ezdxf.readfile(sys.argv[1]).modelspace().query("LINE LWPOLYLINE"))
print(f"grid.dxf: {lines} curves")
sys.exit(0 if lines > 0 else 1)
PY
"$bench" --sizes 2,3 --timeout 300
"$bench" --sizes 2 --only DmHz --timeout 300
