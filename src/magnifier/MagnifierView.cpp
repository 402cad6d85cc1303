// The enlarged view: rendering the screen block, the grid and hi-lite overlays, paint and resize.
#include "Magnifier.h"
#include <QPainter>
#include <algorithm>

namespace {

// A 1-pixel outline on columns left and right - 1, rows top and bottom - 1, clipped to the image.
void outline(QImage& img, int left, int top, int right, int bottom, TColor colour)
{
    const std::uint32_t px = ColorToRGB32(colour);
    const int w = img.width(), h = img.height();
    const int x0 = std::max(left, 0), x1 = std::min(right - 1, w - 1);
    const int y0 = std::max(top, 0), y1 = std::min(bottom - 1, h - 1);
    if (right <= left || bottom <= top || x0 > x1 || y0 > y1) return;
    auto hline = [&](int y) {
        if (y < 0 || y >= h) return;
        auto* line = reinterpret_cast<std::uint32_t*>(img.scanLine(y));
        std::fill(line + x0, line + x1 + 1, px);
    };
    auto vline = [&](int x) {
        if (x < 0 || x >= w) return;
        for (int y = y0; y <= y1; ++y) reinterpret_cast<std::uint32_t*>(img.scanLine(y))[x] = px;
    };
    hline(top);
    hline(bottom - 1);
    vline(left);
    vline(right - 1);
}

}  // namespace

void TMagnifier::RenderCopy()
{
    const int m = FMagnification;
    const int wr = 2 * (FCountedSize.width() / 2), hr = 2 * (FCountedSize.height() / 2);
    const QSize size(m + wr, m + hr);
    if (FViewBuffer.size() != size) {
        FViewBuffer = QImage(size, QImage::Format_RGB32);
        FViewBuffer.fill(0xFF000000u);
    }
    // Painted at the device pixel ratio, the buffer's pixels reach the screen one to one.
    FViewBuffer.setDevicePixelRatio(devicePixelRatioF());
    const QRect dest(0, 0, m * ((m + wr) / m), m * ((m + hr) / m));
    if (FSmooth)
        FResampler.Stretch(FCopy, FViewBuffer, dest);
    else
        StretchNearest(FCopy, FViewBuffer, dest);
}

void TMagnifier::DrawOverlays()
{
    const int m = FMagnification;
    if (FViewBuffer.isNull() || m <= 0) return;
    if (FGrid) {
        const int oc = (FCellColumns / 2) % 2 == 1 ? 1 : 0;
        const int orow = (FCellRows / 2) % 2 == 1 ? 1 : 0;
        for (int i = 0; i <= FCellColumns / 2; ++i)
            for (int j = 0; j <= FCellRows / 2; ++j)
                outline(FViewBuffer, (2 * i + oc) * m, (2 * j + orow) * m, (2 * i + oc + 1) * m, (2 * j + orow + 1) * m, FGridColor);
    }
    if (FHiLite) {
        const int pc = FCellColumns / 2 + 1, pr = FCellRows / 2 + 1, k = FPointSize / 2;
        outline(FViewBuffer, (pc - k) * m - 1, (pr - k) * m - 1, (pc + k + 1) * m + 1, (pr + k + 1) * m + 1, FHiLiteColor);
    }
}

void TMagnifier::paintEvent(QPaintEvent*)
{
    DrawOverlays();
    if (FViewBuffer.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), FViewBuffer);
}

void TMagnifier::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FMagnification != 0) SetMagnification(FMagnification);
}

// A control that was hidden (a collapsed panel) shows a fresh view when it comes back.
void TMagnifier::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FMagnification != 0) ForceSample();
}
