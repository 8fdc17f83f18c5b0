#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs to build, run and test,
# only those that are missing. Run as root or through sudo. With --bench it
# adds what the benchmarks compare against (OpenCV's flood fill).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev
    qt6-qpa-plugins qt6-translations-l10n libjpeg62-turbo-dev libbenchmark-dev
    python3 python3-dbf python3-dbfread unrtf pgdbf poppler-utils
    fonts-dejavu-core
)
[ "${1:-}" = "--bench" ] && packages+=(libopencv-dev)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
