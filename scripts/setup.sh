#!/usr/bin/env bash
# Installs the Debian packages the project builds with; does nothing when
# they are all present. Runs non-interactively; needs root to install.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev libcli11-dev libgtest-dev
  libgmock-dev libbenchmark-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
