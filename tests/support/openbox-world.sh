# Sourced by the tests that run the editor under a real window manager: starts Xvfb and openbox
# on a display of their own, gives the editor a data folder and a runtime folder of its own with
# the new-portal fixture as its portal, and cleans all of it up on exit. Sets $work, $data and
# DISPLAY; the test sets $editor_pid to the editor it starts, which is ended first on exit.
# Needs $fixtures set to the fixtures folder.
work=$(mktemp -d)
pids=()
editor_pid=""
cleanup() {
  # The editor first: a start or close that failed leaves it running on this display.
  [ -z "$editor_pid" ] || kill "$editor_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
# A window manager announces itself on the root window once it manages windows; the editor must
# not start before, or its first frame is placed without one.
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done  # up to 30 s on a loaded machine
wm_running || { echo "FAIL: openbox did not start"; exit 1; }

mkdir -p "$work/data/ZEL/KIV" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
data="$work/data/ZEL/KIV"
cp "$fixtures/portal/new-portal.kiv" "$data/portal.kiv"
