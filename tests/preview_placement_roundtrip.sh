#!/usr/bin/env bash
# The preview window under a real window manager. Opened over a maximized editor it makes room
# (the editor beside it, not under it), stays in front when the editor is clicked and leaves the
# focus in the editor, which has loaded no software OpenGL for it. Then ten times over: start the
# editor with the preview remembered open, check where the preview's outer window (frame and
# title bar included) stands and that the editor kept the focus, move the preview, close it now
# and then with F5 or Esc inside it, end the editor, check what was stored.
# Needs Xvfb, openbox, xdotool, xwininfo and xprop. Usage: tests/preview_placement_roundtrip.sh EDITOR FIXTURES
set -euo pipefail
editor=$1
fixtures=$2

source "$(dirname "$0")/support/openbox-world.sh"
# Maximized, with normal bounds of 700 x 500 pixels at (100, 80) (in twips, 15 to the pixel).
printf '724\r\n[RECENT]\r\n\r\n\r\n\r\n\r\n\r\n[SETTINGS]\r\nSOUND=OFF\r\n\r\n[WINDOW]\r\n10500,7500,2,1500,1200\r\n' >"$data/kiv.ini"

stored() {  # what preview.ini holds: open left top width height
  tr -d '\r' <"$data/preview.ini" | awk -F= '{v[$1] = $2} END {print v["OPEN"], v["LEFT"], v["TOP"], v["WIDTH"], v["HEIGHT"]}'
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
settle() {  # until the window's frame stops changing
  local last="" now
  for _ in $(seq 30); do
    sleep 0.2
    now=$(frame_of "$1")
    [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
}
settle_preview() {  # as settle, into $preview_frame; the preview's window is made anew once the
                    # engine first draws into it, so it is looked up again each time
  local last=""
  for _ in $(seq 40); do
    sleep 0.25
    find_preview
    preview_frame=$(frame_of "$preview" 2>/dev/null) || preview_frame=""
    [ -n "$preview_frame" ] && [ "$preview_frame" = "$last" ] && break
    last=$preview_frame
  done
}

failures=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected $2, got $3"
    failures=$((failures + 1))
  fi
}

find_window() {  # by its title; a search meeting a window that goes as it looks fails, so look again
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}
start_editor() {
  "$editor" >/dev/null 2>&1 &
  editor_pid=$!
  window=$(find_window ' - Lumora Portal Generator$')
  [ -n "$window" ] || { echo "FAIL: the editor's window did not appear"; exit 1; }
}
find_preview() {
  preview=$(find_window '^Preview$')
  [ -n "$preview" ] || { echo "FAIL: the preview did not appear"; exit 1; }
}
preview_gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Preview$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
open_preview() {  # F5 in the editor
  xdotool windowactivate --sync "$window" key --clearmodifiers F5
  find_preview
}
close_editor() {
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  timeout 20 tail --pid="$editor_pid" -f /dev/null || { echo "FAIL: the editor did not close"; exit 1; }
  editor_pid=""
}
hex() { printf '0x%x' "$1"; }
above() {  # whether the first window stands above the second in the window manager's stacking
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk -v a="$(hex "$1")" -v b="$(hex "$2")" '
    {for (i = 5; i <= NF; i++) {if ($i == a) ia = i; if ($i == b) ib = i}} END {print (ia > ib) ? "above" : "below"}'
}
overlap() {  # whether two frames (left top width height) overlap
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  if [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]; then
    echo "overlap"
  else
    echo "apart"
  fi
}

# Over the maximized editor: room is made, the preview stays in front, the editor keeps the focus,
# and no OpenGL is emulated in software for it.
start_editor
settle "$window" >/dev/null
open_preview
settle_preview
editor_frame=$(settle "$window")
check "editor beside the preview ($editor_frame, $preview_frame)" apart "$(overlap "$editor_frame" "$preview_frame")"
# Xvfb has no graphics device: the preview draws in software, and Mesa's software OpenGL (its
# drivers and the LLVM they compile with) is not loaded.
software_gl=$(awk '$6 ~ /libLLVM|swrast|llvmpipe/ {n = split($6, part, "/"); print part[n]}' "/proc/$editor_pid/maps" | sort -u | xargs)
check "software OpenGL in the editor with the preview open" "" "$software_gl"
check "the preview belongs to the editor" "$(hex "$window")" "$(xprop -id "$preview" WM_TRANSIENT_FOR | awk '{print $NF}')"
check "focus after F5" "$window" "$(xdotool getactivewindow)"
read -r ex ey ew eh <<<"$editor_frame"
xdotool mousemove --sync $((ex + ew / 2)) $((ey + eh - 40)) click 1
sleep 0.3
check "the preview after a click in the editor" above "$(above "$preview" "$window")"
xdotool windowactivate --sync "$preview" key F1
help=$(find_window 'Help$')
check "F1 in the preview opens help" yes "$([ -n "$help" ] && echo yes || echo no)"
[ -z "$help" ] || xdotool windowclose "$help" 2>/dev/null || true
close_editor
check "stored at close" "1 $preview_frame" "$(stored)"

for round in $(seq 10); do
  read -r open left top width height <<<"$(stored)"
  start_editor
  if [ "$open" = 1 ]; then
    find_preview
    check "round $round: the editor keeps the focus" "$window" "$(xdotool getactivewindow)"
  else
    open_preview
  fi
  settle_preview
  check "round $round: preview at start" "$left $top $width $height" "$preview_frame"
  xdotool windowmove "$preview" $((560 + 11 * round)) $((7 * round))
  settle_preview
  moved=$preview_frame
  case $round in
    4) xdotool windowactivate --sync "$preview" key F5 ;;
    7) xdotool windowactivate --sync "$preview" key Escape ;;
  esac
  if [ "$round" = 4 ] || [ "$round" = 7 ]; then
    preview_gone || { echo "FAIL: round $round: the preview did not close"; failures=$((failures + 1)); }
    open=0
  else
    open=1
  fi
  close_editor
  check "round $round: stored at close" "$open $moved" "$(stored)"
done

[ "$failures" -eq 0 ] && echo "preview placement: room made, kept in front, focus kept, 10 rounds as expected"
exit $((failures > 0))
