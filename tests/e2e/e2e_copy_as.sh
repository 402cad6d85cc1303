#!/usr/bin/env bash
# A chip's context menu copies its colour in a chosen format, Ctrl+Shift+C copies in it again,
# and a middle-click puts the primary selection into a field by the field's rules.
source "$(dirname "$0")/lib.sh"

CHIP1_X=16; CHIP_Y=$((41 + 15 + 5))
COLOR_TOP=$((41 + 97))
TXTRGB_X=$((170 + 29)); TXTRGB_Y=$((COLOR_TOP + 34 + 8))
CMDCOPY_X=$((230 + 17)); CMDCOPY_Y=$((COLOR_TOP + 34 + 8))

# Waits until the program shows N windows: the main window and its open menus.
wait_windows() {
  local n="$1" end=$((SECONDS + 5)) got
  while :; do
    got=$(xdotool search --onlyvisible --pid "$TINTORAL_PID" 2>/dev/null | wc -l)
    [ "$got" -eq "$n" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "expected $n windows of the program, got $got"
    sleep 0.05
  done
}

e2e_paint 100 100 200 200 1E90FF
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY _ _ <<<"$(e2e_window_geometry)"

e2e_move 150 150
e2e_key F1
e2e_wait_title '^Tintoral - 1E90FF$'
e2e_key ctrl+g
e2e_wait_region_text $((WX + 11 + 3)) $((WY + 41 + 15 + 3)) 23 24

# Right-click chip 1: its menu holds "Copy as"; the seventh format is oklch().
e2e_move $((WX + CHIP1_X)) $((WY + CHIP_Y))
xdotool click 3
wait_windows 2
xdotool key Down Right
wait_windows 3
xdotool key Down Down Down Down Down Down Return
wait_windows 1
e2e_wait_clipboard 'oklch(65.20% 0.190 253.205)'

# Something else on the clipboard, then the shortcut copies in the format chosen last.
printf 'other' | xclip -selection clipboard
e2e_wait_clipboard other
e2e_key ctrl+shift+c
e2e_wait_clipboard 'oklch(65.20% 0.190 253.205)'

# A middle-click pastes the primary selection: its first line only, and the # form is taken.
# Selecting the field's text makes it the selection, so the selection is set after emptying it.
e2e_click_at "$TXTRGB_X" "$TXTRGB_Y"
e2e_key ctrl+a BackSpace
printf '#336699\nrm -rf /\n' | xclip -selection primary
xdotool click 2
e2e_wait_title '^Tintoral - 336699$'
e2e_key Return
e2e_click_at "$CMDCOPY_X" "$CMDCOPY_Y"
e2e_wait_clipboard 336699
e2e_log "ok"
