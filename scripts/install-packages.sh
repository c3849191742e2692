#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running the
# program need. Only missing packages are installed; apt-get runs as root or
# through sudo.
set -euo pipefail

packages=(
  # the build
  build-essential cmake pkg-config git ca-certificates
  libboost-json1.81-dev libssl-dev libbrotli-dev zlib1g-dev libicu-dev
  libmongoc-dev libbson-dev
  libcpp-httplib-dev libsimdjson-dev
  # the desktop window
  libgtk-3-dev libwebkit2gtk-4.1-dev
  # the tests: GoogleTest, benchmarks, the browser of the end-to-end tests and
  # the virtual display of the window's smoke test
  libgtest-dev libgmock-dev libbenchmark-dev
  chromium
  xvfb xauth x11-utils
)

# The pages are built with Node.js; one that is already installed is kept.
# Debian 12's own package is older than the pages' build tools need, which
# scripts/setup.sh reports before it builds.
if ! command -v node >/dev/null 2>&1; then
  packages+=(nodejs npm)
elif ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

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
