#!/usr/bin/env bash
# `kivtool icons` on a portal of hostile sites (a home page nesting 60,000 elements in a
# <noscript>, a PNG whose real size hides behind a CgBI chunk, SVG filters of 10,000 shapes,
# 1,000 octaves of turbulence and a 300×300 convolution, a manifest naming 20,000 icons) and an
# honest site that answers every request after 3 s: the whole run's time and peak memory, the
# requests each site had, and whether the honest site's icon came. The run is held within
# LIMIT_KB of address space and TIMEOUT seconds, so an older kivtool cannot exhaust the machine.
# Usage: bench/hostile_icons.sh [KIVTOOL [LIMIT_KB [TIMEOUT [SITE...]]]]
# (SITE: a word of the sites' names, bench/hostile_sites.py, to run only those: "honest" "CgBI")
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
kivtool=${1:-$here/build/bin/kivtool}
limit=${2:-2000000}
timeout=${3:-60}
shift $(($# < 3 ? $# : 3))
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export no_proxy='*'

mkfifo "$out/stdin"
python3 "$here/bench/hostile_sites.py" "$out/bookmarks.html" "$@" <"$out/stdin" >"$out/sites.txt" &
server=$!
exec 3>"$out/stdin"
until grep -q ready "$out/sites.txt" 2>/dev/null; do sleep 0.2; done
"$kivtool" new --force --bookmarks "$out/bookmarks.html" "$out/portal.kiv" 2>/dev/null

(ulimit -v "$limit"; exec /usr/bin/time -v timeout "$timeout" "$kivtool" icons "$out/portal.kiv") \
  >"$out/run.txt" 2>&1
status=$?
exec 3>&-
wait "$server"

grep -E '^kivtool: info: (127|/)' "$out/run.txt" | sed 's/^kivtool: info: /  /'
echo "exit status $status (124: stopped at ${timeout} s)"
[ "$status" = 0 ] || grep -E -i 'panic|terminate|abort|memory' "$out/run.txt" | grep -v -E '^\s' | head -3 | sed 's/^/  /'
grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$out/run.txt" | sed 's/^\s*/  /'
grep -v ready "$out/sites.txt" | sed 's/^/  requests to /'
honest=$(grep honest "$out/bookmarks.html" | sed -E 's#.*http://([0-9.]+):.*#\1#')
came=$(grep -c "info: $honest: done" "$out/run.txt")
echo "honest site's icon: $([ "$came" = 1 ] && echo came || echo did not come)"
