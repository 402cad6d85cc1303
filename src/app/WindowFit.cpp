#include "WindowFit.h"

#include <algorithm>
#include <limits>

namespace {

qint64 Clamp(qint64 v, qint64 lo, qint64 hi)
{
    return std::max(lo, std::min(v, hi));
}

struct TPlace {
    qint64 X, Y;
};

// The nearest position to (x, y) with the caption strip on Monitor: a grip of its width across,
// its whole height down (or the monitor's top, for a monitor lower than the strip).
TPlace OnMonitor(qint64 x, qint64 y, qint64 width, const QRect& m)
{
    const qint64 grip = std::min<qint64>(width, CaptionGripWidth);
    const qint64 left = m.x(), right = qint64(m.x()) + m.width();
    const qint64 top = m.y(), lowest = std::max(top, qint64(m.y()) + m.height() - CaptionStripHeight);
    return {Clamp(x, left - width + grip, right - grip), Clamp(y, top, lowest)};
}

}  // namespace

QRect FitToMonitors(int X, int Y, int Width, int Height, const QList<QRect>& Monitors, QSize Minimum)
{
    QRect desktop;
    for (const QRect& m : Monitors)
        desktop = desktop.united(m);
    const QSize most = desktop.isEmpty() ? QSize(MaxExtent, MaxExtent) : desktop.size();
    const int w = int(Clamp(Width, Minimum.width(), std::max(Minimum.width(), most.width())));
    const int h = int(Clamp(Height, Minimum.height(), std::max(Minimum.height(), most.height())));
    if (desktop.isEmpty())
        return QRect(int(Clamp(X, -MaxPosition, MaxPosition)), int(Clamp(Y, -MaxPosition, MaxPosition)), w, h);

    TPlace best{X, Y};
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& m : Monitors) {
        if (m.isEmpty())
            continue;
        const TPlace p = OnMonitor(X, Y, w, m);
        const qint64 distance = std::abs(p.X - X) + std::abs(p.Y - Y);
        // Where enough of the caption already lies on a monitor, the window stays where it was.
        if (distance == 0)
            return QRect(X, Y, w, h);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return QRect(int(best.X), int(best.Y), w, h);
}
