/*
 * Computes the picker's rectangles, builds the tables of 127 colour cells and 17 greys, numbers
 * the cells for the arrow keys and finds the cell under a point. ComputeHexaLayout comes first,
 * since its CellSize sets the grey table and the hit circles. A cell is identified by its index:
 * LatticeSpots repeats the sector, ring and step loops of BuildColorCells, so AssignNavOrders can
 * match numbers to cells by index, and a change to one loop must be made in the other. Corner
 * offsets and navigation numbers are computed on first use and then just read.
 */
#include "HexaGeometry.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr TExtended Pi = std::numbers::pi_v<TExtended>;

// In the order of HexCornerOffsets: magenta lies to the right, then clockwise on screen red,
// yellow, green, cyan and blue.
constexpr TColorVector CornerColors[6] = {
    {1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1},
};

// Lattice units of the six corner directions, for reading-order numbering.
constexpr int RowUnit[6] = {0, 1, 1, 0, -1, -1};
// Columns count half cells, because neighbouring rows are shifted by half a cell; a step to the
// right is therefore 2.
constexpr int ColumnUnit[6] = {2, 1, -1, -2, -1, 1};

TSingle StepOf(TSingle to, TSingle from, int parts)
{
    return TSingle((TExtended(to) - TExtended(from)) / parts);
}

TColorVector StepOf(const TColorVector& to, const TColorVector& from, int parts)
{
    return {StepOf(to.r, from.r, parts), StepOf(to.g, from.g, parts), StepOf(to.b, from.b, parts)};
}

// Each sum is rounded back to TSingle, so a single multiplication by the step count could give
// slightly different colours.
void Advance(TColorVector& c, const TColorVector& step)
{
    c.r = TSingle(TExtended(c.r) + TExtended(step.r));
    c.g = TSingle(TExtended(c.g) + TExtended(step.g));
    c.b = TSingle(TExtended(c.b) + TExtended(step.b));
}

// The lattice (row, column) of every colour cell in build order; depends on the index only.
struct TLatticeSpot {
    int row, column;
};

std::array<TLatticeSpot, HexColorCellCount> LatticeSpots()
{
    std::array<TLatticeSpot, HexColorCellCount> spots{};
    // Spot 0 stays (0, 0) for the centre cell. For sector 0, ring 2, step 1 the result is row 1,
    // column 3, stored at index 3.
    int index = 1;
    for (int i = 0; i < 6; ++i) {
        const int n = (i + 1) % 6;
        for (int j = 1; j < HexLevelCount; ++j)
            for (int k = 0; k < j; ++k)
                spots[index++] = {(j - k) * RowUnit[i] + k * RowUnit[n], (j - k) * ColumnUnit[i] + k * ColumnUnit[n]};
    }
    return spots;
}

// Sorts the cells by row and then column and numbers them from 1 in that order. The top row gets 1
// to 7 and the centre, with 63 cells on either side, gets 64.
const std::array<int, HexColorCellCount>& ColorNavOrders()
{
    static const std::array<int, HexColorCellCount> orders = [] {
        const auto spots = LatticeSpots();
        std::array<int, HexColorCellCount> byRank{};
        for (int i = 0; i < HexColorCellCount; ++i) byRank[i] = i;
        std::sort(byRank.begin(), byRank.end(), [&](int x, int y) {
            if (spots[x].row != spots[y].row) return spots[x].row < spots[y].row;
            return spots[x].column < spots[y].column;
        });
        std::array<int, HexColorCellCount> result{};
        for (int rank = 0; rank < HexColorCellCount; ++rank) result[byRank[rank]] = rank + 1;
        return result;
    }();
    return orders;
}

bool InCircle(const QPoint& centre, int px, int py, int r)
{
    const std::int32_t dx = centre.x() - px;
    const std::int32_t dy = centre.y() - py;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

TExtended HexCos30()
{
    return std::cos(Pi / 6);
}

// Takes the smaller of the radii that width and height allow. Width 200 with slider 12 allows 89,
// and the bar of such a layout ends at 2 * 89 + 10 + 12 = 200.
int HexRadiusForSize(int width, int height, int sliderWidth)
{
    return std::min(Round(TExtended(width - sliderWidth - 10) / 2),
                    Round(TExtended(height - 6) * 0.45283018867924528L));
}

THexaLayout ComputeHexaLayout(int radius, int sliderWidth)
{
    THexaLayout l;
    l.HexRadius = radius;
    // Radius 90 gives 90 / 6 + 1 = 16. The extra pixel makes neighbours overlap slightly, so no
    // seams show between them.
    l.CellSize = Round(TExtended(radius) / (HexLevelCount - 1) + 1);
    const int s = l.CellSize;
    // The square is moved up because the cells do not fill its height. At radius 96 the top row's
    // centres lie 72 above the middle, at y = -12 + 96 - 72 = 12.
    l.HexagonRect = {0, -(radius / 8), 2 * radius, 2 * radius - radius / 8};
    l.GrayRowRect = {l.HexagonRect.left, l.HexagonRect.bottom - 4, Round(HexCos30() * 17 * s / 2) + 6 * s,
                     l.HexagonRect.bottom + 2 * s};
    l.IntensityBarRect = {l.HexagonRect.right, s, l.HexagonRect.right + 10 + sliderWidth, l.HexagonRect.bottom - s};
    return l;
}

const std::array<THexOffset, 6>& HexCornerOffsets()
{
    static const std::array<THexOffset, 6> offsets = [] {
        std::array<THexOffset, 6> o{};
        for (int i = 0; i < 6; ++i) {
            const TExtended t = TExtended(90 - 60 * i) * Pi / 180;
            o[i] = {std::cos(t) * 0.5L, std::sin(t) * 0.5L};
        }
        return o;
    }();
    return offsets;
}

int HexGrayStep(int cellSize)
{
    return Round(HexCos30() * cellSize / 2);
}

int HexGrayLineOffset(int cellSize)
{
    return Round(0.75L * cellSize);
}

TColor ColorFromVector(const TColorVector& v)
{
    return RGB(Round(255.0L * v.r), Round(255.0L * v.g), Round(255.0L * v.b));
}

// Walks outwards along two neighbouring corner directions, P and Q, and fills each ring's edge
// between them with j cells. Positions are rounded when stored, so rounding errors do not add up.
TCombArray BuildColorCells(int radius, const TColorVector& inner)
{
    const int steps = HexLevelCount - 1;
    const TExtended e = HexCos30() * 2 * radius;
    const auto& offsets = HexCornerOffsets();
    TCombArray cells;
    cells.reserve(HexColorCellCount);
    cells.push_back({QPoint(0, 0), ColorFromVector(inner), 0});
    for (int i = 0; i < 6; ++i) {
        const int n = (i + 1) % 6;
        // a and b change places: the honeycomb has corners at left and right, a single cell at top
        // and bottom.
        const TExtended dPx = offsets[i].b * e / steps, dPy = offsets[i].a * e / steps;
        const TExtended dQx = offsets[n].b * e / steps, dQy = offsets[n].a * e / steps;
        const TColorVector dCi = StepOf(CornerColors[i], inner, steps);
        const TColorVector dCn = StepOf(CornerColors[n], inner, steps);
        TExtended px = 0, py = 0, qx = 0, qy = 0;
        TColorVector cp = inner, cq = inner;
        for (int j = 0; j < HexLevelCount; ++j) {
            // Ring 0 is the centre, already stored above; this pass just moves P and Q to ring 1.
            if (j > 0) {
                const TExtended sx = (qx - px) / j, sy = (qy - py) / j;
                const TColorVector cs = StepOf(cq, cp, j);
                TExtended x = px, y = py;
                TColorVector c = cp;
                // Stops short of Q, whose cell the next sector stores as its own first one.
                for (int k = 0; k < j; ++k) {
                    cells.push_back({QPoint(Round(x), Round(y)), ColorFromVector(c), 0});
                    x += sx;
                    y += sy;
                    Advance(c, cs);
                }
            }
            px += dPx;
            py += dPy;
            qx += dQx;
            qy += dQy;
            Advance(cp, dCi);
            Advance(cq, dCn);
        }
    }
    return cells;
}

TCombArray BuildGrayCells(int cellSize)
{
    const int s = cellSize;
    const int w = HexGrayStep(s);
    const int d = HexGrayLineOffset(s);
    TCombArray cells(HexGrayCellCount);
    cells[HexWhiteCell] = {QPoint(s, s), RGB(255, 255, 255), 0};
    for (int n = 1; n <= 15; ++n) {
        const int k = n - 1;
        // Greys run from 225 at n = 1 down to 15 at n = 15, with even n on the lower line.
        const int level = 15 * (16 - n);
        cells[n] = {QPoint(3 * s + k * w, 3 * (s / 4) + (k % 2 ? d : 0)), RGB(level, level, level), 0};
    }
    cells[HexBlackCell] = {QPoint(4 * s + 16 * w, s), RGB(0, 0, 0), 0};
    return cells;
}

void AssignNavOrders(TCombArray& colorCells, TCombArray& grayCells)
{
    const auto& orders = ColorNavOrders();
    for (std::size_t i = 0; i < colorCells.size() && i < orders.size(); ++i) colorCells[i].NavOrder = orders[i];
    if (grayCells.size() != HexGrayCellCount) return;
    grayCells[HexWhiteCell].NavOrder = 0;
    // Upper line first, then the lower: n = 1, 3, ... 15 get -1 to -8 and n = 2, 4, ... 14 get -9
    // to -15.
    for (int n = 1; n <= 15; ++n) grayCells[n].NavOrder = n % 2 ? -(n + 1) / 2 : -(8 + n / 2);
    // The black cell shares the centre's number, so navigation from it continues around the centre.
    grayCells[HexBlackCell].NavOrder = 64;
}

int NextNavOrder(int n)
{
    if (n == 127) return -1;
    if (n == -15) return 1;
    // Greys count away from zero, and 0 itself, the white cell's number, leads to -1.
    return n <= 0 ? n - 1 : n + 1;
}

int PreviousNavOrder(int n)
{
    if (n == 1) return -15;
    if (n == -1) return 127;
    return n <= 0 ? n + 1 : n - 1;
}

QPolygon HexCellPolygon(int x, int y, int size)
{
    QPolygon poly(6);
    const auto& offsets = HexCornerOffsets();
    for (int i = 0; i < 6; ++i)
        poly.setPoint(i, Round(size * offsets[i].a + x), Round(size * offsets[i].b + y));
    return poly;
}

int FindColorCellAt(const THexaLayout& layout, const TCombArray& cells, int x, int y)
{
    const QPoint origin = layout.HexCentre();
    const int r = layout.CellSize / 2;
    // Circles of neighbouring cells overlap, and there the lower index wins.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (InCircle(cells[i].Position, x - origin.x(), y - origin.y(), r)) return int(i);
    return -1;
}

int FindGrayCellAt(const THexaLayout& layout, const TCombArray& cells, int x, int y)
{
    const QPoint origin = layout.GrayOrigin();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool large = i == HexWhiteCell || i == HexBlackCell;
        // White and black are drawn at twice the size, so their hit radius doubles too.
        const int r = large ? layout.CellSize : layout.CellSize / 2;
        if (InCircle(cells[i].Position, x - origin.x(), y - origin.y(), r)) return int(i);
    }
    return -1;
}
