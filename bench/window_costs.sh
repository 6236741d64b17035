#!/usr/bin/env bash
# What the user waits for, as ratios against baselines of the same run: the first Save (Ctrl+S
# to its confirmation painted) beside a later one, the Custom Font dialog with 3,000 installed
# families beside 24, the layout editor on a maximal portal opened and painted beside a dialog
# of the same widgets in plain Qt at its size (instructions under callgrind), and the peak
# memory of the running editor with the start sound on. Builds nothing: build the
# targets bench_window_costs, lumora-portal and lumora-portal-sound first. Needs valgrind and
# GNU time; without a display it starts Xvfb and openbox (scripts/install-deps.sh --startup-bench).
# Usage: bench/window_costs.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin"
source bench/editor_home.sh
require_built bench_window_costs lumora-portal liblumora-portal-sound.so
on_a_display
editor_home
# The editor starts on a saved portal, as on a user's machine; without one it would stop at
# "Error reading portal file" and never paint or play its sound.
cp tests/fixtures/portal/rich-portal-utf8.kiv "$work/data/ZEL/KIV/portal.kiv"

valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$bin/bench_window_costs" >/dev/null 2>&1
callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out" >"$work/annotated"
cost() {  # inclusive instructions of one measured function
  grep -E "[:)]$1\(" "$work/annotated" | head -n 1 | awk '{gsub(",", "", $1); print $1}'
}
first=$(cost FirstSave)
later=$(cost LaterSave)
# The wait cursor comes up when a save takes longer than 0.25 s: natively it does not, but under
# callgrind the save runs some 50 times slower and may pass it; its first use loads the theme.
cursor=$(cost "QGuiApplication::setOverrideCursor")
dialog24=$(cost CustomFontDialog24)
dialog3000=$(cost CustomFontDialog3000)
editor=$(cost LayoutEditorAgain)
lists=$(cost SameWidgetsDialogAgain)

# The editor for its first seconds, on that portal: the start sound plays after the first paint.
/usr/bin/time -f '%M' -o "$work/time.out" timeout -s TERM 6 "$bin/lumora-portal" >/dev/null 2>&1 || true
running_kib=$(tail -n 1 "$work/time.out")

awk -v a="$first" -v b="$later" 'BEGIN {printf "first Save:         %d instructions, a later one %d: %.2fx (at most 1.20)\n", a, b, a / b}'
[ -z "$cursor" ] || awk -v c="$cursor" -v a="$first" -v b="$later" 'BEGIN {printf "  (the wait cursor came up under callgrind: %d instructions; without it %.2fx)\n", c, (a - c) / b}'
awk -v a="$dialog3000" -v b="$dialog24" 'BEGIN {printf "Custom Font dialog: %d instructions with 3,000 families, with 24 %d: %.2fx (at most 2.00)\n", a, b, a / b}'
awk -v a="$editor" -v b="$lists" 'BEGIN {printf "layout editor:      %d instructions, the same widgets %d: %.2fx (at most 1.30)\n", a, b, a / b}'
awk -v k="$running_kib" 'BEGIN {printf "editor running 6 s with the start sound: peak %.1f MiB (at most 32)\n", k / 1024}'
