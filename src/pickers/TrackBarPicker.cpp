/*
 * Paints a colour slider as a gradient strip with one or two arrows, and turns mouse, wheel and
 * key input into actions that a derived class carries out in PerformAction. A mouse position is
 * first stored as an arrow offset; the action then runs and a repaint is requested. Paint asks
 * GetArrowOffset for the current offset, recomputes StripRect and lends its painter to saPaint
 * through FCanvas. Mouse changes are announced by paintEvent once they are drawn, while key and
 * wheel changes are announced at once by TNotifyBatch. Strip and arrows are kept as images, and
 * the rectangles last painted are remembered so that the next repaint also covers the old arrow.
 */
#include "TrackBarPicker.h"
#include "Numeric.h"
#include "PointerConfinement.h"
#include "SliderGroup.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kHintHideMs = 5000;
// Qt reports wheel turns in eighths of a degree, so 120 is one 15-degree notch.
constexpr int kWheelNotch = 120;

// Right and bottom are exclusive here, unlike the corner points QRect itself takes: edges 6 and
// 261 give a width of 255.
QRect FromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
}  // namespace

void ForEachClipRect(QPainter& painter, const QRegion& region, const std::function<void()>& paint)
{
    // The painter's clip stays untouched here, so Paint sees no clipping and takes the whole
    // slider as its area.
    if (region.rectCount() <= 1) {
        paint();
        return;
    }
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        paint();
    }
    // Clipping ends up off, so a clip the painter carried before the loop does not survive it.
    painter.setClipping(false);
}

// Keeps a margin at both ends of the axis and, across it, room on each side that has an arrow. A
// 267 by 22 horizontal slider with spAfter and the old style gets x 6 to 261 and y 0 to 12, a
// strip of 255 by 12; the new style gives 251 by 11.
QRect TrackBarStripRect(TTrackBarLayout layout, TSliderPlacement placement, bool newArrowStyle, QSize size)
{
    const int W = size.width(), H = size.height();
    const int A = newArrowStyle ? 8 : 6, D = newArrowStyle ? 9 : 10, e = newArrowStyle ? 2 : 0;
    const bool before = placement != TSliderPlacement::spAfter;
    const bool after = placement != TSliderPlacement::spBefore;
    if (layout == TTrackBarLayout::lyHorizontal)
        return FromEdges(A, before ? D + e : 0, W - A, after ? H - D - e : H);
    return FromEdges(before ? D + e : 0, A, after ? W - D - e : W, H - A);
}

// Adds the end margin to the offset and limits the result. At width 267 in the old style, offset
// 100 gives 106 and offset 300 is cut from 306 to 261. The upper limit is applied last, so it wins
// when the slider is too short for both.
int TrackBarArrowCentre(TTrackBarLayout layout, bool newArrowStyle, QSize size, int P)
{
    const int A = newArrowStyle ? 8 : 6;
    if (layout == TTrackBarLayout::lyHorizontal) {
        int x = A + P;
        if (x < A) x = A;
        if (x > size.width() - A) x = size.width() - A;
        return x;
    }
    int y = newArrowStyle ? A + P - 1 : A + P;
    if (y < A) y = A;
    if (y > size.height() - A - 1) y = size.height() - A - 1;
    return y;
}

// The first point is the tip, which faces the strip at c; the base reaches 4 pixels to either
// side. For a horizontal old-style slider 22 high with c = 100, the arrow above is (100,6),
// (96,0), (104,0) and the one below is (100,15), (96,21), (104,21). The new style replaces the
// triangle with seven points.
QPolygon TrackBarArrowPolygon(TTrackBarLayout layout, bool before, bool newArrowStyle, QSize size, int c)
{
    const int W = size.width(), H = size.height();
    const int A = newArrowStyle ? 8 : 6;
    QPolygon p;
    p.reserve(7);
    if (layout == TTrackBarLayout::lyHorizontal) {
        const int x = c;
        if (before) {
            if (newArrowStyle)
                p << QPoint(x, A) << QPoint(x + 4, A - 4) << QPoint(x + 4, A - 6) << QPoint(x + 3, A - 7)
                  << QPoint(x - 3, A - 7) << QPoint(x - 4, A - 6) << QPoint(x - 4, A - 4);
            else
                p << QPoint(x, A) << QPoint(x - 4, A - 6) << QPoint(x + 4, A - 6);
        } else {
            if (newArrowStyle)
                p << QPoint(x, H - A - 1) << QPoint(x - 4, H - A + 3) << QPoint(x - 4, H - A + 5)
                  << QPoint(x - 3, H - A + 6) << QPoint(x + 3, H - A + 6) << QPoint(x + 4, H - A + 5)
                  << QPoint(x + 4, H - A + 3);
            else
                p << QPoint(x, H - A - 1) << QPoint(x - 4, H - A + 5) << QPoint(x + 4, H - A + 5);
        }
    } else {
        const int y = c;
        if (before) {
            if (newArrowStyle)
                p << QPoint(A, y) << QPoint(A - 4, y - 4) << QPoint(A - 6, y - 4) << QPoint(A - 7, y - 3)
                  << QPoint(A - 7, y + 3) << QPoint(A - 6, y + 4) << QPoint(A - 4, y + 4);
            else
                p << QPoint(A, y) << QPoint(A - 6, y - 4) << QPoint(A - 6, y + 4);
        } else {
            if (newArrowStyle)
                p << QPoint(W - A - 1, y) << QPoint(W - A + 3, y - 4) << QPoint(W - A + 5, y - 4)
                  << QPoint(W - A + 6, y - 3) << QPoint(W - A + 6, y + 3) << QPoint(W - A + 5, y + 4)
                  << QPoint(W - A + 3, y + 4);
            else
                p << QPoint(W - A - 1, y) << QPoint(W - A + 5, y - 4) << QPoint(W - A + 5, y + 4);
        }
    }
    return p;
}

// Extended precision is part of the mapping: doubles land on other values at some sizes.
int SliderValueToArrowOffset(int value, int M, int s, bool inverted)
{
    // Pixels per value, so M must not be zero. The 12 is taken off in both arrow styles. With s =
    // 267 and M = 255 the ratio is 1: value 100 gives offset 100, or 155 when inverted.
    const TExtended q = TExtended(s - 12) / TExtended(M);
    const TExtended p = q * TExtended(inverted ? M - value : value);
    int r = Round(p);
    // The lower limit comes last because s - 7 is negative for a size under 7; the result is then
    // 0 rather than a negative offset.
    if (r > s - 7) r = s - 7;
    if (r < 0) r = 0;
    return r;
}

// Inverse of SliderValueToArrowOffset, up to rounding. With s = 139 and M = 255, offset 100 is 100
// / (127/255) = 200.8 and becomes 201, which maps back to offset 100.
int SliderArrowOffsetToValue(int offset, int M, int s, bool inverted)
{
    const TExtended q = TExtended(s - 12) / TExtended(M);
    // A slider 12 pixels long has no room to map into; it holds the value of offset 0.
    if (q == 0) return inverted ? M : 0;
    const TExtended t = TExtended(offset) / q;
    int d = Round(inverted ? TExtended(M) - t : t);
    // Pointer offsets can run past the last value: at size 267 with margin 6 they reach 260, which
    // is held to M = 255 here.
    if (d < 0) d = 0;
    if (d > M) d = M;
    return d;
}

QImage SliderGradient(TTrackBarLayout layout, int N, const std::function<TColor(int i)>& colourAt)
{
    const bool horizontal = layout == TTrackBarLayout::lyHorizontal;
    QImage image(horizontal ? N : 12, horizontal ? 12 : N, QImage::Format_RGB32);
    if (horizontal) {
        // The colours are worked out once for the top row and copied to the other eleven, so
        // colourAt runs N times and not 12 * N.
        auto* first = reinterpret_cast<std::uint32_t*>(image.scanLine(0));
        for (int i = 0; i < N; ++i) first[i] = ColorToRGB32(colourAt(i));
        for (int y = 1; y < 12; ++y) std::copy(first, first + N, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    } else {
        for (int i = 0; i < N; ++i) {
            auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(i));
            std::fill(line, line + 12, ColorToRGB32(colourAt(i)));
        }
    }
    return image;
}

// Saves the flag instead of assuming it was on, so an inner batch ending does not switch
// notification back on inside an outer one.
TTrackBarPicker::TNotifyBatch::TNotifyBatch(TTrackBarPicker& p, bool raiseAtEnd)
    : picker(p), previous(p.NotifyChanges), raise(raiseAtEnd)
{
    picker.NotifyChanges = false;
}

TTrackBarPicker::TNotifyBatch::~TNotifyBatch()
{
    // The flag goes back before the event, so setters called from an OnChange handler see the
    // state from before the batch. RaiseChange does not look at the flag, so the event comes even
    // if no value moved.
    picker.NotifyChanges = previous;
    if (raise) picker.RaiseChange();
}

TTrackBarPicker::TTrackBarPicker(QWidget* parent) : QWidget(parent)
{
    // Needed here because a parent handed to the base constructor cannot reach this class's
    // event() yet, so its ParentChange handling would miss it.
    FollowParent();
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // With the 12 pixels the mapping takes off, 267 leaves 255, one pixel per value for a limit of
    // 255.
    resize(267, 22);
    // During construction the virtual call reaches this class's own version, so the offset is 0
    // until Paint asks the derived slider.
    ArrowOffset = GetArrowOffset();
    // The default steps are installed as the event handlers themselves, so assigning another
    // handler replaces the step instead of adding to it.
    OnMouseWheelUp = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { WheelUpHandler(s, m, p, h); };
    OnMouseWheelDown = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { WheelDownHandler(s, m, p, h); };
    StripRect = TrackBarStripRect(FLayout, FArrowPlacement, FNewArrowStyle, size());
}

TTrackBarPicker::~TTrackBarPicker()
{
    // A slider destroyed in the middle of a drag would otherwise leave the pointer confined.
    if (Confined)
        if (TScreenPlatform* platform = CurrentPlatform()) platform->ReleasePointer();
}

void TTrackBarPicker::SetLayout(TTrackBarLayout value)
{
    if (value == FLayout) return;
    // Stored before the action so that the derived slider reacts to saLayoutChanged with the new
    // axis already in force.
    FLayout = value;
    PerformAction(TSliderAction::saLayoutChanged);
    Invalidate();
}

void TTrackBarPicker::SetArrowPlacement(TSliderPlacement value)
{
    if (value == FArrowPlacement) return;
    FArrowPlacement = value;
    Invalidate();
}

void TTrackBarPicker::SetNewArrowStyle(bool value)
{
    if (value == FNewArrowStyle) return;
    FNewArrowStyle = value;
    // These two must match A and D in TrackBarStripRect: pointer positions are converted with
    // EndMargin, while the strip and arrows are placed with A.
    EndMargin = value ? 8 : 6;
    ArrowSpace = value ? 9 : 10;
    Invalidate();
}

void TTrackBarPicker::Invalidate()
{
    if (auto* group = qobject_cast<TSliderGroup*>(parentWidget())) group->SliderChanged(this);
    else update(ChangingArea());
}

namespace {
QRect ArrowsBounds(TTrackBarLayout layout, TSliderPlacement placement, bool newArrowStyle, QSize size, int centre)
{
    QRect bounds;
    if (placement != TSliderPlacement::spBefore) bounds |= TrackBarArrowPolygon(layout, false, newArrowStyle, size, centre).boundingRect();
    if (placement != TSliderPlacement::spAfter) bounds |= TrackBarArrowPolygon(layout, true, newArrowStyle, size, centre).boundingRect();
    // The arrows with their outline lie within their polygons' bounds, one pixel wider.
    return bounds.adjusted(-1, -1, 1, 1);
}
}  // namespace

// Joins where things are now with where they were last painted, so an arrow that moves is also
// erased at its old place. The offset comes fresh from GetArrowOffset because ArrowOffset may
// still hold the last painted one. Before the first paint the remembered rectangles are null and
// add nothing. The cut to rect() removes the outline pixel that can stick out over the edge.
QRect TTrackBarPicker::ChangingArea()
{
    const QRect strip = TrackBarStripRect(FLayout, FArrowPlacement, FNewArrowStyle, size());
    const int centre = TrackBarArrowCentre(FLayout, FNewArrowStyle, size(), GetArrowOffset());
    return (strip | ArrowsBounds(FLayout, FArrowPlacement, FNewArrowStyle, size(), centre) | FPaintedStrip | FPaintedArrows) & rect();
}

void TTrackBarPicker::FollowParent()
{
    // A slider paints all of its face, so alone it is opaque and nothing behind it repaints. On a
    // slider panel it is not: the panel's repaint of the whole block is to reach every slider in it.
    setAttribute(Qt::WA_OpaquePaintEvent, !qobject_cast<TSliderGroup*>(parentWidget()));
}

// With these defaults a plain picker paints its face and arrows at offset 0, but no gradient.
void TTrackBarPicker::PerformAction(TSliderAction) {}
int TTrackBarPicker::GetArrowOffset() { return 0; }
QString TTrackBarPicker::GetHintText() { return {}; }

void TTrackBarPicker::Paint(QPainter& painter)
{
    // Drawing wholly outside the clip costs as much as drawing inside it; what misses it is left out.
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : rect();
    // The face goes first, since it covers the whole slider and would wipe out the strip and
    // arrows.
    PaintBackground(painter);
    // Replaces the raw pointer offset a mouse handler stored with the one that belongs to the
    // current value, so the arrow rests where the value maps.
    ArrowOffset = GetArrowOffset();
    StripRect = TrackBarStripRect(FLayout, FArrowPlacement, FNewArrowStyle, size());
    FPaintedStrip = StripRect;
    // When the clip misses the strip, saPaint still runs but PaintGradient returns at once on the
    // null canvas. The pointer is cleared right after, as the painter does not outlive the paint
    // event.
    FCanvas = StripRect.intersects(area) ? &painter : nullptr;
    PerformAction(TSliderAction::saPaint);
    FCanvas = nullptr;
    DrawArrows(painter, ArrowOffset, area);
}

// The image is sized in device pixels: a strip of 255 by 12 at ratio 2 gets 510 by 24. A new image
// has undefined pixels, so a caller that gets true must fill all of it.
bool TTrackBarPicker::FitStrip()
{
    const qreal ratio = devicePixelRatioF();
    if (FStrip.deviceIndependentSize() == QSizeF(StripRect.size()) && FStrip.devicePixelRatio() == ratio) return false;
    FStrip = QImage((QSizeF(StripRect.size()) * ratio).toSize(), QImage::Format_RGB32);
    FStrip.setDevicePixelRatio(ratio);
    return true;
}

// Neither positions nor colourAt is compared with the last call, so inputs must cover everything
// they depend on; a missing input would leave the old gradient on screen.
void TTrackBarPicker::PaintGradient(int positions, const TGradientInputs& inputs, const std::function<TColor(int)>& colourAt)
{
    if (!FCanvas || StripRect.isEmpty() || positions <= 0) return;
    // FitStrip stands first because it must run on every call: it replaces the image when the size
    // or the ratio has changed.
    if (FitStrip() || !FStripFromInputs || FStripInputs != inputs || FStripLayout != FLayout) {
        const bool horizontal = FLayout == TTrackBarLayout::lyHorizontal;
        const QSize source = horizontal ? QSize(positions, 12) : QSize(12, positions);
        // When Learn succeeds, Columns and Rows give the gradient position behind each device
        // pixel, and the strip is filled straight from them. Otherwise the full gradient is built
        // and stretched.
        if (FStretch.Learn(source, StripRect.size(), FStrip)) {
            // The gradient is one colour across the axis, so the strip needs only the positions it shows.
            const int W = FStrip.width(), H = FStrip.height();
            // The rows by their stride: asking the image for each line costs more than filling it.
            uchar* bits = FStrip.bits();
            const qsizetype stride = FStrip.bytesPerLine();
            auto lineAt = [bits, stride](int y) { return reinterpret_cast<quint32*>(bits + y * stride); };
            if (horizontal) {
                quint32* first = lineAt(0);
                // Neighbouring pixels that show the same position reuse the colour: 255 positions
                // over 510 pixels need about half the colourAt calls. The test for x > 0 keeps the
                // look back inside the row.
                for (int x = 0; x < W; ++x)
                    first[x] = x > 0 && FStretch.Columns()[x] == FStretch.Columns()[x - 1] ? first[x - 1]
                                                                                          : ColorToRGB32(colourAt(FStretch.Columns()[x]));
                for (int y = 1; y < H; ++y) std::copy(first, first + W, lineAt(y));
            } else {
                // Holds the colour of the current position down the rows, so a repeated position
                // costs only the fill.
                quint32 pixel = 0;
                for (int y = 0; y < H; ++y) {
                    if (y == 0 || FStretch.Rows()[y] != FStretch.Rows()[y - 1]) pixel = ColorToRGB32(colourAt(FStretch.Rows()[y]));
                    std::fill(lineAt(y), lineAt(y) + W, pixel);
                }
            }
        } else {
            FStretch.Stretch(SliderGradient(FLayout, positions, colourAt), StripRect.size(), FStrip);
        }
        // Records what the pixels now show; the next call with the same inputs, layout and size
        // goes straight to the copy below.
        FStripInputs = inputs;
        FStripLayout = FLayout;
        FStripFromInputs = true;
    }
    // The image carries the device pixel ratio, so placing its corner is enough for it to cover
    // the strip at its logical size.
    FCanvas->drawImage(StripRect.topLeft(), FStrip);
}
void TTrackBarPicker::PaintBackground(QPainter& painter)
{
    // Must cover all of rect(): Qt erases nothing behind an opaque widget, and TSliderGroup leaves
    // visible sliders out of its own fill.
    painter.fillRect(rect(), palette().color(backgroundRole()));
}

void TTrackBarPicker::DrawArrows(QPainter& painter, int P, const QRect& area)
{
    const int centre = TrackBarArrowCentre(FLayout, FNewArrowStyle, size(), P);
    const bool after = FArrowPlacement != TSliderPlacement::spBefore;
    const bool before = FArrowPlacement != TSliderPlacement::spAfter;
    const QPolygon afterArrow = after ? TrackBarArrowPolygon(FLayout, false, FNewArrowStyle, size(), centre) : QPolygon();
    const QPolygon beforeArrow = before ? TrackBarArrowPolygon(FLayout, true, FNewArrowStyle, size(), centre) : QPolygon();
    // The arrows with their outline lie within their polygons' bounds, one pixel wider.
    FPaintedArrows = (afterArrow.boundingRect() | beforeArrow.boundingRect()).adjusted(-1, -1, 1, 1);
    // FPaintedArrows is set before this return, so ChangingArea knows the arrows' place even when
    // this part of the paint leaves them out.
    if (!area.isNull() && !FPaintedArrows.intersects(area)) return;
    // Focus shows in the old style only, black with it and grey without; the new style takes its
    // colours from the palette.
    const QColor focusColour = hasFocus() ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QColor pen = FNewArrowStyle ? palette().color(QPalette::Dark) : focusColour;
    const QColor brush = FNewArrowStyle ? palette().color(QPalette::Base) : focusColour;
    const auto draw = [&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        if (after) p.drawPolygon(afterArrow);
        if (before) p.drawPolygon(beforeArrow);
    };
    // Unscaled, the arrows at another centre are the same pixels moved along the axis: they are
    // drawn once and copied.
    const QTransform& device = painter.deviceTransform();
    // Under scaling or a fractional shift, the same arrow can cover different pixels at each
    // centre, so a copy would not match and it is drawn directly.
    if (device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx()) || device.dy() != std::floor(device.dy())) {
        draw(painter);
        return;
    }
    // Holds what shapes the pixels apart from the centre. Leaving the centre out is what lets a
    // moving arrow reuse the image.
    const TArrowKey key{FLayout, FArrowPlacement, FNewArrowStyle, size(), pen.rgba(), brush.rgba()};
    if (FArrows.isNull() || !(key == FArrowsKey)) {
        FArrowsBounds = FPaintedArrows;
        FArrows = QImage(FArrowsBounds.size(), QImage::Format_ARGB32_Premultiplied);
        FArrows.fill(Qt::transparent);
        QPainter cache(&FArrows);
        // Moves the corner of the bounds to the image's origin, so the polygons can be drawn with
        // their slider coordinates.
        cache.translate(-FArrowsBounds.topLeft());
        draw(cache);
        FArrowsCentre = centre;
        FArrowsKey = key;
    }
    // If the arrows were drawn at centre 50 and now belong at 80, the image is copied 30 pixels
    // further along the axis.
    const int shift = centre - FArrowsCentre;
    painter.drawImage(FArrowsBounds.topLeft() + (FLayout == TTrackBarLayout::lyHorizontal ? QPoint(shift, 0) : QPoint(0, shift)),
                      FArrows);
}

// Turns a pointer position into an offset from the end margin. At width 267 and margin 6, X = 6
// gives 0, X = 2 is raised to 0 and X = 400 is cut to 260.
int TTrackBarPicker::XToArrowOffset(int X) const
{
    int p = X - EndMargin;
    if (p < 0) p = 0;
    if (p > width() - EndMargin - 1) p = width() - EndMargin - 1;
    return p;
}

int TTrackBarPicker::YToArrowOffset(int Y) const
{
    int p = Y - EndMargin;
    if (p < 0) p = 0;
    if (p > height() - EndMargin - 1) p = height() - EndMargin - 1;
    return p;
}

void TTrackBarPicker::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)
{
    if (button != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // The action carries no position, so the offset must be stored before PerformAction for the
    // derived slider to find it.
    ArrowOffset = FLayout == TTrackBarLayout::lyHorizontal ? XToArrowOffset(X) : YToArrowOffset(Y);
    PerformAction(TSliderAction::saMouseDown);
    // OnChange is left to paintEvent, so it has not yet been raised for this press when
    // OnMouseDown runs below.
    ChangePending = true;
    Invalidate();
    if (OnMouseDown) OnMouseDown(this, button, shift, X, Y);
}

void TTrackBarPicker::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int X, int Y)
{
    if (buttons & Qt::LeftButton) {
        // Confinement starts with the first move of a drag, not with the press, and Confined keeps
        // later moves from asking again. Without a platform the drag works unconfined.
        if (TScreenPlatform* platform = CurrentPlatform(); platform && !Confined) {
            ConfinePointerToControl(platform, this);
            Confined = true;
        }
        ArrowOffset = FLayout == TTrackBarLayout::lyHorizontal ? XToArrowOffset(X) : YToArrowOffset(Y);
        PerformAction(TSliderAction::saMouseMove);
        ChangePending = true;
        Invalidate();
    }
    // Mouse tracking is on, so this also reports moves with no button held.
    if (OnMouseMove) OnMouseMove(this, shift, X, Y);
}

void TTrackBarPicker::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)
{
    // Done before the button test, so the release of any button frees the pointer. If the left
    // button is still down, the next move confines it again.
    if (TScreenPlatform* platform = CurrentPlatform()) platform->ReleasePointer();
    Confined = false;
    if (button != Qt::LeftButton) return;
    ArrowOffset = FLayout == TTrackBarLayout::lyHorizontal ? XToArrowOffset(X) : YToArrowOffset(Y);
    PerformAction(TSliderAction::saMouseUp);
    ChangePending = true;
    Invalidate();
    if (OnMouseUp) OnMouseUp(this, button, shift, X, Y);
}

// Takes only the arrows along the slider's axis; one across it returns false, and keyPressEvent
// decides what becomes of it.
bool TTrackBarPicker::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool horizontal = FLayout == TTrackBarLayout::lyHorizontal;
    TSliderAction action;
    switch (key) {
    case Qt::Key_Left:
        if (!horizontal) return false;
        action = ctrl ? TSliderAction::saCtrlLeftKey : TSliderAction::saLeftKey;
        break;
    case Qt::Key_Right:
        if (!horizontal) return false;
        action = ctrl ? TSliderAction::saCtrlRightKey : TSliderAction::saRightKey;
        break;
    case Qt::Key_Up:
        if (horizontal) return false;
        action = ctrl ? TSliderAction::saCtrlUpKey : TSliderAction::saUpKey;
        break;
    case Qt::Key_Down:
        if (horizontal) return false;
        action = ctrl ? TSliderAction::saCtrlDownKey : TSliderAction::saDownKey;
        break;
    default:
        return false;
    }
    {
        // The inner scope makes the batch end, and so raise its single OnChange, before OnKeyDown
        // is called.
        TNotifyBatch batch(*this, true);
        PerformAction(action);
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return true;
}

bool TTrackBarPicker::MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos)
{
    bool handled = false;
    // A handler that takes the turn here keeps it out of the accumulator, so it adds nothing to
    // later steps.
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled) return true;
    // A fine-grained wheel sends fractions of a notch; only whole notches step.
    WheelAccumulator += wheelDelta;
    bool any = false;
    // Three turns of 50 add up to 150: one step up, with 30 kept for the next turn. A single turn
    // of -240 gives two steps down.
    while (WheelAccumulator >= kWheelNotch || WheelAccumulator <= -kWheelNotch) {
        // Read before the subtraction: a total of exactly 120 drops to 0 and would then look like
        // a step down.
        const bool up = WheelAccumulator > 0;
        WheelAccumulator += up ? -kWheelNotch : kWheelNotch;
        const TMouseWheelUpDownEvent& handler = up ? OnMouseWheelUp : OnMouseWheelDown;
        handled = false;
        if (handler) handler(this, shift, mousePos, handled);
        any = any || handled;
    }
    return any;
}

// Unlike a drag, a wheel step announces its change as soon as the batch ends, without waiting for
// a paint.
void TTrackBarPicker::WheelUpHandler(QObject*, Qt::KeyboardModifiers, QPoint, bool& handled)
{
    handled = true;
    TNotifyBatch batch(*this, true);
    PerformAction(TSliderAction::saWheelUp);
}

void TTrackBarPicker::WheelDownHandler(QObject*, Qt::KeyboardModifiers, QPoint, bool& handled)
{
    handled = true;
    TNotifyBatch batch(*this, true);
    PerformAction(TSliderAction::saWheelDown);
}

void TTrackBarPicker::Resize()
{
    // Resizing moves the arrow but not the value, so notification is held back and no OnChange
    // follows.
    TNotifyBatch batch(*this, false);
    PerformAction(TSliderAction::saResize);
}

void TTrackBarPicker::ShowHintAt(QPoint pointer)
{
    // Places the hint just past the slider, below a horizontal one or to the right of a vertical
    // one, and lets it follow the pointer along the axis.
    const QPoint at = FLayout == TTrackBarLayout::lyHorizontal ? QPoint(pointer.x() - 8, height() + 2)
                                                               : QPoint(width() + 2, pointer.y() - 8);
    const QPoint global = mapToGlobal(at);
    HintShown = true;
    HintPointer = pointer;
    // Kept so that paintEvent can tell whether the visible tip is this slider's and whether its
    // text is out of date.
    HintText = GetHintText();
    QToolTip::showText(global, HintText, this, rect(), kHintHideMs);
    // Qt shifts a tip by the cursor's size; the hint belongs at its own corner, still on the screen.
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->objectName() != QLatin1String("qtooltip_label") || !tip->isVisible()) continue;
        QPoint p = global;
        if (area.isValid()) {
            // With a screen from 0 to 1919 and a tip 200 wide, the left edge may go up to 1720.
            // The inner max keeps the limits in order when the tip is wider than the screen, as
            // std::clamp requires; the tip then starts at the left edge.
            p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - tip->width())));
            p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - tip->height())));
        }
        tip->move(p);
    }
}

void TTrackBarPicker::paintEvent(QPaintEvent* event)
{
    {
        // The enclosing block ends the painter before OnChange runs, so handlers never work while
        // this widget is still being painted.
        QPainter painter(this);
        ForEachClipRect(painter, event->region(), [&] { Paint(painter); });
    }
    // Several drag moves that arrive before one paint are announced together, with a single
    // OnChange.
    if (ChangePending) {
        RaiseChange();
        ChangePending = false;
    }
    // A value changed from outside while the pointer rests must not leave the hint showing the old one.
    if (HintShown && FShowHint && QToolTip::isVisible() && QToolTip::text() == HintText && GetHintText() != HintText)
        ShowHintAt(HintPointer);
}

void TTrackBarPicker::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TTrackBarPicker::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
    // Only moves a tip that is already up; the first showing comes from the ToolTip event.
    if (FShowHint && QToolTip::isVisible()) ShowHintAt(p);
}

void TTrackBarPicker::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TTrackBarPicker::wheelEvent(QWheelEvent* event)
{
    const QPoint d = event->angleDelta();
    // Sideways motion counts when there is no vertical part, so a wheel that reports only x still
    // steps the slider.
    const int delta = d.y() != 0 ? d.y() : d.x();
    if (!MouseWheel(event->modifiers(), delta, event->globalPosition().toPoint())) event->ignore();
}

void TTrackBarPicker::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // KeyDown gets a local copy by reference; a key that has become 0 counts as consumed in the
    // tests below.
    const bool taken = KeyDown(key, event->modifiers());
    const bool crossArrow =
        !taken && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down);
    // The ordinary key-down processing reports every key the focus keys leave alone, a stepping arrow a second time.
    if (!crossArrow && key != 0 && OnKeyDown) OnKeyDown(this, key, event->modifiers());
    if (!taken && OnKeyPress && !event->text().isEmpty() && key != 0) {
        QChar c = event->text().at(0);
        OnKeyPress(this, c);
    }
    // Arrows end here, across the axis too, so the window never nudges the pointer for a key
    // the user meant for the slider; other keys go on to the window's own handling.
    if (taken || crossArrow || key == 0) event->accept(); else event->ignore();
}

void TTrackBarPicker::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
    if (key == 0) event->accept(); else event->ignore();
}

void TTrackBarPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaves StripRect alone: Paint recomputes it from the new size.
    Resize();
}

void TTrackBarPicker::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The old-style arrows change colour with focus; the new colour no longer matches the arrow
    // key, so their image is drawn again.
    Invalidate();
}

void TTrackBarPicker::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Invalidate();
}

void TTrackBarPicker::leaveEvent(QEvent* event)
{
    // Stops paintEvent from refreshing the hint once the pointer has left.
    HintShown = false;
    QWidget::leaveEvent(event);
}

void TTrackBarPicker::contextMenuEvent(QContextMenuEvent* event)
{
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, event->pos(), handled);
    // An ignored event goes on to the parent, which can then show a menu of its own.
    if (!handled) event->ignore();
}

bool TTrackBarPicker::event(QEvent* event)
{
    // A slider can move onto a panel or off it after construction, and its opaque setting has to
    // change with the parent.
    if (event->type() == QEvent::ParentChange) FollowParent();
    if (event->type() == QEvent::ToolTip) {
        // Returning true keeps QWidget's own tooltip handling out even when hints are off.
        if (!FShowHint) {
            event->ignore();
            return true;
        }
        ShowHintAt(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QWidget::event(event);
}
