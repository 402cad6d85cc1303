#!/usr/bin/env bash
# Panels on the real framed window: the Magnify panel closed at one run reopens at 86 pixels on the next.
source "$(dirname "$0")/lib.sh"

MAGNIFY_TOGGLE=(61 $((1 + 41 + 97 + 58 + 195 + 6)))

wait_height() { # client height, message
  local end=$((SECONDS + 5)) g
  while :; do
    read -r -a g <<<"$(e2e_window_geometry)"
    [ "${g[3]}" = "$1" ] && return 0
    [ $SECONDS -ge $end ] && e2e_fail "$2: client height ${g[3]}, expected $1"
    sleep 0.05
  done
}

wm_close() {
  e2e_wm_close || e2e_fail "the program did not close"
  wait "$TINTORAL_PID"; TINTORAL_PID=""
}

e2e_start
xdotool windowsize "$WIN" 284 700
wait_height 700 "grown window"
# Docked panels 391, status bar 17 and the 1-pixel border leave Magnify 700 - 410 = 290.
e2e_click_at "${MAGNIFY_TOGGLE[@]}"
wait_height $((700 - 290 + 11)) "collapsed Magnify panel"
wm_close
grep -A1 -F '[Panel5]' "$(e2e_app_dir)/Tintoral.ini" | grep -q $'^Closed=1\r$' || e2e_fail "Magnify not saved as closed"

app=$(e2e_app_dir)
(cd "$app" && exec ./tintoral >>"$E2E_TMP/app.log" 2>&1) &
TINTORAL_PID=$!
WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral' 2>/dev/null | head -n1)
[ -n "$WIN" ] || e2e_fail "the window did not appear on the second start"
e2e_focus
sleep 0.3
wait_height 421 "second start"
# It was already 11 high when start-up collapsed it, so it reopens at 86.
e2e_click_at "${MAGNIFY_TOGGLE[@]}"
wait_height $((421 + 75)) "reopened Magnify panel"
e2e_log "Magnify reopened at 86"
