#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the editor needs a desktop session." >&2
  echo "Start it from a desktop terminal, or under Xvfb: xvfb-run -a build/bin/lumora-portal" >&2
  exit 1
fi
exec build/bin/lumora-portal "$@"
