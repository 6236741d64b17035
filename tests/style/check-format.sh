#!/usr/bin/env bash
# The house style, checked without changing a file: clang-format (.clang-format) over the sources
# the format target formats, from the top of the source tree. Skipped (status 77) where
# clang-format is not installed (scripts/install-deps.sh installs it).
# Usage: tests/style/check-format.sh CLANG_FORMAT FILE...
set -uo pipefail
formatter="$1"
shift
if [ ! -x "$formatter" ]; then
  echo "clang-format is not installed: the house style is not checked"
  exit 77
fi
"$formatter" --dry-run -Werror "$@" || {
  echo "Some sources are not in the house style: cmake --build build --target format applies it."
  exit 1
}
