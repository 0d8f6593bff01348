#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need
# (matplotlib and a CJK font render the demo's pictures);
# "scripts/setup.sh fuzz" adds clang and its libFuzzer for scripts/fuzz.sh.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed at most once per run.
set -euo pipefail

packages=(build-essential cmake ninja-build ccache libgtest-dev libgmock-dev
          libbenchmark-dev libboost-graph-dev python3 python3-ezdxf
          python3-matplotlib fonts-wqy-microhei)
if [ "${1:-}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
