#!/usr/bin/env bash
# The user refuses to share the screen: the hint line says so and offers to ask again, the window
# keeps working without sampling, and a click on the hint line asks again.
source "$(dirname "$0")/wl_lib.sh"

wl_colours_start 1E90FF
wl_ctl SetPolicy refuse >/dev/null
wl_start 700 20
read -r WX WY WW WH <<<"$(wl_window_geometry)"
wl_wait_log "Without screen sharing Tintoral cannot see the screen"
wl_click $((WX + 25)) $((WY + 72))
wl_wait_hint maroon "refused"
wl_move 300 300
sleep 0.5
[ "$(e2e_title)" != "Tintoral - 1E90FF" ] || e2e_fail "sampled without sharing"
# A grabbed chip takes a typed colour as ever.
xdotool key --clearmodifiers ctrl+g
wl_click $((WX + 200)) $((WY + 180))
xdotool key --clearmodifiers ctrl+a
xdotool type --clearmodifiers --delay 20 ff8000
e2e_wait_title '^Tintoral - FF8000$'
e2e_log "refusal shows on the hint line; a grabbed chip takes typed colours"

wl_ctl SetPolicy accept >/dev/null
xdotool key --clearmodifiers F2
wl_retry_from_hint 300 300 '^Tintoral - 1E90FF$'
e2e_log "a click on the hint line asked again and sampling started"
