#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The browser check's npm packages (axe-core, playwright-core), as package-lock.json fixes them.
if [ ! tests/browser/node_modules/.package-lock.json -nt tests/browser/package-lock.json ]; then
  (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
fi
# The S3-compatible server of the publishing tests (s3rver), as tests/publish/package-lock.json fixes it.
if [ ! tests/publish/node_modules/.package-lock.json -nt tests/publish/package-lock.json ]; then
  (cd tests/publish && npm ci --no-audit --no-fund --loglevel=error)
fi
scripts/build.sh
cd build && ctest --output-on-failure --timeout 300 -j "$(nproc)"
