#!/usr/bin/env bash
# The browser page's end-to-end test: installs what is missing, builds the page and the
# headless device, and runs the page in Debian's headless Chromium against the device's
# screenshots (tests/web/page_test.mjs). NATIVE_BUILD_DIR (default build) is the native build.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
native=${NATIVE_BUILD_DIR:-build}
[[ $native == /* ]] || native=$repo/$native
web=${WEB_BUILD_DIR:-build-web}
[[ $web == /* ]] || web=$repo/$web

NATIVE_BUILD_DIR=$native WEB_BUILD_DIR=$web scripts/web.sh --build-only
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
cmake --build "$native" -j "$jobs" --target tanvorell
cd tests/web
TANVORELL_PAGE=$web/page TANVORELL_DEVICE=$native/tanvorell node --test page_test.mjs
