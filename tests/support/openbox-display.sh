# Sourced by the scripts that run windows under a real window manager. start_openbox_display
# FOLDER starts Xvfb on a display of its own (its number written into FOLDER) and openbox on it,
# exports DISPLAY and adds both processes to display_pids for the caller to end. It returns 1
# when openbox has not started after 30 s.
display_pids=()
start_openbox_display() {
  local folder=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
  display_pids+=($!)
  for _ in $(seq 50); do [ -s "$folder/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$folder/display")"
  openbox >/dev/null 2>&1 &
  display_pids+=($!)
  # A window manager announces itself on the root window once it manages windows; a window must
  # not be shown before, or its first frame is placed without one.
  for _ in $(seq 300); do  # up to 30 s on a loaded machine
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    sleep 0.1
  done
  return 1
}
