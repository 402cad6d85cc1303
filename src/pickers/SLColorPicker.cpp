/*
 * Implements a square on which one point picks saturation and value for a fixed hue. Mouse and
 * arrow keys set FMarkerPos and call SelectAt, which turns the point into components with
 * notification muted, and the handler then raises OnChange itself. Going the other way, the
 * setters clamp the value, move the marker to match and report through Changed. Two images depend
 * on the hue: the 256 x 256 square built on request and the stretched one that is painted.
 */
#include "SLColorPicker.h"
#include "HTMLColors.h"
#include "Numeric.h"
#include "RGBHSLUtils.h"
#include "PointerConfinement.h"
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace {
// Dark means at least two channels of 190 or less: red (255, 0, 0) counts as dark and gets a white
// marker, yellow (255, 255, 0) does not and gets a black one.
bool IsMostlyDark(TColor c)
{
    return int(GetRValue(c) <= 190) + int(GetGValue(c) <= 190) + int(GetBValue(c) <= 190) >= 2;
}

// Restores notification even when a setter's caller returns early.
class TMuteChanges {
public:
    explicit TMuteChanges(bool& flag) : flag(flag) { flag = false; }
    // Sets true whatever the flag held before, so two of these must not be nested on one flag: the
    // inner one would end the silence early.
    ~TMuteChanges() { flag = true; }
private:
    bool& flag;
};
}

QImage MakeSLSquareImage(int hue)
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int r = 0; r < 256; ++r)
        HSVRangeRowToRGB32(hue, 255 - r, reinterpret_cast<std::uint32_t*>(image.scanLine(r)), 256);
    return image;
}

TSLColorPicker::TSLColorPicker(QWidget* parent) : TPlanePicker(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(255, 255);
    HueRange = 360;
    SaturationRange = 255;
    LuminanceRange = 255;
}

void TSLColorPicker::CreateWnd()
{
    // Both showEvent and paintEvent call this; the flag keeps later paints from moving the marker
    // back to the rounded position of its components.
    if (WindowCreated) return;
    WindowCreated = true;
    BuildSquare();
    PositionMarker();
}

// The square itself waits until someone asks for it: what is painted is built at the shown size.
void TSLColorPicker::BuildSquare()
{
    // SetHue keeps the hue within 0 to 360, so -1 matches none and the next ShownSquare
    // recomputes.
    ShownHue = -1;
}

const QImage& TSLColorPicker::SquareBitmap() const
{
    if (SquareHue != FHue) {
        FSquareBitmap = MakeSLSquareImage(FHue);
        SquareHue = FHue;
    }
    return FSquareBitmap;
}

// The square's nearest-neighbour stretch to the client size in device pixels, computed straight
// from the hue: only the square's pixels that show are worked out.
const QImage& TSLColorPicker::ShownSquare()
{
    const qreal ratio = devicePixelRatioF();
    const int w = std::max(qRound(width() * ratio), 0), h = std::max(qRound(height() * ratio), 0);
    if (ShownHue == FHue && ShownBitmap.size() == QSize(w, h) && ShownBitmap.devicePixelRatio() == ratio) return ShownBitmap;
    if (ShownBitmap.size() != QSize(w, h)) ShownBitmap = QImage(w, h, QImage::Format_RGB32);
    ShownBitmap.setDevicePixelRatio(ratio);
    std::vector<int> saturations(static_cast<std::size_t>(w));
    // The columns are the same for each row, so they are worked out once: at w 510, x 509 gives
    // 509 * 256 / 510 = 255, and no x below w gives more.
    for (int x = 0; x < w; ++x) saturations[std::size_t(x)] = int(std::int64_t(x) * 256 / w);
    for (int y = 0; y < h; ++y)
        HSVRangeSamplesToRGB32(FHue, 255 - int(std::int64_t(y) * 256 / h), saturations.data(),
                               reinterpret_cast<std::uint32_t*>(ShownBitmap.scanLine(y)), w);
    ShownHue = FHue;
    return ShownBitmap;
}

void TSLColorPicker::PositionMarker()
{
    // Full saturation lies at x = width(), one past the last pixel, and full luminance at y = 0.
    // At 255 x 255, saturation 100 and luminance 200 give (100, 55).
    FMarkerPos = QPoint(MulDiv(FSaturation, width(), 255), MulDiv(255 - FLuminance, height(), 255));
}

void TSLColorPicker::Changed()
{
    if (NotifyChanges && OnChange) OnChange(this);
}

void TSLColorPicker::SetHue(int value)
{
    value = std::clamp(value, 0, 360);
    // Stopping on an equal value also ends the round trip when two linked pickers set each other's
    // hue.
    if (value == FHue) return;
    FHue = value;
    BuildSquare();
    PositionMarker();
    update();
    Changed();
}

void TSLColorPicker::SetSaturation(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == FSaturation) return;
    FSaturation = value;
    PositionMarker();
    update();
    Changed();
}

void TSLColorPicker::SetLuminance(int value)
{
    value = std::clamp(value, 0, 255);
    if (value == FLuminance) return;
    FLuminance = value;
    PositionMarker();
    update();
    Changed();
}

TColor TSLColorPicker::SelectedColor() const
{
    return RGBTripleToColor(HSVRangeToRGBTriple(FHue, FSaturation, FLuminance));
}

void TSLColorPicker::SetSelectedColor(TColor value)
{
    TMuteChanges mute(NotifyChanges);
    int h, s, v;
    RGBTripleToHSV(MakeRGBTriple(GetRValue(value), GetGValue(value), GetBValue(value)), h, s, v);
    SetHue(h);
    SetSaturation(s);
    SetLuminance(v);
}

TColor TSLColorPicker::ColorAtPoint(int x, int y) const
{
    const int s = MulDiv(255, x, width());
    const int v = MulDiv(255, height() - y, height());
    return RGBTripleToColor(HSVRangeToRGBTriple(FHue, s, v));
}

void TSLColorPicker::SelectAt(int x, int y)
{
    // Without the mute each setter could raise OnChange, the first with the old luminance still in
    // place.
    TMuteChanges mute(NotifyChanges);
    SetSaturation(MulDiv(255, x, width()));
    SetLuminance(MulDiv(255, height() - y, height()));
}

QString TSLColorPicker::BuildHintText() const
{
    const TColor c = ColorAtPoint(FLastMousePos.x(), FLastMousePos.y());
    int h, s, l;
    // The numbers are HSL values of the colour, while the square works in HSV, so %s and %l can
    // differ from Saturation() and Luminance().
    RGBToHSLRange(c, h, s, l);
    QString text = FHintFormat;
    // %hex goes first, or the replacement of %h would take its start and leave "ex" behind.
    text.replace(QStringLiteral("%hex"), ColorToHex(c), Qt::CaseSensitive);
    text.replace(QStringLiteral("%h"), QString::number(h), Qt::CaseSensitive);
    text.replace(QStringLiteral("%s"), QString::number(s), Qt::CaseSensitive);
    text.replace(QStringLiteral("%l"), QString::number(l), Qt::CaseSensitive);
    return text;
}

void TSLColorPicker::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    FLastMousePos = QPoint(x, y);
    if (button == Qt::LeftButton && rect().contains(x, y)) {
        FMarkerPos = QPoint(x, y);
        if (TScreenPlatform* platform = CurrentPlatform())
            ConfinePointerToControl(platform, this);
        SelectAt(x, y);
        update();
        if (OnChange) OnChange(this);
    }
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TSLColorPicker::MouseMove(Qt::KeyboardModifiers shift, int x, int y, bool leftHeld)
{
    FLastMousePos = QPoint(x, y);
    if (leftHeld && rect().contains(x, y)) {
        FMarkerPos = QPoint(x, y);
        SelectAt(x, y);
        update();
        if (OnChange) OnChange(this);
    }
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TSLColorPicker::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    FLastMousePos = QPoint(x, y);
    // Released for any button and position, so the confinement from MouseDown does not outlast the
    // drag.
    if (TScreenPlatform* platform = CurrentPlatform()) platform->ReleasePointer();
    if (button == Qt::LeftButton && rect().contains(x, y)) {
        FMarkerPos = QPoint(x, y);
        SelectAt(x, y);
        update();
        if (OnChange) OnChange(this);
    }
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

bool TSLColorPicker::CNKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const int d = (shift & Qt::ControlModifier) ? 10 : 1;
    QPoint p = FMarkerPos;
    bool moved = false;
    switch (key) {
    // A step that would cross the edge is dropped, not shortened: at x = 5, Ctrl+Left does
    // nothing. The far limits include width() and height(), where saturation 255 and luminance 0
    // lie.
    case Qt::Key_Left: if (p.x() - d >= 0) { p.rx() -= d; moved = true; } break;
    case Qt::Key_Up: if (p.y() - d >= 0) { p.ry() -= d; moved = true; } break;
    case Qt::Key_Right: if (p.x() + d <= width()) { p.rx() += d; moved = true; } break;
    case Qt::Key_Down: if (p.y() + d <= height()) { p.ry() += d; moved = true; } break;
    default: return false;
    }
    if (moved) {
        // Set before SelectAt, so the marker moves even when the step is too small to change a
        // component, as can happen in a control wider than 255 pixels.
        FMarkerPos = p;
        SelectAt(p.x(), p.y());
        update();
        if (OnChange) OnChange(this);
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return true;
}

bool TSLColorPicker::CMHintShow(const QPoint& globalPos)
{
    if (!FShowHint) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(globalPos, BuildHintText().replace(QLatin1Char('\r'), QLatin1Char('\n')), this, QRect(), 5000);
    return true;
}

bool TSLColorPicker::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && CMHintShow(static_cast<QHelpEvent*>(e)->globalPos())) return true;
    return QWidget::event(e);
}

void TSLColorPicker::showEvent(QShowEvent* e)
{
    CreateWnd();
    QWidget::showEvent(e);
}

void TSLColorPicker::paintEvent(QPaintEvent*)
{
    CreateWnd();
    QPainter canvas(this);
    canvas.drawImage(0, 0, ShownSquare());
    const int x = FMarkerPos.x(), y = FMarkerPos.y();
    canvas.setPen(IsMostlyDark(ColorAtPoint(x, y)) ? Qt::white : Qt::black);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(QRect(x - 5, y - 5, 9, 9));
}

void TSLColorPicker::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PositionMarker();
}

void TSLColorPicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TSLColorPicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseMove(e->modifiers(), p.x(), p.y(), e->buttons() & Qt::LeftButton);
    if (FShowHint && QToolTip::isVisible()) CMHintShow(e->globalPosition().toPoint());  // the hint follows the pointer
}

void TSLColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void TSLColorPicker::leaveEvent(QEvent* e)
{
    // Until the next mouse event BuildHintText describes the top left corner.
    FLastMousePos = QPoint(0, 0);
    QWidget::leaveEvent(e);
}
