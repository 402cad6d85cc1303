#!/usr/bin/env bash
# On a wlroots desktop (sway with its portal) screen sharing reports no pointer: the window says
# so on the hint line instead of sampling, and asks for no sharing it could not use.
source "$(dirname "$0")/wl_lib.sh"

wl_start 0 0
wl_wait_log "This desktop shares the screen without the pointer's position"
wl_wait_hint maroon "no pointer"
e2e_assert_eq "Tintoral" "$(e2e_title)" "no sample without the pointer"
shot="$E2E_TMP/shot.png"
wl_screenshot "$shot"
[ -n "${E2E_SHOT_DIR:-}" ] && cp "$shot" "$E2E_SHOT_DIR/wl_sway_no_pointer.png"
e2e_log "sway: the hint line shows that this desktop gives no pointer"
