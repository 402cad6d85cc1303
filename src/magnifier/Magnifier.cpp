#include "Magnifier.h"
#include "NamedColors.h"

TMagnifier::TMagnifier(TScreenPlatform* platform, QWidget* parent) : QWidget(parent), FPlatform(platform) {}

TMagnifier::~TMagnifier() = default;

int TMagnifier::Magnification() const { return FMagnification; }

void TMagnifier::SetMagnification(int value)
{
    FMagnification = value;
    CountCells();
    ForceSample();
}

void TMagnifier::CountCells()
{
    FCountedSize = DeviceSize();
    // Below 1 there is no cell to show; the counts stay 0 instead of dividing by zero.
    FCellColumns = FMagnification > 0 ? FCountedSize.width() / FMagnification : 0;
    FCellRows = FMagnification > 0 ? FCountedSize.height() / FMagnification : 0;
}

// Qt places a widget at its position times the ratio, rounded, and paints as many device pixels
// as its size times the ratio, rounded.
QSize TMagnifier::DeviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

int TMagnifier::PointSize() const { return FPointSize; }

void TMagnifier::SetPointSize(int value)
{
    FPointSize = (value == 3 || value == 5) ? value : 1;
    ForceSample();
}

bool TMagnifier::HiLite() const { return FHiLite; }

void TMagnifier::SetHiLite(bool value)
{
    FHiLite = value;
    ForceSample();
}

TColor TMagnifier::HiLiteColor() const { return FHiLiteColor; }

void TMagnifier::SetHiLiteColor(TColor value)
{
    FHiLiteColor = value;
    ForceSample();
}

bool TMagnifier::Grid() const { return FGrid; }

void TMagnifier::SetGrid(bool value)
{
    FGrid = value;
    ForceSample();
}

TColor TMagnifier::GridColor() const { return FGridColor; }

void TMagnifier::SetGridColor(TColor value)
{
    FGridColor = value;
    ForceSample();
}

bool TMagnifier::Smooth() const { return FSmooth; }

void TMagnifier::SetSmooth(bool value)
{
    FSmooth = value;
    ForceSample();
}

bool TMagnifier::WebSafe() const { return IsWebSafe(Red(), Green(), Blue()); }

// Blue keeps every bit above 15, so values past 0xFFFFFF split as they come.
std::uint32_t TMagnifier::Blue() const { return FCurColor >> 16; }
std::uint32_t TMagnifier::Green() const { return (FCurColor >> 8) - Blue() * 256; }
std::uint32_t TMagnifier::Red() const { return FCurColor - Blue() * 65536 - Green() * 256; }

std::uint32_t TMagnifier::CurColor() const { return FCurColor; }
void TMagnifier::SetCurColor(std::uint32_t value)
{
    FCurColor = value;
    FHasSample = true;
}

bool TMagnifier::DarkColor() const
{
    return Red() + Green() + Blue() <= 350 && Green() <= 200 && Red() <= 200;
}

QString TMagnifier::ColorName() const { return LookupColorName(FCurColor); }

QString TMagnifier::LookupColorName(std::uint32_t value) { return LookupNamedColor(value); }

bool TMagnifier::IsWebSafe(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red % 51 + green % 51 + blue % 51 == 0;
}

const QImage& TMagnifier::ViewBuffer() const { return FViewBuffer; }
QPoint TMagnifier::SamplePoint() const { return FSamplePoint; }
int TMagnifier::CellColumns() const { return FCellColumns; }
int TMagnifier::CellRows() const { return FCellRows; }

std::uint32_t TMagnifier::pickColor(bool force)
{
    QPoint p;
    if (!FPlatform) throw EPlatformError("no screen platform");
    if (!FPlatform->GetPointerPos(p)) throw EPlatformError(FPlatform->LastError().toStdString());
    // The window went to a monitor of another scale: the same view holds other cells.
    if (DeviceSize() != FCountedSize && FMagnification != 0) {
        CountCells();
        force = true;
    }
    FSampled = p != FSamplePoint || force;
    if (FSampled) {
        ++FSampleCount;
        FSamplePoint = p;
        const int w = FCountedSize.width(), h = FCountedSize.height();
        CaptureArea(QRect(p.x() - w / 2, p.y() - h / 2, 2 * (w / 2), 2 * (h / 2)));
        update();
    }
    return FCurColor;
}

// Setters run from Qt event handlers, where an exception cannot travel: an unreadable pointer
// just leaves the last sample in place.
void TMagnifier::ForceSample()
{
    try {
        pickColor(true);
    } catch (const EPlatformError&) {
    }
}

// The colour follows the pointer whatever room the view has; only the picture waits for a cell.
void TMagnifier::CaptureArea(const QRect& request)
{
    const int wr = request.width(), hr = request.height();
    const QRect source(request.left() + (wr - (FCellColumns + 1)) / 2, request.top() + (hr - (FCellRows + 1)) / 2,
                       FCellColumns + 1, FCellRows + 1);
    const bool picture = isVisible() && source.width() > 1 && source.height() > 1;
    const bool copied = picture && FPlatform->CopyRect(source, FCopy) && FCopy.size() == source.size();
    if (picture && !copied) {
        FCopy = QImage(source.size(), QImage::Format_RGB32);
        FCopy.fill(0xFFFFFFFFu);
    }
    SampleColor(copied ? source : QRect());
    if (picture) RenderCopy();
}

// The block just copied for the view usually holds the sample pixels, and then no more is read.
void TMagnifier::SampleColor(const QRect& block)
{
    const QPoint sp = FSamplePoint;
    FHasSample = true;
    const int k = FPointSize / 2;
    const QRect square(sp.x() - k, sp.y() - k, FPointSize, FPointSize);
    const QImage* pixels = nullptr;
    QPoint origin;
    if (block.contains(square)) {
        pixels = &FCopy;
        origin = block.topLeft();
    } else if (FPointSize > 1 && FPlatform->CopyRect(square, FSampleBlock) && FSampleBlock.size() == square.size()) {
        pixels = &FSampleBlock;
        origin = square.topLeft();
    } else if (FPointSize == 1) {
        FCurColor = FPlatform->GetPixel(sp);
        return;
    }
    // Only pixels on a monitor count: off the desktop there is nothing to average.
    std::uint32_t red = 0, green = 0, blue = 0, n = 0;
    auto add = [&](TColor c) {
        red += c & 0xFF;
        green += (c >> 8) & 0xFF;
        blue += (c >> 16) & 0xFF;
        ++n;
    };
    if (pixels) {
        // A block reads off-monitor pixels as white; only the platform tells them from white ones.
        for (int y = square.top(); y <= square.bottom(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(pixels->constScanLine(y - origin.y()));
            for (int x = square.left(); x <= square.right(); ++x) {
                const std::uint32_t px = line[x - origin.x()];
                if (px != 0xFFFFFFFFu || FPlatform->IsOnMonitor({x, y})) add(RGB32ToColor(px));
            }
        }
    } else {
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (const TColor c = FPlatform->GetPixel({x, y}); c != 0xFFFFFFFFu) add(c);
    }
    // With no pixel to read the sample fails as a single pixel does.
    FCurColor = n ? red / n + (green / n) * 256 + (blue / n) * 65536 : 0xFFFFFFFFu;
}
