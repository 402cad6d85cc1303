#!/usr/bin/env python3
# Checks a screenshot of the window (binary PPM) against the painted checkerboard (paint_root's
# "checker": red x mod 256, green y mod 256, blue C0 on odd x + y, 40 on even): the hi-lite frame
# surrounds a cell of exactly M x M device pixels in the colour of the pointer's pixel, every view
# pixel shows the screen pixel its cell stands for, the view's size puts the pointer's cell where
# the device-pixel arithmetic says, and with the grid on the outlined cells are those at an odd
# distance in both directions. Prints one line, OK... or FAIL...
# Usage: view_check.py SHOT.ppm GRID(0|1) M POINTER_X POINTER_Y
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pix = parts[4]
grid = sys.argv[2] == '1'
M, PX, PY = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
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
