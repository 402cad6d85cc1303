#include "FakePlatform.h"

void TFakePlatform::Paint(const QSize& size, const std::function<TColor(int x, int y)>& colourAt)
{
    Screen = QImage(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(Screen.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = ColorToRGB32(colourAt(x + Origin.x(), y + Origin.y()));
    }
}

bool TFakePlatform::GetPointerPos(QPoint& pos)
{
    ++PointerQueries;
    if (FailPointer) return false;
    pos = Pointer;
    return true;
}

bool TFakePlatform::SetPointerPos(QPoint pos)
{
    Pointer = pos;
    return true;
}

bool TFakePlatform::CopyRect(const QRect& rect, QImage& image)
{
    ++CopyRequests;
    CopyRects.append(rect);
    if (image.size() != rect.size() || image.format() != QImage::Format_RGB32)
        image = QImage(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const QPoint s = QPoint(rect.left() + x, rect.top() + y) - Origin;
            line[x] = Screen.rect().contains(s) ? Screen.pixel(s) : 0xFFFFFFFFu;
        }
    }
    return true;
}

TColor TFakePlatform::GetPixel(QPoint pos)
{
    ++PixelReads;
    const QPoint s = pos - Origin;
    if (!Screen.rect().contains(s)) return 0xFFFFFFFFu;
    return RGB32ToColor(Screen.pixel(s));
}

bool TFakePlatform::ConfinePointer(const QRect& rect)
{
    Confinements.append(rect);
    Confined = true;
    return true;
}

void TFakePlatform::ReleasePointer()
{
    ++Releases;
    Confined = false;
}
