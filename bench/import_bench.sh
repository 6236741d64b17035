#!/usr/bin/env bash
# `kivtool import` of a browser's bookmark export of 1.7 MB (1 MB of it icons the size the portal
# keeps) into a new library, beside gumbo parsing the same file alone; `kivtool new --from` of a
# dashboard's configuration of 40 KB (200 links, Chinese and Japanese titles, data: icons) into a
# new portal, beside libfyaml parsing the same file alone (bench_parse_only). Instructions under
# callgrind, the median wall time of RUNS runs with every file written to the disk, and the
# peak memory of each. bench/import_files.py makes the files; with SIDE other than 40, their
# icons are of that side, which the portal does not keep as they are.
# Builds nothing: build the targets kivtool and bench_parse_only first. Needs valgrind.
# Usage: bench/import_bench.sh [build folder [RUNS [SIDE]]]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build}")/bin"
runs=${2:-5}
side=${3:-40}
source bench/editor_home.sh
require_built kivtool bench_parse_only
editor_home
python3 bench/import_files.py browser "$work/bookmarks.html" "$side"
python3 bench/import_files.py startpage "$work/config.yml" "$side"
cd "$work"

instructions() {  # total instructions of one run
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" >/dev/null 2>&1
  awk '/^totals:|^summary:/ {print $2; exit}' "$work/callgrind.out"
}
seconds() {  # the median wall time of $runs runs, each into a fresh folder
  local run start times=()
  for run in $(seq "$runs"); do
    rm -rf out && mkdir out
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    times+=($(($(date +%s%N) - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {printf "%.3f", t[int((NR + 1) / 2)] / 1e9}'
}
peak_kb() {
  rm -rf out && mkdir out
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

report() {  # name, target, command..., --, baseline...
  local name=$1 target=$2 command=() baseline=()
  shift 2
  while [ "$1" != -- ]; do command+=("$1"); shift; done
  shift
  baseline=("$@")
  rm -rf out && mkdir out
  local ci bi ct bt cm bm
  ci=$(instructions "${command[@]}")
  [ -s "${command[-1]}" ] || { echo "$name wrote nothing" >&2; exit 1; }
  bi=$(instructions "${baseline[@]}")
  ct=$(seconds "${command[@]}")
  bt=$(seconds "${baseline[@]}")
  cm=$(peak_kb "${command[@]}")
  bm=$(peak_kb "${baseline[@]}")
  echo "$name: $ci instructions, $ct s, $cm KB at most"
  echo "  the parser alone: $bi instructions, $bt s, $bm KB at most"
  echo "  ratio: $(ratio "$ci" "$bi") in instructions, $(ratio "$ct" "$bt") in time (target $target)"
}

echo "bookmarks.html: $(stat -c %s bookmarks.html) bytes, $(grep -o 'ICON="[^"]*"' bookmarks.html | wc -c) of icons"
report "kivtool import" 2 "$bin/kivtool" import bookmarks.html out/links.zel -- "$bin/bench_parse_only" gumbo bookmarks.html
echo "config.yml: $(stat -c %s config.yml) bytes, $(grep -c 'url:' config.yml) links, $(grep -c 'icon: data:' config.yml) data: icons"
report "kivtool new --from" 1.5 "$bin/kivtool" new --from config.yml out/portal.kiv -- "$bin/bench_parse_only" yaml config.yml
echo "libfyaml building its own document of config.yml: $(instructions "$bin/bench_parse_only" yaml-document config.yml) instructions"
# What every command run in kivtool's module pays before it starts: loading the module and its libraries.
echo "kivtool import of an empty bookmark file: $(printf '<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><A HREF="https://a.example/">A</A>\n</DL>\n' > one.html && rm -rf out && mkdir out && instructions "$bin/kivtool" import one.html out/one.zel) instructions"
