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
  # Under the sanitizers every test runs slower; that pass runs fewer at once.
  parallel=$jobs
  [ "$flavour" = asan ] && parallel=$(( (jobs + 1) / 2 ))
  ctest --test-dir "$root/build/$flavour" --output-on-failure -j "$parallel" --timeout 300
done
