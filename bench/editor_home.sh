# Sourced by the benches that start the editor, from the top of the source tree with $bin set to
# the build's bin folder. The editor is measured as it runs on a user's machine: on a display,
# with a data folder and a runtime folder of its own, so nothing of the caller's changes a figure.

require_built() {  # the programs (or modules) in $bin the bench runs: it builds nothing
  local program
  for program in "$@"; do
    [ -x "$bin/$program" ] || { echo "missing $bin/$program: build it first" >&2; exit 2; }
  done
}

on_a_display() {  # the script's arguments: without a display, the script starts again under xvfb-run
  if [ -z "${DISPLAY:-}" ] && [ -z "${KIV_UNDER_XVFB:-}" ]; then
    exec env KIV_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
}

editor_home() {  # sets $work, removed on exit; the editor's data folder is $work/data/ZEL/KIV
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/data/ZEL/KIV" "$work/runtime"
  chmod 700 "$work/runtime"
  export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
}
