/*
 * Converts window-relative logical rectangles to device pixels, with the window's origin taken
 * from the platform if it answers and from Qt's geometry otherwise.
 */
#include "DeviceGeometry.h"
#include "ScreenPlatform.h"
#include <QScreen>
#include <QWindow>

QRect LogicalToDeviceRect(const QRect& logical, qreal ratio, QPoint origin)
{
    const int left = qRound(logical.left() * ratio), top = qRound(logical.top() * ratio);
    // At ratio 1.5, left 1 and width 1 give edges 2 and 3; the neighbour at left 2 starts at 3.
    const int right = qRound((logical.left() + logical.width()) * ratio);
    const int bottom = qRound((logical.top() + logical.height()) * ratio);
    return QRect(origin.x() + left, origin.y() + top, right - left, bottom - top);
}

QRect WindowRectOnDesktop(TScreenPlatform* platform, const QWindow* window, const QRect& logical)
{
    const qreal ratio = window->devicePixelRatio();
    QPoint origin;
    if (!platform || !platform->WindowOrigin(window->winId(), origin)) {
        // Qt keeps each screen's top-left corner in both units and scales about it.
        const QPoint screen = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
        // Only the distance from the screen's corner is scaled: corner 1920, window 2020 and ratio
        // 2 give 2120.
        const QPoint offset = window->geometry().topLeft() - screen;
        origin = screen + QPoint(qRound(offset.x() * ratio), qRound(offset.y() * ratio));
    }
    return LogicalToDeviceRect(logical, ratio, origin);
}
