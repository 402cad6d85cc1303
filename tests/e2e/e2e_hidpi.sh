#!/usr/bin/env bash
# A scaled desktop (HIDPI_XFT sets Xft.dpi through xrdb, or QT_SCALE_FACTOR comes from the
# environment; HIDPI_RATIO is the scale that results). Over a one-pixel checkerboard whose every
# pixel names its place: the title names the device pixel under the pointer, an arrow key moves the
# pointer by one device pixel, the view shows each screen pixel as exactly 6 x 6 device pixels with
# grid and frame where the device-pixel arithmetic puts them, and a drag on the plane confines the
# pointer to exactly the device pixels the plane is painted on.
source "$(dirname "$0")/lib.sh"

ratio="${HIDPI_RATIO:?HIDPI_RATIO must give the scale}"
if [ -n "${HIDPI_XFT:-}" ]; then echo "Xft.dpi: $HIDPI_XFT" | xrdb -merge || e2e_fail "xrdb failed"; fi

# Logical pixels in the settings file; the window lands right of the painted area at either scale.
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=1000\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
e2e_log "client area ${WW}x${WH} at $WX,$WY on a $(xdpyinfo | awk '/dimensions/{print $2}') screen"
[ "$WX" -ge 800 ] || e2e_fail "window at x $WX overlaps the painted area"
e2e_paint 0 0 800 800 checker

checker() { # x y -> RRGGBB of the painted pixel
  printf '%02X%02X%02X' $(($1 & 255)) $(($2 & 255)) $(((($1 + $2) & 1) ? 0xC0 : 0x40))
}

# Neighbouring device pixels have colours of their own: a logical pointer would read pairs alike.
for spot in "301 203" "302 203" "302 204" "303 204" "1 1" "0 0"; do
  read -r x y <<<"$spot"
  e2e_move "$x" "$y"
  e2e_wait_title "^Tintoral - $(checker "$x" "$y")\$"
done

e2e_move 301 203
e2e_wait_title "^Tintoral - $(checker 301 203)\$"
e2e_key Right
e2e_wait_pointer "302 203" "Right"
e2e_wait_title "^Tintoral - $(checker 302 203)\$"
e2e_key Down
e2e_wait_pointer "302 204" "Down"
e2e_key Left Up
e2e_wait_pointer "301 203" "Left, Up"
e2e_wait_title "^Tintoral - $(checker 301 203)\$"

# The view around the pointer at 301, 203, zoom 6; then with the grid on (Alt+G, the check box's key).
e2e_check_view "e2e_hidpi_${ratio}" 0 6 301 203
e2e_key alt+g
e2e_check_view "e2e_hidpi_${ratio}_grid" 1 6 301 203

# The Rainbow page's plane: where it is painted, found in a screenshot, against where a drag keeps the pointer.
e2e_click_at "$(awk -v r="$ratio" 'BEGIN{printf "%d", 11 * r + 0.5}')" "$(awk -v r="$ratio" 'BEGIN{printf "%d", 265 * r + 0.5}')"
e2e_move 301 203
sleep 0.5
shot="$E2E_TMP/plane.ppm"
import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage -depth 8 "$shot" || e2e_fail "screenshot failed"
[ -n "${E2E_SHOT_DIR:-}" ] && convert "$shot" "$E2E_SHOT_DIR/e2e_hidpi_${ratio}_plane.png"
read -r PL PT PR PB <<<"$(python3 - "$shot" "$ratio" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
def at(x, y):
    i = 3 * (y * w + x)
    return tuple(pix[i:i + 3])
def vivid(c): return max(c) - min(c) >= 120
# The plane's upper rows are the widest run of vivid colours in the Mixer panel (logical rows 197 to 392).
ratio = float(sys.argv[2])
best = (0, 0, 0)
for y in range(int(197 * ratio), int(392 * ratio)):
    run = start = 0
    for x in range(w):
        if vivid(at(x, y)):
            run += 1
            if run > best[0]: best = (run, x - run + 1, y)
        else: run = 0
_, x0, y0 = best
bg = at(x0 - 3, y0)
def differs(x, y): return at(x, y) != bg
y = y0 + 6
l = x0
while l > 0 and differs(l - 1, y): l -= 1
r = x0
while r + 1 < w and differs(r + 1, y): r += 1
mx = (l + r) // 2
t = y
while t > 0 and differs(mx, t - 1): t -= 1
b = y
while b + 1 < h and differs(mx, b + 1): b += 1
print(l, t, r, b)
EOF
)"
[ -n "$PB" ] || e2e_fail "no plane found on the Rainbow page"
e2e_log "plane painted on device pixels $PL..$PR x $PT..$PB of the window"
cx=$((WX + (PL + PR) / 2)); cy=$((WY + (PT + PB) / 2))
e2e_move "$cx" "$cy"
xdotool mousedown 1
sleep 0.2
xdotool mousemove 0 0
e2e_wait_pointer "$((WX + PL)) $((WY + PT))" "dragged to the top-left"
xdotool mousemove 3839 2159
e2e_wait_pointer "$((WX + PR)) $((WY + PB))" "dragged to the bottom-right"
xdotool mouseup 1
sleep 0.2
xdotool mousemove 0 0
e2e_wait_pointer "0 0" "released"
e2e_log "a drag on the plane keeps the pointer on its $((PR - PL + 1))x$((PB - PT + 1)) device pixels"

# The settings hold logical pixels, so the next start at this scale shows the same window.
e2e_wm_close || e2e_fail "the program did not close"
wait "$TINTORAL_PID"; TINTORAL_PID=""
ini=$(tr -d '\r' <"$(e2e_app_dir)/Tintoral.ini")
grep -qx 'X=1000' <<<"$ini" && grep -qx 'Y=20' <<<"$ini" && grep -qx 'Height=700' <<<"$ini" ||
  e2e_fail "settings not in logical pixels: $(tr '\n' ' ' <<<"$ini")"
(cd "$(e2e_app_dir)" && exec ./tintoral >>"$E2E_TMP/app.log" 2>&1) &
TINTORAL_PID=$!
WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$TINTORAL_PID" --name '^Tintoral' 2>/dev/null | head -n1)
[ -n "$WIN" ] || e2e_fail "the window did not appear on the second start"
sleep 0.5
e2e_assert_eq "$WX $WY $WW $WH" "$(e2e_window_geometry)" "window on the second start"
e2e_log "the second start shows the window at $WX,$WY, ${WW}x${WH} device pixels again"
