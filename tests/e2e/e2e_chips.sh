#!/usr/bin/env bash
# Chips and entry fields on the real window: grab, chip keys, pointer nudges, typed hex, clipboard.
source "$(dirname "$0")/lib.sh"

# Client-area points: the Chips panel lies below the 41-pixel Palettes panel, the Color panel below both.
CHIP1_X=16; CHIP2_X=48; CHIP_Y=$((41 + 15 + 5))
COLOR_TOP=$((41 + 97))
TXTRGB_X=$((170 + 29)); TXTRGB_Y=$((COLOR_TOP + 34 + 8))
CMDCOPY_X=$((230 + 17)); CMDCOPY_Y=$((COLOR_TOP + 34 + 8))
CMDHASH_X=$((152 + 8)); CMDHASH_Y=$((COLOR_TOP + 34 + 8))

e2e_paint 100 100 200 200 1E90FF 100 400 200 200 336699
# Our own settings place the window clear of the painted areas, tall enough for every panel.
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
e2e_log "window at $WX,$WY size ${WW}x$WH"
[ "$WX" -gt 300 ] || e2e_fail "the window covers the painted areas (x $WX)"

e2e_move 150 150
e2e_key F1
e2e_wait_title '^Tintoral - 1E90FF$'

e2e_key ctrl+g
# The grab is in once "Grab" shows on chip 1; only then may the pointer leave the colour.
e2e_wait_region_text $((WX + 11 + 3)) $((WY + 41 + 15 + 3)) 23 24
e2e_move 150 450
e2e_title_stays "Tintoral - 1E90FF" 0.5

e2e_key F2
e2e_wait_title '^Tintoral - 336699$'
e2e_wait_pixel $((WX + CHIP2_X)) $((WY + CHIP_Y)) 336699 "live chip 2 on screen"
e2e_wait_pixel $((WX + CHIP1_X)) $((WY + CHIP_Y)) 1E90FF "grabbed chip 1 on screen"
e2e_key F1
e2e_wait_title '^Tintoral - 1E90FF$'

e2e_move 150 450
e2e_key Right
e2e_wait_pointer "151 450" "Right moves the pointer one pixel while grabbed"
e2e_key Up
e2e_wait_pointer "151 449" "Up moves the pointer one pixel"
e2e_key F2
e2e_key Left Down
e2e_wait_pointer "150 450" "Left and Down on a live chip"
# One pixel per press: nothing more arrives later.
sleep 0.2
e2e_assert_eq "150 450" "$(e2e_pointer)" "no further pointer moves"
e2e_key F1

e2e_click_at "$TXTRGB_X" "$TXTRGB_Y"
e2e_key ctrl+a
e2e_type 00ff00
e2e_wait_title '^Tintoral - 00FF00$'

e2e_click_at "$CMDCOPY_X" "$CMDCOPY_Y"
e2e_wait_clipboard 00FF00
e2e_click_at "$CMDHASH_X" "$CMDHASH_Y"
e2e_click_at "$CMDCOPY_X" "$CMDCOPY_Y"
e2e_wait_clipboard '#00FF00'
e2e_title_stays "Tintoral - 00FF00" 0.2
e2e_log "ok"
