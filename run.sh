#!/usr/bin/env bash
# Builds the editor and starts it, optionally with a courseware document: ./run.sh [figure.qv3]
# A document path is taken as the caller gave it: relative paths name files in the caller's folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_TESTS=OFF >/dev/null
cmake --build "$here/build" --target Tavo3d
exec "$here/build/bin/Tavo3d" "$@"
