#pragma once
// Everything that touches the desktop outside our own window: the pointer, the screen's pixels,
// pointer confinement. Coordinates are those of the whole desktop (all monitors in one space), in
// device pixels: the screen's own pixels, whatever scale the desktop gives our window.
#include "ColorTypes.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

// What keeps a platform from sampling live, for the window's hint line.
struct TPlatformState {
    QString Hint;           // one short line; empty while nothing is in the way
    QString Detail;         // what is missing and how to get it
    bool Problem = false;   // shown as a fault, not as a step in progress
    bool CanRetry = false;  // Retry() can help (the hint says to click)
};

class TScreenPlatform {
public:
    virtual ~TScreenPlatform() = default;

    // False when the pointer cannot be read; LastError() then says why.
    virtual bool GetPointerPos(QPoint& pos) = 0;
    virtual bool SetPointerPos(QPoint pos) = 0;

    // Copies the block into a Format_RGB32 image of rect's size, pixel (left, top) to (0, 0).
    // Pixels outside every monitor read as 0xFFFFFFFF; a block reaching past an edge still succeeds.
    virtual bool CopyRect(const QRect& rect, QImage& image) = 0;

    // One pixel as a colour value 0x00BBGGRR, or 0xFFFFFFFF when it cannot be read.
    virtual TColor GetPixel(QPoint pos) = 0;

    // Whether a pixel lies on a monitor: a block reads the others as white, and only this tells
    // them from white ones. A platform that knows its monitors answers for the layout of its last
    // read, without reading the pixel.
    virtual bool IsOnMonitor(QPoint pos) { return GetPixel(pos) != 0xFFFFFFFFu; }

    // The desktop position of a native window's top-left client pixel, exact in device pixels.
    // False when the platform cannot tell; callers then work it out from Qt's rounded geometry.
    virtual bool WindowOrigin(quintptr window, QPoint& origin)
    {
        Q_UNUSED(window);
        Q_UNUSED(origin);
        return false;
    }

    // Keeps the pointer inside rect until ReleasePointer.
    virtual bool ConfinePointer(const QRect& rect) = 0;
    virtual void ReleasePointer() = 0;

    // Tells once, through Moved on the event loop's thread, when the pointer next moves, so a caller
    // can sleep while it rests. Asking again replaces the earlier request. False when the platform
    // cannot tell: the caller then keeps asking for the position.
    virtual bool NotifyOnMotion(std::function<void()> Moved)
    {
        Q_UNUSED(Moved);
        return false;
    }
    // Drops a request not yet answered.
    virtual void CancelMotionNotify() {}

    virtual QString LastError() const { return {}; }

    // Platforms that reach the screen through the desktop's permission have states to show.
    virtual TPlatformState State() const { return {}; }
    virtual void Retry() {}
    // True once when a new frame changed pixels that the last reads returned: desktops that hand
    // over frames as the screen changes say so, and the window samples again under a still pointer.
    // Elsewhere a still pointer takes no new sample.
    virtual bool TakeScreenChange() { return false; }
};

// The platform the controls use for confinement and pointer moves. Null means "none"
// (the controls then skip those calls); the program installs the X11 one at start-up.
TScreenPlatform* CurrentPlatform();
void SetCurrentPlatform(TScreenPlatform* platform);
