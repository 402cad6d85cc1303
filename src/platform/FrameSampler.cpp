/*
 * Finds desktop points in a list of monitor frames, converts between desktop and frame coordinates
 * and repacks four byte orders into one. FramePixel takes the first frame that holds the point,
 * while CopyFrameRect paints the frames in list order, so a later one wins where monitors overlap.
 */
#include "FrameSampler.h"
#include <algorithm>

namespace {
constexpr std::uint32_t kUnreadable = 0xFFFFFFFFu;

std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
}  // namespace

QPoint TFrameView::FramePoint(QPoint desktop) const
{
    const int dx = desktop.x() - Desktop.left(), dy = desktop.y() - Desktop.top();
    if (Width == Desktop.width() && Height == Desktop.height()) return {dx, dy};
    // Multiplies in 64 bits to avoid overflow, then truncates: a 3840-wide frame on a 2560-wide
    // monitor maps dx 100 to 150.
    return {int(std::int64_t(dx) * Width / Desktop.width()), int(std::int64_t(dy) * Height / Desktop.height())};
}

QPoint TFrameView::DesktopPoint(QPoint frame) const
{
    // A view without a frame size would divide by zero below, so its points are only shifted.
    if ((Width == Desktop.width() && Height == Desktop.height()) || Width <= 0 || Height <= 0)
        return Desktop.topLeft() + frame;
    return Desktop.topLeft() + QPoint(int(std::int64_t(frame.x()) * Desktop.width() / Width),
                                      int(std::int64_t(frame.y()) * Desktop.height() / Height));
}

std::uint32_t TFrameView::RGB32At(int fx, int fy) const
{
    // Nothing is checked here: callers make sure that Data is set and that fx and fy lie inside
    // the frame.
    const std::uint8_t* p = Data + std::size_t(fy) * std::size_t(Stride) + std::size_t(fx) * 4;
    switch (Order) {
    case TFramePixelOrder::foBGRx: return Pack(p[2], p[1], p[0]);
    case TFramePixelOrder::foRGBx: return Pack(p[0], p[1], p[2]);
    case TFramePixelOrder::foxRGB: return Pack(p[1], p[2], p[3]);
    case TFramePixelOrder::foxBGR: return Pack(p[3], p[2], p[1]);
    }
    return kUnreadable;
}

TColor FramePixel(std::span<const TFrameView> frames, QPoint desktop)
{
    for (const TFrameView& f : frames) {
        if (!f.HasPixels() || !f.Desktop.contains(desktop)) continue;
        const QPoint at = f.FramePoint(desktop);
        if (at.x() >= f.Width || at.y() >= f.Height) continue;
        return RGB32ToColor(f.RGB32At(at.x(), at.y()));
    }
    return kUnreadable;
}

void CopyFrameRect(std::span<const TFrameView> frames, const QRect& rect, QImage& image)
{
    if (image.size() != rect.size() || image.format() != QImage::Format_RGB32) image = QImage(rect.size(), QImage::Format_RGB32);
    // Filled first, because the loops below write only where a frame covers the rectangle.
    image.fill(kUnreadable);
    for (const TFrameView& f : frames) {
        if (!f.HasPixels()) continue;
        const QRect part = rect & f.Desktop;
        if (part.isEmpty()) continue;
        const bool oneToOne = f.Width == f.Desktop.width() && f.Height == f.Desktop.height();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y - rect.top()));
            const int x0 = rect.left();
            // Equal sizes need only an offset, which spares two divisions per pixel.
            if (oneToOne) {
                const int fy = y - f.Desktop.top();
                for (int x = part.left(); x <= part.right(); ++x) out[x - x0] = f.RGB32At(x - f.Desktop.left(), fy);
                continue;
            }
            for (int x = part.left(); x <= part.right(); ++x) {
                const QPoint at = f.FramePoint({x, y});
                if (at.x() < f.Width && at.y() < f.Height) out[x - x0] = f.RGB32At(at.x(), at.y());
            }
        }
    }
}
