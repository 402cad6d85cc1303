#!/usr/bin/env bash
# The arrow keys move the pointer by one pixel through the desktop's remote-desktop interface:
# one-pixel stripes under the pointer tell the steps apart.
source "$(dirname "$0")/wl_lib.sh"

wl_start 700 20
wl_colours_start 808080
wl_paint fill 299 300 1 100 FF0000
wl_paint fill 300 300 1 100 00FF00
wl_paint fill 301 300 1 100 0000FF
wl_focus
wl_move 299 399
e2e_wait_title '^Tintoral - FF0000$'
wl_key Right
e2e_wait_title '^Tintoral - 00FF00$'
e2e_title_stays 'Tintoral - 00FF00' 0.5
wl_key Left
e2e_wait_title '^Tintoral - FF0000$'
wl_key Down
e2e_wait_title '^Tintoral - 808080$'
wl_key Up
e2e_wait_title '^Tintoral - FF0000$'
e2e_log "each arrow key moved the pointer by one pixel ($(wl_counter motions) motions through the portal so far)"
