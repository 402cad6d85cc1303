#!/usr/bin/env bash
# A colour that changes under a pointer that does not move shows in the title and the view: the
# desktop sends a frame only when the screen changes, and the window samples again when it does.
source "$(dirname "$0")/wl_lib.sh"

wl_start 700 20
wl_colours_start 808080
wl_paint fill 200 200 200 200 1E90FF
wl_move 300 300
e2e_wait_title '^Tintoral - 1E90FF$'
for hex in FFFF00 800080 1E90FF; do
  wl_paint fill 200 200 200 200 "$hex"
  e2e_wait_title "^Tintoral - $hex\$"
done
wl_paint fill 200 200 200 200 FFFF00
e2e_wait_title '^Tintoral - FFFF00$'
sleep 0.3
wl_check_view 6 ffff00 ffff00 wl_still_pointer
