#!/usr/bin/env bash
# Installs what is missing, builds the suite and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-test, and runs
# every test through CTest offscreen (no display needed). Ends with the ten
# slowest tests, so a test growing towards its time limit shows early.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_TESTS=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build-test --output-on-failure -j "$(nproc)" | tee build-test/ctest.log || status=$?
echo "Ten slowest tests (seconds):"
sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' build-test/ctest.log | sort -rn | head -n 10
exit "$status"
