#!/usr/bin/env bash
# kivtool's start in instructions under callgrind: `kivtool --version`, and `kivtool page` of a new
# portal beside a plain C++ program that reads the same portal file and writes the same page bytes
# with plain streams (bench_plain_page), and the shared libraries kivtool loads at its start.
# Builds nothing: build the targets kivtool and bench_plain_page first. Needs valgrind.
# Usage: bench/kivtool_callgrind.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build}")/bin"
source bench/editor_home.sh
require_built kivtool bench_plain_page

# A data folder of its own, so no history of link checks of the caller's changes the page.
editor_home
cd "$work"

instructions() {  # total instructions of one run
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1
  awk '/^totals:|^summary:/ {print $2; exit}' "$work/callgrind.out"
}

"$bin/kivtool" new portal.kiv
"$bin/kivtool" page portal.kiv model.htm
version=$(instructions "$bin/kivtool" --version)
page=$(instructions "$bin/kivtool" page portal.kiv portal.htm)
plain=$(instructions "$bin/bench_plain_page" portal.kiv model.htm plain.htm)
cmp -s portal.htm model.htm && cmp -s plain.htm model.htm || { echo "the pages differ" >&2; exit 1; }

echo "shared libraries kivtool loads: $(ldd "$bin/kivtool" | wc -l) ($(ldd "$bin/kivtool" | awk '{print $1}' | xargs))"
echo "kivtool --version:         $version instructions"
echo "kivtool page (new portal): $page instructions"
echo "plain streams, same bytes: $plain instructions"
awk -v a="$page" -v b="$plain" 'BEGIN {printf "kivtool page / plain streams: %.2f (at most 1.5)\n", a / b}'
