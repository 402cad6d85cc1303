#pragma once
// The hexagon picker's layout, cell tables, navigation numbers and hit tests, free of any widget.
#include "ColorTypes.h"
#include "Numeric.h"
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <array>
#include <vector>

struct TCombCell {
    QPoint Position;  // colour cells: from the honeycomb's centre; grey cells: from the grey row's top-left
    TColor Color = 0;
    int NavOrder = 0;
};
using TCombArray = std::vector<TCombCell>;

// Left and top inclusive, right and bottom exclusive.
struct TRectL {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const TRectL&, const TRectL&) = default;
};

struct TColorVector {
    TSingle r = 0, g = 0, b = 0;
    friend bool operator==(const TColorVector&, const TColorVector&) = default;
};

constexpr int HexLevelCount = 7;
constexpr int HexColorCellCount = 1 + 3 * HexLevelCount * (HexLevelCount - 1);
constexpr int HexGrayCellCount = 17;
constexpr int HexWhiteCell = 0;
constexpr int HexBlackCell = 16;

struct THexaLayout {
    int HexRadius = 0;
    int CellSize = 0;
    TRectL HexagonRect, GrayRowRect, IntensityBarRect;
    QPoint HexCentre() const { return {HexagonRect.left + HexRadius, HexagonRect.top + HexRadius}; }
    QPoint GrayOrigin() const { return {GrayRowRect.left, GrayRowRect.top}; }
    friend bool operator==(const THexaLayout&, const THexaLayout&) = default;
};

TExtended HexCos30();
int HexRadiusForSize(int width, int height, int sliderWidth);
THexaLayout ComputeHexaLayout(int radius, int sliderWidth);

// (0.5 cos t, 0.5 sin t) for t = 90 - 60 i degrees: a pointy-topped cell of unit height.
struct THexOffset {
    TExtended a, b;
};
const std::array<THexOffset, 6>& HexCornerOffsets();

// Grey row: horizontal step between greys and the lower line's drop.
int HexGrayStep(int cellSize);
int HexGrayLineOffset(int cellSize);

TColor ColorFromVector(const TColorVector& v);
TCombArray BuildColorCells(int radius, const TColorVector& inner);
TCombArray BuildGrayCells(int cellSize);
void AssignNavOrders(TCombArray& colorCells, TCombArray& grayCells);

// The arrow keys' cycle: colour cells 1..127, then greys -1..-15, then back to 1.
int NextNavOrder(int n);
int PreviousNavOrder(int n);

QPolygon HexCellPolygon(int x, int y, int size);

int FindColorCellAt(const THexaLayout& layout, const TCombArray& cells, int x, int y);
int FindGrayCellAt(const THexaLayout& layout, const TCombArray& cells, int x, int y);
