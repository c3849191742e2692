#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the program need.
# Only missing packages are installed; runs apt-get as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libboost-json1.81-dev libssl-dev libbrotli-dev libicu-dev
  libmongoc-dev libbson-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  brotli
  nodejs
  chromium
  xvfb xauth
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all Debian packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo available" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
