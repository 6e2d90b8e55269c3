#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the same tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), and the fuzz
# targets for a minute each (scripts/fuzz.sh). Options go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/format-check.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
NATIVE_BUILD_DIR="$build" scripts/web-test.sh

scripts/sanitize.sh "$@"
scripts/fuzz.sh
