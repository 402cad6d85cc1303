#!/usr/bin/env bash
# The mixer on the real window: a hexagon cell, drags on the plane and the square, a wheel notch
# on the value slider, each grabbing chip 1 and writing the title.
source "$(dirname "$0")/lib.sh"

# Client-area points: the Mixer panel starts below three panels of 41, 97 and 58 and the 1-pixel border.
MIXER_TOP=$((1 + 41 + 97 + 58))
TAB_X=12
TAB_HEX_Y=$((MIXER_TOP + 29)); TAB_RAINBOW_Y=$((MIXER_TOP + 65))
TAB_HUE_Y=$((MIXER_TOP + 103)); TAB_SLIDERS_Y=$((MIXER_TOP + 138))
# Top-left of a page's client area.
PAGE_X=19; PAGE_Y=$((MIXER_TOP + 16))
CHIP1_X=12; CHIP1_Y=$((1 + 41 + 15))
TXTRGB_X=$((170 + 29)); TXTRGB_Y=$((1 + 41 + 97 + 34 + 8))

# A window right of the painted area, tall enough for every panel.
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_paint 0 0 300 300 1E90FF
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
e2e_log "window at $WX,$WY size ${WW}x$WH"
[ "$WX" -gt 300 ] || e2e_fail "the window covers the painted area (x $WX)"

shot="$E2E_TMP/shot.png"
window_shot() { # name: screenshot of the window's client area into $E2E_TMP/<name>.png
  e2e_screenshot "$shot"
  convert "$shot" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$E2E_TMP/$1.png" || e2e_fail "crop failed"
  # E2E_SHOT_DIR keeps the pictures for a look by eye.
  if [ -n "${E2E_SHOT_DIR:-}" ]; then cp "$E2E_TMP/$1.png" "$E2E_SHOT_DIR/e2e_mixer_$1.png"; fi
}
pixel() { e2e_pixel "$E2E_TMP/$1.png" "$2" "$3"; } # name x y (client coordinates)
# The point nearest (x, y) whose neighbours two pixels away share its colour, so a cell's edge or a
# marker is not what we read; prints "X Y RRGGBB".
uniform_point() { # name x y
  convert "$E2E_TMP/$1.png" -crop "15x15+$(($2 - 7))+$(($3 - 7))" +repage txt:- | awk -v ox=$(($2 - 7)) -v oy=$(($3 - 7)) '
    NR > 1 { split($1, p, "[,:]"); c[p[1], p[2]] = $3 }
    END {
      best = -1
      for (y = 2; y <= 12; y++) for (x = 2; x <= 12; x++) {
        v = c[x, y]
        if (v != c[x-2, y] || v != c[x+2, y] || v != c[x, y-2] || v != c[x, y+2]) continue
        d = (x - 7) * (x - 7) + (y - 7) * (y - 7)
        if (best < 0 || d < best) { best = d; bx = x; by = y; bv = v }
      }
      if (best < 0) exit 1
      print ox + bx, oy + by, substr(bv, 2, 6)
    }' || e2e_fail "no point inside one colour near ($2, $3) on $1"
}
chip1_colours() { # name: how many colours the inside of chip 1 shows
  convert "$E2E_TMP/$1.png" -crop "23x22+$((CHIP1_X + 3))+$((CHIP1_Y + 4))" +repage -format %k info:
}
at() { echo $((WX + $1)) $((WY + $2)); } # client -> screen
drag() { # x0 y0 x1 y1 ... in client coordinates: press at the first point, move through the rest, release
  e2e_move $(at "$1" "$2"); xdotool mousedown 1; shift 2
  while [ $# -ge 2 ]; do e2e_move $(at "$1" "$2"); sleep 0.05; shift 2; done
  xdotool mouseup 1
}
away() { e2e_move 150 150; }

away
e2e_key F1
e2e_wait_title '^Tintoral - 1E90FF$'
e2e_click_at "$TAB_X" "$TAB_HEX_Y"
away
sleep 0.3
window_shot hex
[ "$(chip1_colours hex)" = 1 ] || e2e_fail "chip 1 shows more than its colour while live"

# Hexagon: a cell left of the centre; the picker sits at (17, 31) on its page.
CELL_X=$((PAGE_X + 17 + 40)); CELL_Y=$((PAGE_Y + 31 + 55))
read -r CELL_X CELL_Y cell <<<"$(uniform_point hex "$CELL_X" "$CELL_Y")"
[ -n "$cell" ] || exit 1
e2e_log "hexagon cell at $CELL_X,$CELL_Y is $cell"
e2e_click_at "$CELL_X" "$CELL_Y"
e2e_wait_title "^Tintoral - $cell\$"
away
e2e_title_stays "Tintoral - $cell" 0.3
window_shot hex_grabbed
[ "$(chip1_colours hex_grabbed)" -gt 1 ] || e2e_fail "chip 1 does not show its Grab text"
e2e_assert_eq "$cell" "$(pixel hex_grabbed $((CHIP1_X + 3)) $((CHIP1_Y + 3)))" "chip 1 takes the cell's colour"

# Rainbow: the hue/saturation plane fills the composite's left, 8 pixels down.
e2e_click_at "$TAB_X" "$TAB_RAINBOW_Y"
away
sleep 0.3
window_shot rainbow
PX=$((PAGE_X + 10)); PY=$((PAGE_Y + 26 + 8))
# Start-up leaves the conversions in 360/255/255: the plane's top row runs from a red of saturation
# 240/255 (not full red) to blue at hue 238 of 360, where 239-step hues would come round to red again.
left=$(pixel rainbow $((PX + 3)) $((PY + 3))); right=$(pixel rainbow $((PX + 120)) $((PY + 3)))
e2e_log "plane's top row: $left ... $right"
[ $((16#${left:0:2})) -lt 240 ] && [ $((16#${left:0:2})) -gt $((16#${left:4:2})) ] \
  || e2e_fail "the plane's top left is $left, not the red of saturation 240/255"
[ $((16#${right:4:2})) -gt $((16#${right:0:2} + 128)) ] \
  || e2e_fail "the plane's top right is $right, not blue: the hues are not in 360 steps"
# The plane gives hue and saturation, the slider beside it the luminance: the chip is the judge.
chip1_hex() { window_shot chip; pixel chip $((CHIP1_X + 3)) $((CHIP1_Y + 3)); }
title_changes_from() { # old: waits for a new title and checks that chip 1 shows it
  local end=$((SECONDS + 5)) t
  while t=$(e2e_title); [ "$t" = "$1" ]; do
    [ $SECONDS -ge $end ] && e2e_fail "the title stayed '$1'"
    sleep 0.05
  done
  # The title follows the last change within a quarter of a second.
  sleep 0.35
  t=$(e2e_title)
  e2e_assert_eq "Tintoral - $(chip1_hex)" "$t" "chip 1 shows the title's colour"
  echo "$t"
}
t0=$(e2e_title)
e2e_move $(at $((PX + 20)) $((PY + 20))); xdotool mousedown 1
e2e_move $(at $((PX + 50)) $((PY + 30)))
t1=$(title_changes_from "$t0") || exit 1
e2e_move $(at $((PX + 100)) $((PY + 90)))
t2=$(title_changes_from "$t1") || exit 1
xdotool mouseup 1
e2e_log "plane drag: $t0 -> $t1 -> $t2"
away
e2e_title_stays "$t2" 0.3

# Hue: the saturation/luminance square sits where the plane does.
e2e_click_at "$TAB_X" "$TAB_HUE_Y"
away
sleep 0.3
window_shot hue
S1X=$((PX + 90)); S1Y=$((PY + 20)); s1=$(pixel hue "$S1X" "$S1Y")
S2X=$((PX + 30)); S2Y=$((PY + 100)); s2=$(pixel hue "$S2X" "$S2Y")
e2e_log "square points: $s1 then $s2"
[ "$s1" != "$s2" ] || e2e_fail "the two square points show one colour"
drag $((PX + 60)) $((PY + 60)) "$S1X" "$S1Y"
e2e_wait_title "^Tintoral - $s1\$"
drag "$S1X" "$S1Y" $((PX + 60)) $((PY + 60)) "$S2X" "$S2Y"
e2e_wait_title "^Tintoral - $s2\$"
away
e2e_title_stays "Tintoral - $s2" 0.3

# Sliders: a grey typed into the hex field, then wheel notches on the value slider (x 72 on its page).
e2e_click_at "$TXTRGB_X" "$TXTRGB_Y"
e2e_key ctrl+a
e2e_type 808080
e2e_wait_title '^Tintoral - 808080$'
e2e_click_at "$TAB_X" "$TAB_SLIDERS_Y"
away
sleep 0.3
window_shot sliders
e2e_move $(at $((PAGE_X + 72 + 8)) $((PAGE_Y + 26 + 70)))
xdotool click 4
e2e_wait_title '^Tintoral - 818181$'
xdotool click 5
xdotool click 5
e2e_wait_title '^Tintoral - 7F7F7F$'
away
e2e_title_stays "Tintoral - 7F7F7F" 0.3
e2e_log "ok"
