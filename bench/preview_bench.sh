#!/usr/bin/env bash
# The live preview timed until its pixels are on screen, beside its baselines, under Xvfb with a
# window manager as on a user's desktop without a graphics device. Gives the load with the
# figures: on a shared machine the clock times grow with it. Builds nothing: build the targets
# bench_preview, bench_preview_bare and lumora-portal-preview first.
# Usage: bench/preview_bench.sh [build folder]   (KIV_SHOTS=folder keeps screenshots of the preview)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
source bench/editor_home.sh
require_built bench_preview bench_preview_bare liblumora-portal-preview.so
fixtures=tests/fixtures
source tests/support/openbox-world.sh

load() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }
load
"$bin/bench_preview" "$work/page.htm" "${KIV_SHOTS:-}"
load
"$bin/bench_preview_bare" "$work/page.htm" --software
load
"$bin/bench_preview_bare" "$work/page.htm"
load
