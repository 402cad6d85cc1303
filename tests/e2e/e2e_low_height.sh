#!/usr/bin/env bash
# A settings file whose height leaves no room below the frame still brings up a window the user
# can see and close; before framing (height 0) and after it (a height smaller than the frame).
source "$(dirname "$0")/lib.sh"

for height in 0 10; do
  mkdir -p "$E2E_TMP/app"
  printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=%d\r\n\r\n' "$height" >"$E2E_TMP/app/Tintoral.ini"
  e2e_start
  # The window manager frames the window after it is shown; it must stay mapped through that.
  sleep 0.5
  xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || e2e_fail "Height=$height: the window is not on screen"
  read -r _ _ _ GH <<<"$(e2e_window_geometry)"
  [ "$GH" -ge 1 ] || e2e_fail "Height=$height: client height $GH"
  e2e_wm_close || e2e_fail "Height=$height: the program did not close"
  wait "$TINTORAL_PID"; status=$?; TINTORAL_PID=""; WIN=""
  e2e_assert_eq 0 "$status" "Height=$height: exit status"
  e2e_log "Height=$height: shown with client height $GH and closed"
done
