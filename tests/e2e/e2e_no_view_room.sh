#!/usr/bin/env bash
# The live colour needs no magnified view: on a first start, in a window too low for one cell and
# with the Magnify panel collapsed, the title and the colour box follow the pointer.
source "$(dirname "$0")/lib.sh"

# Inside the colour box, clear of its caption (Color panel at 139, the box at 10, 14, 109 x 37).
BOX=(16 157)

e2e_paint 0 0 150 150 1E90FF 0 200 150 150 808000

for case in "first start" "low window" "Magnify collapsed"; do
  rm -rf "$E2E_TMP/app"
  mkdir -p "$E2E_TMP/app"
  case "$case" in
    "low window") printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=440\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini" ;;
    "Magnify collapsed")
      printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=450\r\n\r\n[Panel5]\r\nClosed=1\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini" ;;
  esac
  e2e_start
  read -r WX WY _ _ <<<"$(e2e_window_geometry)"
  [ "$WX" -ge 150 ] || e2e_fail "$case: window at x $WX overlaps the painted areas"
  for spot in "75 75 1E90FF" "75 275 808000"; do
    read -r x y hex <<<"$spot"
    e2e_move "$x" "$y"
    e2e_wait_title "^Tintoral - $hex\$"
    e2e_wait_pixel $((WX + BOX[0])) $((WY + BOX[1])) "$hex" "$case: colour box"
  done
  [ -n "${E2E_SHOT_DIR:-}" ] && e2e_screenshot "$E2E_SHOT_DIR/e2e_no_view_room_${case// /_}.png"
  e2e_wm_close || e2e_fail "$case: the program did not close"
  wait "$TINTORAL_PID"; TINTORAL_PID=""; WIN=""
  e2e_log "$case: title and colour box followed the pointer"
done
