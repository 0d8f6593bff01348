#!/usr/bin/env bash
# Set up, build the sanitizer preset and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" --output-on-failure
