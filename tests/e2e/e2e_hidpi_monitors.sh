#!/usr/bin/env bash
# Two monitors of different resolution, 1920 x 1080 and 3840 x 2160 side by side, at one scale for
# the desktop (HIDPI_XFT through xrdb) or one per monitor (HIDPI_SCREEN_FACTORS, the value of
# QT_SCREEN_SCALE_FACTORS with commas for its semicolons, which CTest's lists eat); HIDPI_GROWTH
# is the second monitor's scale over the first's. On either monitor the title names the device
# pixel under the pointer and the view shows it in 6 x 6 device pixels, also after the window
# moves to the other monitor, where it keeps its size in logical pixels.
source "$(dirname "$0")/lib.sh"

command -v xrandr >/dev/null || e2e_fail "xrandr is not installed"
growth="${HIDPI_GROWTH:?HIDPI_GROWTH must give the second monitor's scale over the first's}"
xrandr --setmonitor A 1920/508x1080/286+0+0 screen >/dev/null || e2e_fail "setmonitor A"
xrandr --setmonitor B 3840/508x2160/286+1920+0 none >/dev/null || e2e_fail "setmonitor B"
if [ -n "${HIDPI_XFT:-}" ]; then echo "Xft.dpi: $HIDPI_XFT" | xrdb -merge || e2e_fail "xrdb failed"; fi
if [ -n "${HIDPI_SCREEN_FACTORS:-}" ]; then export QT_SCREEN_SCALE_FACTORS="${HIDPI_SCREEN_FACTORS//,/;}"; fi

mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=600\r\nY=20\r\nWidth=284\r\nHeight=500\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
[ "$WX" -ge 500 ] && [ $((WX + WW)) -le 1920 ] || e2e_fail "window at $WX, $WW wide, is not beside the painted area on the first monitor"
e2e_paint 0 0 500 500 checker 1920 0 800 800 checker

checker() { # x y -> RRGGBB of the painted pixel
  printf '%02X%02X%02X' $(($1 & 255)) $(($2 & 255)) $(((($1 + $2) & 1) ? 0xC0 : 0x40))
}
look() { # name x y
  e2e_move "$2" "$3"
  e2e_wait_title "^Tintoral - $(checker "$2" "$3")\$"
  e2e_check_view "$1" 0 6 "$2" "$3"
}

look "window on A, pointer on A" 301 203
look "window on A, pointer on B" 2301 203

xdotool windowmove "$WIN" 2800 100
want=$(awk -v w="$WW" -v g="$growth" 'BEGIN{printf "%d", w * g}')
end=$((SECONDS + 5))
while :; do
  read -r _ _ w _ <<<"$(e2e_window_geometry)"
  [ $((w - want)) -le 1 ] && [ $((want - w)) -le 1 ] && break
  [ $SECONDS -ge $end ] && e2e_fail "on monitor B the client is $w device pixels wide, expected about $want"
  sleep 0.05
done
e2e_log "moved to monitor B: $WW device pixels wide before, $w now"
look "window on B, pointer on B" 2302 204
look "window on B, pointer on A" 302 204
