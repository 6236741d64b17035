# Sourced by the tests that run the editor under a real window manager: starts Xvfb and openbox
# on a display of their own, gives the editor a data folder and a runtime folder of its own with
# the new-portal fixture as its portal, and cleans all of it up on exit. Sets $work, $data and
# DISPLAY; the test sets $editor_pid to the editor it starts, which is ended first on exit.
# Needs $fixtures set to the fixtures folder.
source "$(dirname "${BASH_SOURCE[0]}")/openbox-display.sh"
work=$(mktemp -d)
editor_pid=""
cleanup() {
  # The editor first: a start or close that failed leaves it running on this display.
  [ -z "$editor_pid" ] || kill "$editor_pid" 2>/dev/null || true
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_openbox_display "$work" || { echo "FAIL: openbox did not start"; exit 1; }

mkdir -p "$work/data/ZEL/KIV" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
data="$work/data/ZEL/KIV"
cp "$fixtures/portal/new-portal.kiv" "$data/portal.kiv"
