#pragma once
// Where a window whose bounds were stored may open: on the monitors there are now, at a size it
// can show.
#include <QList>
#include <QRect>
#include <QSize>

// The top strip of the outer bounds is taken as the caption; this much of its width must lie on a
// monitor for the user to grab the window and move it.
constexpr int CaptionStripHeight = 24;
constexpr int CaptionGripWidth = 100;
// Bounds used when no monitor is known: X11 keeps positions in 16 bits, and a larger window makes
// the toolkit allocate hundreds of megabytes.
constexpr int MaxPosition = 32767;
constexpr int MaxExtent = 8192;

// Outer bounds as stored (any values) held to the monitors: the size between Minimum and the size
// of the desktop the monitors span; the position kept where enough of the caption lies on one
// monitor, else moved as little as possible onto the nearest one.
QRect FitToMonitors(int X, int Y, int Width, int Height, const QList<QRect>& Monitors, QSize Minimum);
