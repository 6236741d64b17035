#!/usr/bin/env bash
# Every include points down the layers of the code: a file may include from its own folder and
# from the layers below its own, never from a layer above it or beside it. Prints each include
# that breaks the rule as FILE:LINE and fails when there is one.
# Usage: check-includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Layer of each folder, lowest first; folders of one layer stand side by side and do not include
# each other. kivtool sits on the session, the fuzz targets on the core and the icons.
layers='base=0 portal=1 library=2 html=2 net=2 session=3 icons=3 linkcheck=3 gui=4 layout_editor=5 appearance=5 import_export=5 preview=5 publishing=5 link_checks=5 site_icons=5 app=6 tools/kivtool=4 fuzz=4'
folders=$(tr ' ' '\n' <<<"$layers" | cut -d= -f1)

# shellcheck disable=SC2086
grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $folders |
awk -v layers="$layers" '
  BEGIN { n = split(layers, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); layer[kv[1]] = kv[2] } }
  function folder_of(path) { return path ~ /^tools\/kivtool\// ? "tools/kivtool" : (index(path, "/") ? substr(path, 1, index(path, "/") - 1) : "") }
  {
    split($0, part, ":"); file = part[1]; line = part[2]
    match($0, /"[^"]+"/); target = substr($0, RSTART + 1, RLENGTH - 2)
    from = folder_of(file); to = folder_of(target)
    if (to == "" || to == from) next
    if (!(to in layer)) { printf "%s:%s: includes \"%s\" from %s/, which is no layer of the code\n", file, line, target, to; bad = 1 }
    else if (layer[to] >= layer[from]) { printf "%s:%s: includes \"%s\": %s/ may include only from the layers below it, and %s/ is not one\n", file, line, target, from, to; bad = 1 }
  }
  END { if (!bad) print "every include points down the layers"; exit bad }'
