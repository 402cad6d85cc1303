#!/usr/bin/env bash
# The desktop ends the screen sharing mid-run: the hint line says so, and a click on it starts
# sharing again.
source "$(dirname "$0")/wl_lib.sh"

wl_colours_start 1E90FF
wl_start 700 20
wl_focus
wl_move 300 300
e2e_wait_title '^Tintoral - 1E90FF$'
wl_ctl EndCasts >/dev/null
wl_wait_log "The desktop stopped sharing the screen"
wl_wait_hint maroon "after the end"
wl_paint fill 250 250 100 100 FFFF00
e2e_title_stays 'Tintoral - 1E90FF' 0.5
e2e_log "the end shows on the hint line and sampling stops"

wl_retry_from_hint 300 300 '^Tintoral - FFFF00$'
e2e_log "a click on the hint line started sharing again"
