#pragma once
// Reading desktop pixels out of the monitors' latest frames. A frame is the compositor's picture
// of one monitor, in its own pixels; the desktop rectangle says where that monitor lies on the
// desktop. Pixels outside every monitor, or on a monitor with no frame yet, read as 0xFFFFFFFF.
#include "ColorTypes.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>

// Byte order of one 32-bit pixel in memory; x is an unused (or alpha) byte.
enum class TFramePixelOrder { foBGRx, foRGBx, foxRGB, foxBGR };

struct TFrameView {
    QRect Desktop;                       // where the monitor lies on the desktop
    const std::uint8_t* Data = nullptr;  // first row of the frame; null while none has come
    int Width = 0;                       // the frame's size in its own pixels
    int Height = 0;
    int Stride = 0;                      // bytes from one row to the next
    TFramePixelOrder Order = TFramePixelOrder::foBGRx;

    bool HasPixels() const { return Data && Width > 0 && Height > 0 && !Desktop.isEmpty(); }
    // The frame pixel showing a desktop point inside Desktop (frames larger than their monitor's
    // desktop size, as on scaled monitors, are sampled at the matching spot).
    QPoint FramePoint(QPoint desktop) const;
    // The desktop point a frame pixel shows.
    QPoint DesktopPoint(QPoint frame) const;
    // One frame pixel as 0xFFRRGGBB, the layout of QImage::Format_RGB32.
    std::uint32_t RGB32At(int fx, int fy) const;
};

// One desktop pixel as a colour value, 0xFFFFFFFF off every monitor with a frame.
TColor FramePixel(std::span<const TFrameView> frames, QPoint desktop);

// The desktop rectangle as a Format_RGB32 image of its size; unreadable pixels are 0xFFFFFFFF.
void CopyFrameRect(std::span<const TFrameView> frames, const QRect& rect, QImage& image);
