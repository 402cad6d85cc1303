#pragma once
// Rectangles of our own windows in the desktop's device pixels, for the platform calls that work
// in them (pointer confinement).
#include <QPoint>
#include <QRect>

class QWindow;
class TScreenPlatform;

// The device pixels of a rectangle given in a window's logical pixels, the window's top-left client
// pixel lying at origin. Each edge is mapped on its own, as Qt places what it paints, so
// neighbouring rectangles meet without gap or overlap and no size drifts at fractional scales.
QRect LogicalToDeviceRect(const QRect& logical, qreal ratio, QPoint origin);

// The same for a rectangle of a shown top-level window. The platform says where the window lies;
// without its answer the origin is worked out from Qt's geometry, which is rounded to logical pixels.
QRect WindowRectOnDesktop(TScreenPlatform* platform, const QWindow* window, const QRect& logical);
