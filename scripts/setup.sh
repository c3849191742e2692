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
