#!/usr/bin/env bash
# A portal that shares the screen but offers no remote-desktop interface: sampling works, and the
# arrow keys, which cannot move the pointer there, say so on the hint line.
source "$(dirname "$0")/wl_lib.sh"

wl_portal_offers ScreenCast
wl_colours_start 808080
wl_paint fill 299 300 1 100 FF0000
wl_paint fill 300 300 1 100 00FF00
wl_start 700 20
wl_focus
wl_wait_title_at 299 350 '^Tintoral - (FF0000|00FF00)$'
wl_move 299 350
wl_wait_title_steady 'Tintoral - FF0000'
wl_wait_hint plain "while sampling"
motions=$(wl_counter motions)
wl_key Right
wl_wait_hint maroon "after an arrow key" 5
e2e_title_stays 'Tintoral - FF0000' 0.5
[ "$(wl_counter motions)" = "$motions" ] || e2e_fail "the pointer was moved without the remote-desktop interface"
e2e_log "sampling without the remote-desktop interface; the arrow key left the pointer and said so"
