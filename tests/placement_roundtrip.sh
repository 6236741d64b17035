#!/usr/bin/env bash
# The editor's outer window (frame and title bar included) comes back where the user left it,
# under a real window manager: started maximized and restored, then ten times over, start the
# editor, check where its frame stands, move it, close it. Then a stored place above or beyond the screen puts the title bar on it.
# Needs Xvfb, openbox, xdotool, xwininfo and xprop. Usage: tests/placement_roundtrip.sh EDITOR FIXTURES
set -euo pipefail
editor=$1
fixtures=$2

source "$(dirname "$0")/support/openbox-world.sh"

twips_per_pixel=15  # Xvfb's screen has 96 dots per inch

settings() {  # width height state left top, in twips
  printf '724\r\n[RECENT]\r\n\r\n\r\n\r\n\r\n\r\n[SETTINGS]\r\nSOUND=OFF\r\n\r\n[WINDOW]\r\n%s,%s,%s,%s,%s\r\n' "$@" >"$data/kiv.ini"
}
stored() {  # the stored outer bounds in pixels: left top width height
  # The five values (width, height, state, left, top) stand on one line or on one line each.
  tr -d '\r' <"$data/kiv.ini" | awk -v t=$twips_per_pixel '
    /^\[WINDOW\]/ {window = 1; next}
    window && NF {n = split($0, parts, /[ ,]+/); for (i = 1; i <= n; i++) if (parts[i] != "") v[++k] = parts[i]}
    END {print v[4] / t, v[5] / t, v[1] / t, v[2] / t}'
}
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame_of() {  # the outer window on screen (the window manager's frame): left top width height
  local window=$1 parent
  while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {print $4}') && [ "$parent" != "$root" ]; do
    window=$parent
  done
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

failures=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

start_editor() {
  "$editor" >/dev/null 2>&1 &
  editor_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name ' - Lumora Portal Generator$' | head -n 1)
  [ -n "$window" ] || { echo "FAIL: the editor's window did not appear"; exit 1; }
}
settle() {  # until the frame stops changing (the window manager frames the window, it is fitted)
  local last="" now
  for _ in $(seq 30); do
    sleep 0.2
    now=$(frame_of "$window")
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
}
close_editor() {
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$editor_pid" -f /dev/null || { echo "FAIL: the editor did not close"; exit 1; }
  editor_pid=""  # gone: its number may be given to another process
}

# Stored maximized with normal bounds of 700 x 500 pixels at (100, 80): restored (a double click
# on the title bar), the outer window takes those bounds.
settings $((700 * twips_per_pixel)) $((500 * twips_per_pixel)) 2 $((100 * twips_per_pixel)) $((80 * twips_per_pixel))
expected=$(stored)
start_editor
settle >/dev/null
xdotool mousemove --sync 640 6 click --repeat 2 --delay 100 1
check "restored from maximized" "$expected" "$(settle)"
close_editor
check "stored after restoring" "$expected" "$(stored)"

for round in $(seq 10); do
  expected=$(stored)
  start_editor
  check "round $round: frame at start" "$expected" "$(settle)"
  xdotool windowmove "$window" $((100 + 13 * round)) $((80 + 7 * round))
  moved=$(settle)
  close_editor
  check "round $round: stored at close" "$moved" "$(stored)"
done

# Stored above the screen, and below it: the title bar comes back onto the screen.
for top in -3000 999999; do
  settings $((700 * twips_per_pixel)) $((500 * twips_per_pixel)) 0 $((100 * twips_per_pixel)) "$top"
  start_editor
  read -r x y w h <<<"$(settle)"
  close_editor
  if [ "$y" -lt 0 ] || [ $((y + h)) -gt 1024 ]; then
    echo "FAIL: stored top $top: frame at y=$y, height $h, off the screen"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "placement round trip: 10 rounds and 2 clamped starts as expected"
exit $((failures > 0))
