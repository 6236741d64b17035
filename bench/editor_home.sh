# Sourced by the benches that start the editor, from the top of the source tree with $bin set to
# the build's bin folder. The editor is measured as it runs on a user's machine: on a display,
# with a data folder and a runtime folder of its own, so nothing of the caller's changes a figure.

require_built() {  # the programs (or modules) in $bin the bench runs: it builds nothing
  local program
  for program in "$@"; do
    [ -x "$bin/$program" ] || { echo "missing $bin/$program: build it first" >&2; exit 2; }
  done
}

# What the script started, ended and removed when it exits.
started_pids=()
made_folders=()
clean_up() {
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ ${#made_folders[@]} -eq 0 ] || rm -rf "${made_folders[@]}"
}
trap clean_up EXIT

# Without a display, an Xvfb screen of its own with openbox on it: a window's first frame is
# the one the window manager has placed (maximized, at the screen's size), as the user sees it.
source tests/support/openbox-display.sh
on_a_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  local folder started
  folder=$(mktemp -d)
  made_folders+=("$folder")
  start_openbox_display "$folder" && started=0 || started=1
  started_pids+=("${display_pids[@]}")
  [ "$started" -eq 0 ] || { echo "openbox did not start" >&2; exit 1; }
}

editor_home() {  # sets $work; the editor's data folder is $work/data/ZEL/KIV
  work=$(mktemp -d)
  made_folders+=("$work")
  mkdir -p "$work/data/ZEL/KIV" "$work/runtime"
  chmod 700 "$work/runtime"
  export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
}
