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
view_check() { # grid(0/1) -> prints OK... or FAIL...
  local shot="$E2E_TMP/window.ppm"
  sleep 0.3
  import -window root -crop "${WW}x${WH}+${WX}+${WY}" +repage -depth 8 "$shot" || e2e_fail "screenshot failed"
  [ -n "${E2E_SHOT_DIR:-}" ] && convert "$shot" "$E2E_SHOT_DIR/e2e_hidpi_${ratio}_grid$1.png"
  python3 - "$shot" "$1" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
grid = sys.argv[2] == '1'
M, PX, PY = 6, 301, 203
FRAME, GRID = (128, 0, 0), (0, 0, 128)
def at(x, y):
    i = 3 * (y * w + x)
    return tuple(pix[i:i + 3])
def checker(x, y):
    return (x & 255, y & 255, 0xC0 if (x + y) & 1 else 0x40)
# The frame's top-left corner, found by what it surrounds: the hi-lite swatch is maroon too.
pointer = checker(PX, PY)
corners = [(x, y) for y in range(h - M - 1) for x in range(w - M - 1)
           if at(x, y) == FRAME and at(x + 1, y + 1) == pointer and at(x + M + 1, y + M + 1) == FRAME]
if len(corners) != 1:
    print("FAIL %d hi-lite frames around the pointer's colour %s" % (len(corners), pointer)); sys.exit()
fx0, fy0 = corners[0]
fx1, fy1 = fx0 + M + 1, fy0 + M + 1
cell = {at(x, y) for y in range(fy0 + 1, fy1) for x in range(fx0 + 1, fx1)}
ring = {at(x, y) for y in range(fy0, fy1 + 1) for x in range(fx0, fx1 + 1) if x in (fx0, fx1) or y in (fy0, fy1)}
if cell != {pointer} or ring != {FRAME}:
    print("FAIL the framed cell is not %dx%d device pixels of the pointer's colour: %s in %s" % (M, M, cell, ring)); sys.exit()
cx, cy = fx0 + 1, fy0 + 1  # the pointer's cell
def expected(x, y):
    return checker(PX + (x - cx) // M, PY + (y - cy) // M)
def on_frame(x, y):
    return (x in (fx0, fx1) and fy0 <= y <= fy1) or (y in (fy0, fy1) and fx0 <= x <= fx1)
def on_grid(x, y):
    return grid and at(x, y) == GRID
# The view's edges: as far as the pixels along the cell's middle row and column follow the mapping.
mx, my = cx + M // 2, cy + M // 2
ok = lambda x, y: on_frame(x, y) or on_grid(x, y) or at(x, y) == expected(x, y)
vx0 = cx
while vx0 > 0 and ok(vx0 - 1, my): vx0 -= 1
vx1 = cx
while vx1 + 1 < w and ok(vx1 + 1, my): vx1 += 1
vy0 = cy
while vy0 > 0 and ok(mx, vy0 - 1): vy0 -= 1
vy1 = cy
while vy1 + 1 < h and ok(mx, vy1 + 1): vy1 += 1
wd, hd = vx1 - vx0 + 1, vy1 - vy0 + 1
cols, rows = wd // M, hd // M
pc, pr = cols // 2 + 1, rows // 2 + 1
if (cx - vx0, cy - vy0) != (pc * M, pr * M):
    print("FAIL view %dx%d at %d,%d: pointer cell at %d,%d in it, the arithmetic says %d,%d"
          % (wd, hd, vx0, vy0, cx - vx0, cy - vy0, pc * M, pr * M)); sys.exit()
bad = []
for y in range(vy0, vy1 + 1):
    for x in range(vx0, vx1 + 1):
        if on_frame(x, y): continue
        c, r = (x - vx0) // M, (y - vy0) // M
        dx, dy = (x - vx0) % M, (y - vy0) % M
        outlined = grid and (c - pc) % 2 != 0 and (r - pr) % 2 != 0
        line = outlined and (dx in (0, M - 1) or dy in (0, M - 1))
        near_frame = abs(c - pc) <= 1 and abs(r - pr) <= 1
        want = GRID if line else expected(x, y)
        if at(x, y) != want and not (near_frame and line):
            bad.append((x - vx0, y - vy0, at(x, y), want))
if bad:
    print("FAIL view %dx%d at %d,%d, %d wrong pixels: %s" % (wd, hd, vx0, vy0, len(bad), bad[:5])); sys.exit()
print("OK view %dx%d device pixels at %d,%d: %dx%d cells of %dx%d, pointer cell %d,%d%s"
      % (wd, hd, vx0, vy0, cols, rows, M, M, pc, pr, ", grid on" if grid else ""))
EOF
}

result=$(view_check 0)
case "$result" in OK*) e2e_log "$result" ;; *) e2e_fail "view: $result" ;; esac
e2e_key alt+g
result=$(view_check 1)
case "$result" in OK*) e2e_log "$result" ;; *) e2e_fail "view with grid: $result" ;; esac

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
