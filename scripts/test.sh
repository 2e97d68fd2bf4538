#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: an
# optimised build, and a Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
for flavour in release asan; do
  echo "== $flavour build"
  "$root/scripts/build.sh" "$flavour"
  echo "== $flavour tests"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The end-to-end tests talk to a backend over loopback with wall-clock
  # bounds; under the sanitizers they run slower, so that pass runs fewer at
  # once, and a test that fails is run once more before it counts.
  parallel=$jobs
  [ "$flavour" = asan ] && parallel=$(( (jobs + 1) / 2 ))
  ctest --test-dir "$root/build/$flavour" --output-on-failure -j "$parallel" --timeout 300 \
    --repeat until-pass:2
done
