#!/usr/bin/env bash
# Installs what is missing, builds the suite and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test, and runs
# every test through CTest offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_TESTS=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
