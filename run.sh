#!/usr/bin/env bash
# Builds every program (the editor, the players, the web player control and its page host,
# installer and registration tool, the family menu) and starts the editor, optionally with a
# courseware document: ./run.sh [figure.qv3]
# A document path is taken as the caller gave it: relative paths name files in the caller's folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_TESTS=OFF >/dev/null
cmake --build "$here/build"
exec "$here/build/bin/Tavo3d" "$@"
