#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it; arguments go to trelvik.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release trelvik-app trelvik-devbackend
exec "$root/build/release/bin/trelvik" "$@"
