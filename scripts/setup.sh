#!/usr/bin/env bash
# All set-up a fresh Debian 12 machine needs: the Debian packages, then the
# pages' npm packages. Safe to run again; it only does what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh

node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 20 ]; then
  echo "setup: the pages' build tools need Node.js 20 or later (found $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

if [ -f ui/package-lock.json ]; then
  # npm ci only when the lock file changed since the last install.
  stamp=ui/node_modules/.oak-installed
  if [ ! -f "$stamp" ] || [ ui/package-lock.json -nt "$stamp" ]; then
    # The end-to-end tests drive Debian's Chromium: no tool may fetch a browser.
    (cd ui && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    touch "$stamp"
  fi
fi

# The synchronisation tests' remote database: FerretDB's embeddable package in
# a small program of the project's own (tools/mongo_test_server), a test tool
# only, never part of the product. Built once per checkout with this machine's
# Go, from the Go module proxy.
server_dir=tools/mongo_test_server
server="$server_dir/oak-mongo-test-server"
if [ ! -x "$server" ] || [ "$server_dir/main.go" -nt "$server" ] || [ "$server_dir/go.sum" -nt "$server" ]; then
  go_version=$(go env GOVERSION 2>/dev/null || true)
  if [ -z "$go_version" ]; then
    echo "setup: Go is not installed; the synchronisation tests need Go 1.26 or later to build their test server ($server)" >&2
  else
    IFS=. read -r go_major go_minor _ <<< "${go_version#go}"
    if [ "${go_major:-0}" -lt 1 ] || { [ "$go_major" -eq 1 ] && [ "${go_minor:-0}" -lt 26 ]; }; then
      echo "setup: found $go_version; the synchronisation tests need Go 1.26 or later to build their test server ($server)" >&2
    else
      echo "setup: building the synchronisation tests' server with $go_version"
      (cd "$server_dir" && go build -o oak-mongo-test-server .)
    fi
  fi
fi
