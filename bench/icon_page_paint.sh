#!/usr/bin/env bash
# The modern page of 199 links in 10 folders with an icon for each site against the same page
# without icons: their bytes and Chromium's first contentful paint (median of RUNS openings of
# each, taking turns). Pages are written into BUILD/icon-page/.
# Usage: bench/icon_page_paint.sh [BUILD [RUNS]]   (BUILD defaults to build, RUNS to 15)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
out=$build/icon-page
mkdir -p "$out"
for variant in with-icons without-icons; do
  flag=""
  [ "$variant" = without-icons ] && flag=--no-icons
  python3 "$here/bench/icon_bookmarks.py" 199 10 "$out/$variant.html" $flag
  "$build/bin/kivtool" new --force --bookmarks "$out/$variant.html" "$out/$variant.kiv" 2>/dev/null
  "$build/bin/kivtool" set "$out/$variant.kiv" modern on
  "$build/bin/kivtool" page "$out/$variant.kiv" "$out/$variant.htm"
done
echo "icons add $(($(stat -c %s "$out/with-icons.htm") - $(stat -c %s "$out/without-icons.htm"))) bytes" \
  "(the bound is 307200); load: $(cut -d' ' -f1-3 /proc/loadavg)"
node "$here/tests/browser/first-paint.mjs" --runs "$runs" "$out/without-icons.htm" "$out/with-icons.htm"
