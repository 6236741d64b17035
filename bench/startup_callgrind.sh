#!/usr/bin/env bash
# Start-up to first paint of the editor beside two yardsticks, in instructions under callgrind,
# and the peak memory of each run: a bare Qt window (menu bar and ten buttons), and the editor's
# own widgets built with plain Qt (what the program adds over Qt itself). Builds nothing: build
# the targets bench_bare_window, bench_same_widgets, bench_portal_startup and lumora-portal first. Needs valgrind;
# without a display it starts Xvfb and openbox (scripts/install-deps.sh --startup-bench).
# Usage: bench/startup_callgrind.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
source bench/editor_home.sh
require_built bench_bare_window bench_same_widgets bench_portal_startup lumora-portal
on_a_display

# The editor starts on a saved portal, as it does on a user's machine.
editor_home
cp tests/fixtures/portal/rich-portal-utf8.kiv "$work/data/ZEL/KIV/portal.kiv"

instructions() {  # total instructions of one run to first paint
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$1" >/dev/null 2>&1
  awk '/^totals:|^summary:/ {print $2; exit}' "$work/callgrind.out"
}
peak_kib() {  # maximum resident set of one run, in KiB
  /usr/bin/time -f '%M' -o "$work/time.out" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time.out"
}

bare=$(instructions "$bin/bench_bare_window")
same=$(instructions "$bin/bench_same_widgets")
portal=$(instructions "$bin/bench_portal_startup")
bare_rss=$(peak_kib "$bin/bench_bare_window")
same_rss=$(peak_kib "$bin/bench_same_widgets")
portal_rss=$(peak_kib "$bin/bench_portal_startup")
# The program itself for its first seconds: the start sound loads the audio system after the
# first paint, and the logo runs its course.
running_rss=$(peak_kib timeout -s TERM 6 "$bin/lumora-portal")
awk -v i="$bare" -v k="$bare_rss" 'BEGIN {printf "bare window:  %d instructions, peak %.1f MiB\n", i, k / 1024}'
awk -v i="$same" -v k="$same_rss" 'BEGIN {printf "same widgets: %d instructions, peak %.1f MiB\n", i, k / 1024}'
awk -v i="$portal" -v k="$portal_rss" 'BEGIN {printf "editor:       %d instructions, peak %.1f MiB\n", i, k / 1024}'
awk -v a="$portal" -v b="$same" 'BEGIN {printf "editor / same widgets: %.3f (at most 1.05)\n", a / b}'
awk -v a="$portal" -v b="$bare" 'BEGIN {printf "editor / bare window:  %.3f (at most 1.07)\n", a / b}'
awk -v k="$running_rss" 'BEGIN {printf "editor running 6 s, start sound included: peak %.1f MiB\n", k / 1024}'
