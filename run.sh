#!/usr/bin/env bash
# Builds the editor and starts it, optionally with a courseware document: ./run.sh [figure.qv3]
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_TESTS=OFF >/dev/null
cmake --build build --target Tavo3d
exec build/bin/Tavo3d "$@"
