#!/usr/bin/env bash
# Live sampling on the Wayland desktop: known colours under the pointer on both monitors show in
# the title, and the magnified view frames the pointer's pixel in its cell.
source "$(dirname "$0")/wl_lib.sh"

wl_start 700 20
wl_colours_start 808080
# The first monitor is 1024 x 768 at 0,0; the second 640 x 480 right of it.
wl_paint fill 50 50 100 100 FF0000
wl_paint fill 200 50 100 100 1E90FF
wl_paint fill 50 200 100 100 0000FF
wl_paint fill 50 350 100 100 00FF00
wl_paint fill 100 400 1 1 FFFFFF
wl_paint fill 1100 50 100 100 FFFF00
wl_paint fill 1300 300 100 100 800080

for spot in "100 100 FF0000" "250 100 1E90FF" "100 250 0000FF" "500 500 808080" "100 400 FFFFFF" "101 400 00FF00" \
            "1150 100 FFFF00" "1350 350 800080" "1600 450 808080"; do
  read -r x y hex <<<"$spot"
  wl_move "$x" "$y"
  e2e_wait_title "^Tintoral - $hex\$"
done
e2e_log "colours under the pointer on both monitors: OK"

wl_move 100 400
e2e_wait_title '^Tintoral - FFFFFF$'
sleep 0.3
wl_check_view 6 00ff00 ffffff wl_sampling
