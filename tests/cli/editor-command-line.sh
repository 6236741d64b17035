#!/usr/bin/env bash
# The editor's command line end to end: --help and --version answer without any display, a
# usage error is one line of usage and a hint with status 2.
# Usage: editor-command-line.sh PATH/TO/lumora-portal VERSION
set -uo pipefail
program="$1"
version="$2"
failed=0
expect() {  # description, expected, actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failed=1
  fi
}

# No display at all: a program that looked for one would stop with Qt's own error.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)
out=$("${no_display[@]}" "$program" --version 2>&1); status=$?
expect "--version" "lumora-portal $version|0" "$out|$status"
out=$("${no_display[@]}" "$program" some.kiv --help 2>&1); status=$?
expect "--help status" "0" "$status"
expect "--help first line" "usage: lumora-portal [FILE.kiv]" "${out%%$'\n'*}"

err=$(QT_QPA_PLATFORM=offscreen "$program" --bogus 2>&1 >/dev/null); status=$?
expect "unknown option" "lumora-portal: error: unknown option: --bogus
usage: lumora-portal [FILE.kiv]
Try 'lumora-portal --help' for more information.|2" "$err|$status"
exit "$failed"
