"""view_check.py WINDOW.ppm ZOOM AROUND CELL: finds the magnified view (the widest area of the colour
AROUND) in a screenshot of the window and checks that the pointer's cell, column CellColumns div 2 + 1
and row CellRows div 2 + 1, shows CELL framed in the hi-lite colour, with AROUND beyond the frame.
Prints OK or FAIL with what it saw."""
import sys

path, zoom, around, cell = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
rgb = lambda h: tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
around, cell, frame = rgb(around), rgb(cell), (128, 0, 0)
data = open(path, 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]


def at(x, y):
    i = 3 * (y * w + x)
    return tuple(pix[i:i + 3])


rows = [y for y in range(h) if sum(at(x, y) == around for x in range(w)) >= w // 2]
area = [(x, y) for y in rows for x in range(w) if at(x, y) == around]
if not area:
    print("FAIL no magnified view found")
    sys.exit()
x0 = min(p[0] for p in area); x1 = max(p[0] for p in area)
y0 = min(p[1] for p in area); y1 = max(p[1] for p in area)
cols, nrows = (x1 - x0 + 1) // zoom, (y1 - y0 + 1) // zoom
pc, pr = cols // 2 + 1, nrows // 2 + 1
cx, cy = x0 + pc * zoom, y0 + pr * zoom
bad = []
for dy in range(zoom):
    for dx in range(zoom):
        if at(cx + dx, cy + dy) != cell: bad.append(("cell", dx, dy, at(cx + dx, cy + dy)))
for k in range(-1, zoom + 1):
    for (x, y) in ((cx - 1, cy + k), (cx + zoom, cy + k), (cx + k, cy - 1), (cx + k, cy + zoom)):
        if at(x, y) != frame: bad.append(("frame", x - cx, y - cy, at(x, y)))
for (x, y) in ((cx - 2, cy + 2), (cx + zoom + 1, cy + 2), (cx + 2, cy - 2), (cx + 2, cy + zoom + 1)):
    if at(x, y) != around: bad.append(("outside", x - cx, y - cy, at(x, y)))
view = (x1 - x0 + 1, y1 - y0 + 1)
if bad:
    print("FAIL view %dx%d at %d,%d; cell %d,%d: %s" % (view + (x0, y0, pc, pr, bad[:6])))
else:
    print("OK view %dx%d at %d,%d; pointer cell column %d row %d at %d,%d" % (view + (x0, y0, pc, pr, cx, cy)))
