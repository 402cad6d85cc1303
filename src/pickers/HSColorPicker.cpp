/*
 * Shows a hue and saturation plane and turns pointer and arrow-key input into a colour read from
 * the painted pixels. Input handlers store the marker position and colour and request a repaint;
 * the paint clamps the marker, derives hue and saturation from the colour and raises OnChange.
 * Setting a colour from code runs the other way, computing the marker from hue and saturation. The
 * plane is built once, on first show or first read, and a stretched copy serves both painting and
 * picking.
 */
#include "HSColorPicker.h"
#include "HTMLColors.h"
#include "Numeric.h"
#include "RGBHSLUtils.h"
#include "PointerConfinement.h"
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
// Columns hold hues 0 to 238 and rows hold saturations 240 down to 1.
constexpr int PlaneWidth = 239;
constexpr int PlaneHeight = 240;
}

QImage MakeHSPlaneImage()
{
    QImage image(PlaneWidth, PlaneHeight, QImage::Format_RGB32);
    const THSLRangeRows rows(PlaneWidth);
    // Row 0 gets saturation 240 and row 239 gets 1, so saturation grows upwards. The cast relies
    // on RGB32 storing one 32-bit word per pixel.
    for (int y = 0; y < PlaneHeight; ++y) rows.Row(240 - y, 120, reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return image;
}

THSColorPicker::THSColorPicker(QWidget* parent) : TPlanePicker(parent)
{
    // Qt does not erase the background under this attribute, so paintEvent has to cover the client
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is down and the hover colour would
    // not follow the pointer.
    setMouseTracking(true);
    resize(PlaneWidth, PlaneHeight);
    PlaneBitmap = QImage(PlaneWidth, PlaneHeight, QImage::Format_RGB32);
    PlaneBitmap.fill(0xFF000000u);
}

// Both showEvent and ShownPlane call this, so a colour read before the first show comes from the
// real plane and not from the black fill. The flag makes later calls return at once.
void THSColorPicker::CreateWnd()
{
    if (WindowCreated) return;
    WindowCreated = true;
    BuildPlane();
}

void THSColorPicker::BuildPlane()
{
    PlaneBitmap = MakeHSPlaneImage();
    // The stretched copy belongs to the former plane and must go with it.
    ShownBitmap = QImage();
}

// Nearest-neighbour stretch done here, so the colour read under a point is the one painted there.
const QImage& THSColorPicker::ShownPlane()
{
    CreateWnd();
    UpdateDeviceStretch(ShownBitmap, PlaneBitmap, size(), devicePixelRatioF());
    return ShownBitmap;
}

// The device pixel at the point's top-left corner: at a whole scale the colour the logical pixel has at scale 1.
TColor THSColorPicker::PlaneColorAt(int x, int y)
{
    const QImage& shown = ShownPlane();
    if (shown.isNull()) return FSelectedColor;  // an empty control shows nothing to pick
    const qreal ratio = shown.devicePixelRatio();
    // At a ratio of 1.5, x = 3 reads device column floor(4.5) = 4. The clamp lets a drag beyond
    // the border keep picking: x = -5 reads column 0.
    x = std::clamp(int(std::floor(x * ratio)), 0, shown.width() - 1);
    y = std::clamp(int(std::floor(y * ratio)), 0, shown.height() - 1);
    return RGB32ToColor(shown.pixel(x, y));
}

void THSColorPicker::SetSelectedColor(TColor value)
{
    int l;
    RGBToHSLRange(value, FHueValue, FSaturationValue, l);
    FSelectedColor = value;
    // Extended precision: at 127 pixels, saturation 120 lands on row 63, not the 64 of double.
    const TExtended qx = TExtended(width()) / 239.0L;
    const TExtended qy = TExtended(height()) / 240.0L;
    // At 478 by 480 both factors are 2, so hue 60 and saturation 200 put the marker at (120, 80).
    // OnChange is not raised here but by the repaint requested next.
    FMarkerPos = QPoint(Round(TExtended(FHueValue) * qx), Round(TExtended(240 - FSaturationValue) * qy));
    update();
}

void THSColorPicker::SetHueValue(int value)
{
    value = std::clamp(value, 0, 239);
    FHueValue = value;
    // The colour is made at luminance 120 whatever the old one had, and SetSelectedColor then
    // reads hue and saturation back from that colour.
    SetSelectedColor(HSLRangeToRGB(value, FSaturationValue, 120));
}

void THSColorPicker::SetSaturationValue(int value)
{
    value = std::clamp(value, 0, 240);
    FSaturationValue = value;
    SetSelectedColor(HSLRangeToRGB(FHueValue, value, 120));
}

QString THSColorPicker::BuildHintText() const
{
    int h, s, l;
    RGBToHSLRange(FHoverColor, h, s, l);
    // The hovered hue and saturation are moved to the hint luminance, then read back, so the
    // numbers shown describe the same colour as the hex text.
    const TColor hint = HSLRangeToRGB(h, s, FHintLuminance);
    RGBToHSLRange(hint, h, s, l);
    QString text = FHintFormat;
    // The longest placeholder goes first: replacing "%h" earlier would turn "%hex" into the hue
    // followed by "ex".
    text.replace(QStringLiteral("%hex"), ColorToHex(hint), Qt::CaseSensitive);
    text.replace(QStringLiteral("%h"), QString::number(h), Qt::CaseSensitive);
    text.replace(QStringLiteral("%s"), QString::number(s), Qt::CaseSensitive);
    return text;
}

// Runs inside paintEvent, so OnChange handlers are called during painting, and on repaints that
// did not alter the colour too.
void THSColorPicker::DrawMarker(QPainter& canvas, int x, int y)
{
    x = std::clamp(x, 0, std::max(width() - 1, 0));
    y = std::clamp(y, 0, std::max(height() - 1, 0));
    int l;
    RGBToHSLRange(FSelectedColor, FHueValue, FSaturationValue, l);
    if (OnChange) OnChange(this);
    // Arrow keys step from this drawn position.
    FLastMarkerPos = QPoint(x, y);
    const QColor ink = hasFocus() ? Qt::black : Qt::white;
    // Four bars leave the centre open: with x = 50 the left one covers columns 40 to 44 and the
    // right one 54 to 58, so the picked pixel stays visible.
    canvas.fillRect(QRect(x - 10, y - 2, 5, 3), ink);
    canvas.fillRect(QRect(x - 2, y - 10, 3, 5), ink);
    canvas.fillRect(QRect(x + 4, y - 2, 5, 3), ink);
    canvas.fillRect(QRect(x - 2, y + 4, 3, 5), ink);
}

void THSColorPicker::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    FMarkerPos = QPoint(x, y);
    if (button == Qt::LeftButton) {
        // The pointer is confined for the length of a left-button drag; MouseUp releases it.
        if (TScreenPlatform* platform = CurrentPlatform())
            ConfinePointerToControl(platform, this);
        FSelectedColor = PlaneColorAt(x, y);
        update();
    }
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void THSColorPicker::MouseMove(Qt::KeyboardModifiers shift, int x, int y, bool leftHeld)
{
    // clNone marks a pointer outside the plane, which CMHintShow takes as nothing to describe.
    FHoverColor = rect().contains(x, y) ? PlaneColorAt(x, y) : clNone;
    if (leftHeld) {
        FMarkerPos = QPoint(x, y);
        FSelectedColor = PlaneColorAt(x, y);
        update();
    }
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void THSColorPicker::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (TScreenPlatform* platform = CurrentPlatform()) platform->ReleasePointer();
    FMarkerPos = QPoint(x, y);
    FSelectedColor = PlaneColorAt(x, y);
    update();
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// Steps one pixel, or ten with Ctrl, from the last drawn marker. With the marker at x = 5,
// Ctrl+Left asks for -5, reads the colour of column 0 and is drawn there. Other keys return false
// without raising OnKeyDown.
bool THSColorPicker::CNKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const int d = (shift & Qt::ControlModifier) ? 10 : 1;
    const int lx = FLastMarkerPos.x(), ly = FLastMarkerPos.y();
    switch (key) {
    case Qt::Key_Left: FMarkerPos = QPoint(lx - d, ly); break;
    case Qt::Key_Up: FMarkerPos = QPoint(lx, ly - d); break;
    case Qt::Key_Right: FMarkerPos = QPoint(lx + d, ly); break;
    case Qt::Key_Down: FMarkerPos = QPoint(lx, ly + d); break;
    default: return false;
    }
    // A step off the plane picks the edge colour, where the clamped marker is drawn.
    FSelectedColor = PlaneColorAt(FMarkerPos.x(), FMarkerPos.y());
    update();
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return true;
}

// True means the tooltip event is settled, including when hints are off and a visible tip is
// hidden; false lets QWidget handle it.
bool THSColorPicker::CMHintShow(const QPoint& globalPos)
{
    if (FHoverColor == clNone) return false;
    if (!FShowHint) {
        QToolTip::hideText();
        return true;
    }
    // The format uses carriage returns as line breaks, which become newlines here; the tip stays
    // up to 5000 milliseconds.
    QToolTip::showText(globalPos, BuildHintText().replace(QLatin1Char('\r'), QLatin1Char('\n')), this, QRect(), 5000);
    return true;
}

bool THSColorPicker::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && CMHintShow(static_cast<QHelpEvent*>(e)->globalPos())) return true;
    return QWidget::event(e);
}

void THSColorPicker::showEvent(QShowEvent* e)
{
    CreateWnd();
    QWidget::showEvent(e);
}

void THSColorPicker::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.drawImage(0, 0, ShownPlane());
    // The clamped position is stored back, so a marker dragged or stepped off the plane restarts
    // from the edge.
    FMarkerPos = QPoint(std::clamp(FMarkerPos.x(), 0, std::max(width() - 1, 0)),
                        std::clamp(FMarkerPos.y(), 0, std::max(height() - 1, 0)));
    DrawMarker(canvas, FMarkerPos.x(), FMarkerPos.y());
}

void THSColorPicker::resizeEvent(QResizeEvent* e)
{
    // Setting the same colour again recomputes the marker for the new size.
    SetSelectedColor(FSelectedColor);
    QWidget::resizeEvent(e);
}

void THSColorPicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void THSColorPicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A move event has no button of its own, so the held buttons are tested instead.
    MouseMove(e->modifiers(), p.x(), p.y(), e->buttons() & Qt::LeftButton);
    if (FHoverColor != clNone && FShowHint && QToolTip::isVisible())
        CMHintShow(e->globalPosition().toPoint());  // the hint follows the pointer
}

void THSColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void THSColorPicker::leaveEvent(QEvent* e)
{
    FHoverColor = clNone;
    QWidget::leaveEvent(e);
}
