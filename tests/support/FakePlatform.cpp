/*
 * Answers pointer and pixel requests from plain fields, in desktop coordinates, so a test can
 * script the input and read back the counts and logs. Paint builds the image that CopyRect and
 * GetPixel read after subtracting Origin. SetPointerPos moves the pointer silently, while
 * MovePointer also fires the callback stored by NotifyOnMotion.
 */
#include "FakePlatform.h"
#include <algorithm>

void TFakePlatform::Paint(const QSize& size, const std::function<TColor(int x, int y)>& colourAt)
{
    // Set Origin before painting: colourAt sees it now, and changing it later shifts the finished
    // picture.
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
    image.fill(0xFFFFFFFFu);
    // With Origin (100, 0), a 4-wide rect at x 98 clips to screen columns 0 and 1, which land in
    // image columns 2 and 3; the rest keeps the fill. No overlap gives an empty rect and no loop
    // pass.
    const QRect inside = rect.translated(-Origin) & Screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(Screen.constScanLine(y)) + inside.left();
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y + Origin.y() - rect.top())) + (inside.left() + Origin.x() - rect.left());
        std::copy(from, from + inside.width(), to);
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

bool TFakePlatform::WindowOrigin(quintptr, QPoint& origin)
{
    if (!WindowAt) return false;
    origin = *WindowAt;
    return true;
}

bool TFakePlatform::NotifyOnMotion(std::function<void()> Moved)
{
    if (!Notifies) return false;
    OnMotion = std::move(Moved);
    return true;
}

void TFakePlatform::MovePointer(QPoint pos)
{
    Pointer = pos;
    if (auto moved = std::move(OnMotion)) {
        // Cleared before the call, so each request fires once and the callback can register the
        // next one.
        OnMotion = nullptr;
        moved();
    }
}
