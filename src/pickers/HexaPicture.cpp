/*
 * Paints the honeycomb, grey row, intensity bar and arrow into an image, and marks the selected
 * cell on it. RenderHexaBase draws the picture without a selection; MarkHexaSelection then adds
 * the outline and redraws what lies above it. It needs an unmarked picture, because the outline is
 * an XOR and a second one would cancel the first. Painter calls use logical coordinates, while
 * DrawBar writes device pixels directly.
 */
#include "HexaPicture.h"

#include <QPainter>
#include <algorithm>

namespace {

QColor ToQColor(TColor c)
{
    return QColor::fromRgb(ColorToRGB32(c));
}

void FillCell(QPainter& p, const QPoint& centre, int size, TColor color)
{
    const QColor c = ToQColor(color);
    // The pen has the fill's colour, so the cell's edge is painted with it.
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawPolygon(HexCellPolygon(centre.x(), centre.y(), size));
}

void XorOutline(QPainter& p, const QPoint& centre, int size)
{
    p.save();
    // XOR with white inverts each channel, 40 becoming 215, so the outline differs from light and
    // dark cells alike. The restore below keeps the mode from leaking into later fills.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(HexCellPolygon(centre.x(), centre.y(), size));
    p.restore();
}

int GraySize(int index, int cellSize)
{
    return index == HexWhiteCell || index == HexBlackCell ? 2 * cellSize : cellSize;
}

// Each device row takes the grey of its own place in the bar, so a high-DPI bar has finer steps.
void DrawBar(QImage& img, const THexaLayout& l, int sliderWidth)
{
    const TRectL& bar = l.IntensityBarRect;
    // One less than the row count, so at ratio 1 the last row gets r = h and thus black.
    const int h = bar.bottom - bar.top - 1;
    const qreal ratio = img.devicePixelRatio();
    const int x0 = std::max(qRound(bar.left * ratio), 0);
    const int x1 = std::min(qRound((bar.left + sliderWidth) * ratio), img.width());
    const int y0 = qRound(bar.top * ratio), y1 = qRound((bar.top + h + 1) * ratio);
    for (int y = std::max(y0, 0); y < std::min(y1, img.height()); ++y) {
        // Measured from the unclipped y0, so clipping at the image's top does not shift the
        // shades.
        const int level = HexBarLevel(h, TExtended(y - y0) / TExtended(ratio));
        const QRgb px = ColorToRGB32(RGB(level, level, level));
        // Relies on the 32-bit pixels of Format_RGB32, which RenderHexaBase chooses.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = x0; x < x1; ++x) line[x] = px;
    }
}

}  // namespace

int HexPictureHeight(const THexaLayout& layout)
{
    // The rectangles overlap by 4 rows and the first starts above 0, so the picture reaches below
    // the grey row: at radius 90 it is 216 high while the row ends at 201.
    return layout.HexagonRect.Height() + layout.GrayRowRect.Height();
}

int HexBarLevel(int h, TExtended r)
{
    // Avoids a division by zero for a bar of one row or none. With h = 102 the step is 2.5, so row
    // 50 gets 52 * 2.5 = 130.
    if (h <= 0) return 255;
    const TSingle step = TSingle(255.0L / h);
    return Round((TExtended(h) - r) * TExtended(step));
}

int HexArrowTop(const THexaLayout& layout, TSingle intensityFactor, int controlHeight)
{
    const TRectL& bar = layout.IntensityBarRect;
    const int h = bar.bottom - bar.top - 1;
    const int p = Round((1.0L - TExtended(intensityFactor)) * (h + 1));
    // Factor 0.5 on a bar of 100 rows gives p = 50 and top 55. The lower limit is applied last and
    // wins in a very small control.
    return std::min(std::max(p + 5, 6), controlHeight - 7);
}

namespace {
const TCombArray& Cells(const TCombArray* cells)
{
    // A missing table is drawn as an empty one; being static, it outlives the returned reference.
    static const TCombArray none;
    return cells ? *cells : none;
}

void DrawGrays(QPainter& p, const THexaPictureInput& in)
{
    const TCombArray& grays = Cells(in.GrayCells);
    const QPoint grayOrigin = in.Layout.GrayOrigin();
    for (std::size_t i = 0; i < grays.size(); ++i)
        FillCell(p, grayOrigin + grays[i].Position, GraySize(int(i), in.Layout.CellSize), grays[i].Color);
}

void DrawBarAndArrow(QImage& img, const THexaPictureInput& in)
{
    DrawBar(img, in.Layout, in.SliderWidth);
    // Opened after DrawBar has written its pixels. An image takes one active painter at a time, so
    // callers end theirs first.
    QPainter p(&img);
    const int w = in.Width;
    const int y0 = HexArrowTop(in.Layout, in.IntensityFactor, in.ControlHeight);
    const QPolygon arrow({QPoint(w - 8, y0 + 5), QPoint(w - 4, y0 + 1), QPoint(w - 2, y0 + 1), QPoint(w - 1, y0 + 2),
                          QPoint(w - 1, y0 + 8), QPoint(w - 2, y0 + 9), QPoint(w - 4, y0 + 9)});
    p.setPen(QPen(QColor::fromRgb(in.ArrowOutline), 1));
    p.setBrush(QColor::fromRgb(in.ArrowFill));
    p.drawPolygon(arrow);
}
}  // namespace

QImage RenderHexaPicture(const THexaPictureInput& in)
{
    QImage img = RenderHexaBase(in);
    MarkHexaSelection(img, in);
    return img;
}

QImage RenderHexaBase(const THexaPictureInput& in)
{
    const THexaLayout& l = in.Layout;
    const qreal ratio = in.DevicePixelRatio;
    // At least one pixel each way, since a painter cannot open on an empty image.
    QImage img(std::max(qRound(in.Width * ratio), 1), std::max(qRound(HexPictureHeight(l) * ratio), 1), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(in.Background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TCombCell& cell : Cells(in.ColorCells)) FillCell(p, l.HexCentre() + cell.Position, l.CellSize, cell.Color);
    DrawGrays(p, in);
    p.end();
    DrawBarAndArrow(img, in);
    return img;
}

// Whatever an outline crosses that lies above it in the picture is drawn again, as the full render would.
void MarkHexaSelection(QImage& img, const THexaPictureInput& in)
{
    if (in.SelectionCode == 0) return;
    const THexaLayout& l = in.Layout;
    const TCombArray& colors = Cells(in.ColorCells);
    const TCombArray& grays = Cells(in.GrayCells);
    const QPoint hexCentre = l.HexCentre();
    const int s = l.CellSize;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int colorIndex = in.SelectionCode - 1;
    // A code beyond the table draws no outline.
    if (in.SelectionCode > 0 && colorIndex < int(colors.size())) {
        XorOutline(p, hexCentre + colors[colorIndex].Position, s);
        // The outline of a cell in the bottom row can reach into the grey row.
        DrawGrays(p, in);
    }
    // Undoes the grey code: -17 is cell 16, the black one.
    const int g = -in.SelectionCode - 1;
    if (in.SelectionCode < 0 && g < int(grays.size())) {
        // A pure white or black centre is the same colour as the large cell, so it is marked too.
        if (!colors.empty() && ((g == HexWhiteCell && colors[0].Color == RGB(255, 255, 255)) ||
                                (g == HexBlackCell && colors[0].Color == RGB(0, 0, 0))))
            XorOutline(p, hexCentre + colors[0].Position, s);
        XorOutline(p, l.GrayOrigin() + grays[g].Position, GraySize(g, s));
    }
    p.end();
    DrawBarAndArrow(img, in);
}
