#!/usr/bin/env bash
# Live sampling: the title follows the colour under the pointer, and the magnified view frames
# the pointer's pixel in its cell right of and below the view's centre.
source "$(dirname "$0")/lib.sh"

# A tall window away from the painted areas, so the Magnify panel has room.
mkdir -p "$E2E_TMP/app"
printf '[Options]\r\nX=400\r\nY=20\r\nWidth=284\r\nHeight=700\r\n\r\n' >"$E2E_TMP/app/Tintoral.ini"
e2e_start
read -r WX WY WW WH <<<"$(e2e_window_geometry)"
[ "$WX" -ge 200 ] || e2e_fail "window at x $WX overlaps the painted areas"

e2e_paint 0 0 180 180 FF0000  0 200 180 180 00FF00  0 400 180 180 0000FF \
          0 600 180 180 1E90FF  0 800 180 180 808080  90 290 1 1 FFFFFF

for spot in "90 90 FF0000" "90 490 0000FF" "90 690 1E90FF" "90 890 808080" "90 250 00FF00" "90 290 FFFFFF" "91 290 00FF00"; do
  read -r x y hex <<<"$spot"
  e2e_move "$x" "$y"
  e2e_wait_title "^Tintoral - $hex\$"
done
e2e_move 90 290
e2e_wait_title '^Tintoral - FFFFFF$'
sleep 0.3

shot="$E2E_TMP/shot.png"
e2e_screenshot "$shot"
convert "$shot" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$E2E_TMP/window.ppm" || e2e_fail "crop failed"
# E2E_SHOT_DIR keeps the screenshot for a look by eye.
[ -n "${E2E_SHOT_DIR:-}" ] && cp "$shot" "$E2E_SHOT_DIR/e2e_sampling.png"

# Zoom 6 at start-up; the pointer's cell is column CellColumns div 2 + 1 and row CellRows div 2 + 1
# of the view, framed in the hi-lite colour one pixel outside the cell.
result=$(python3 - "$E2E_TMP/window.ppm" <<'EOF'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
def at(x, y):
    i = 3 * (y * w + x)
    return tuple(pix[i:i + 3])
# The view is the only wide green area (the mixer's pickers may show small green patches).
rows = [y for y in range(h) if sum(at(x, y) == (0, 255, 0) for x in range(w)) >= w // 2]
green = [(x, y) for y in rows for x in range(w) if at(x, y) == (0, 255, 0)]
if not green:
    print("FAIL no magnified view found"); sys.exit()
x0 = min(p[0] for p in green); x1 = max(p[0] for p in green)
y0 = min(p[1] for p in green); y1 = max(p[1] for p in green)
M = 6
cols, rows = (x1 - x0 + 1) // M, (y1 - y0 + 1) // M
pc, pr = cols // 2 + 1, rows // 2 + 1
cx, cy = x0 + pc * M, y0 + pr * M
bad = []
for dy in range(M):
    for dx in range(M):
        if at(cx + dx, cy + dy) != (255, 255, 255): bad.append(("cell", dx, dy, at(cx + dx, cy + dy)))
for k in range(-1, M + 1):
    for (x, y) in ((cx - 1, cy + k), (cx + M, cy + k), (cx + k, cy - 1), (cx + k, cy + M)):
        if at(x, y) != (128, 0, 0): bad.append(("frame", x - cx, y - cy, at(x, y)))
for (x, y) in ((cx - 2, cy + 2), (cx + M + 1, cy + 2), (cx + 2, cy - 2), (cx + 2, cy + M + 1)):
    if at(x, y) != (0, 255, 0): bad.append(("outside", x - cx, y - cy, at(x, y)))
view = (x1 - x0 + 1, y1 - y0 + 1)
if bad:
    print("FAIL view %dx%d at %d,%d; cell %d,%d: %s" % (view + (x0, y0, pc, pr, bad[:6])))
else:
    print("OK view %dx%d at %d,%d; pointer cell column %d row %d at %d,%d" % (view + (x0, y0, pc, pr, cx, cy)))
EOF
)
case "$result" in
  OK*) e2e_log "$result" ;;
  *) e2e_fail "magnified view: $result" ;;
esac
