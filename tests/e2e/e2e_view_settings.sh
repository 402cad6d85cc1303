#!/usr/bin/env bash
# The view as the user left it comes back at the next start: the zoom the wheel over the view gave,
# the grid, the hi-lite switched off and the mixer page, all read off the screen.
source "$(dirname "$0")/lib.sh"

MIXER=(1 $((1 + 41 + 97 + 58)) 273 195)  # the Mixer panel in the client area: x y w h
SLIDERS_TAB=(11 340)

checker() { # x y -> RRGGBB of the painted pixel
  printf '%02X%02X%02X' $(($1 & 255)) $(($2 & 255)) $(((($1 + $2) & 1) ? 0xC0 : 0x40))
}

# Crops a client-area rectangle of the window (x y w h) into a file.
crop() {
  local g; read -r -a g <<<"$(e2e_window_geometry)"
  import -window root -crop "${4}x${5}+$((g[0] + $2))+$((g[1] + $3))" +repage -depth 8 "$1" || e2e_fail "screenshot failed"
}

# Pixels of the hi-lite's maroon in the magnified view; the checkerboard and the grid have none.
view_maroon() {
  local g; read -r -a g <<<"$(e2e_window_geometry)"
  local top=$((1 + 41 + 97 + 58 + 195 + 35))
  import -window root -crop "$((g[2] - 4))x$((g[3] - top - 20))+$((g[0] + 2))+$((g[1] + top))" +repage png:- |
    convert png:- -fill black +opaque '#800000' -fill white -opaque '#800000' -format '%[fx:round(mean*w*h)]' info:
}

at_pointer() {
  e2e_move 301 203
  e2e_wait_title "^Tintoral - $(checker 301 203)\$"
}

start_again() {
  (cd "$(e2e_app_dir)" && exec ./tintoral >>"$E2E_TMP/app.log" 2>&1) &
  e2e_wait_window $!
}

mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=1000\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY _ _ <<<"$(e2e_window_geometry)"
[ "$WX" -ge 800 ] || e2e_fail "window at x $WX overlaps the painted area"
e2e_paint 0 0 800 800 checker
at_pointer
e2e_check_view "first start" 0 6 301 203
crop "$E2E_TMP/hex_page.ppm" "${MIXER[@]}"

# Two notches of the wheel over the view: 6 -> 8 -> 10.
e2e_move $((WX + 135)) $((WY + 520))
xdotool click 4
sleep 0.1
xdotool click 4
at_pointer
e2e_check_view "two notches up" 0 10 301 203
e2e_key alt+g
e2e_check_view "grid on" 1 10 301 203
e2e_click_at "${SLIDERS_TAB[@]}"
at_pointer
sleep 0.3
crop "$E2E_TMP/sliders_page.ppm" "${MIXER[@]}"
compare -metric AE "$E2E_TMP/hex_page.ppm" "$E2E_TMP/sliders_page.ppm" null: 2>/dev/null &&
  e2e_fail "the Sliders page looks like the Hex page"
e2e_key alt+l
sleep 0.3
e2e_assert_eq 0 "$(view_maroon)" "hi-lite pixels with the hi-lite off"
e2e_wm_close || e2e_fail "the program did not close"
e2e_wait_exit 0

start_again
at_pointer
sleep 0.3
e2e_assert_eq 0 "$(view_maroon)" "hi-lite pixels after the restart"
crop "$E2E_TMP/sliders_again.ppm" "${MIXER[@]}"
diff=$(compare -metric AE "$E2E_TMP/sliders_page.ppm" "$E2E_TMP/sliders_again.ppm" null: 2>&1)
e2e_assert_eq 0 "$diff" "pixels of the Mixer panel that differ after the restart"
e2e_key alt+l
e2e_check_view "after the restart" 1 10 301 203
e2e_log "ok"
