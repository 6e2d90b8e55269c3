#!/usr/bin/env bash
# Installs what building and running need when it is missing, builds the trainer in the
# repository and starts it in the caller's folder, so that relative paths in the options
# (--script, --screenshot, --home, ...) mean what they mean there. Options go to the trainer;
# --web serves the trainer's browser page instead (scripts/web.sh), with the other options.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

options=()
web=0
for option in "$@"; do
  if [ "$option" = --web ]; then web=1; else options+=("$option"); fi
done
if [ "$web" = 1 ]; then
  exec "$repo/scripts/web.sh" ${options[@]+"${options[@]}"}
fi

"$repo/scripts/install-deps.sh" run
# A relative BUILD_DIR is a folder of the repository.
build=${BUILD_DIR:-build}
[[ $build == /* ]] || build=$repo/$build
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target tanvorell
exec "$build/tanvorell" ${options[@]+"${options[@]}"}
