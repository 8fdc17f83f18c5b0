#!/usr/bin/env bash
# Installs what is missing, builds the suite with its shipped data into
# build/bin and starts a program of it (Kolvar unless another is named:
# kolvar, nivo, silvarium, tirna_vole, petalux, ciclomat).
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-kolvar}"

tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=OFF >/dev/null
cmake --build build

if [ ! -x "build/bin/$program" ]; then
    echo "build/bin/$program is not built yet; the programs built are:" >&2
    find build/bin -maxdepth 1 -type f -executable -printf '  %f\n' >&2
    exit 1
fi
exec "build/bin/$program"
