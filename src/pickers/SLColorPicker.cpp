#include "SLColorPicker.h"
#include "HTMLColors.h"
#include "Numeric.h"
#include "RGBHSLUtils.h"
#include "PointerConfinement.h"
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {
bool IsMostlyDark(TColor c)
{
    return int(GetRValue(c) <= 190) + int(GetGValue(c) <= 190) + int(GetBValue(c) <= 190) >= 2;
}

// Restores notification even when a setter's caller returns early.
class TMuteChanges {
public:
    explicit TMuteChanges(bool& flag) : flag(flag) { flag = false; }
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
    FSquareBitmap = QImage(256, 256, QImage::Format_RGB32);
    FSquareBitmap.fill(0xFF000000u);
}

void TSLColorPicker::CreateWnd()
{
    if (WindowCreated) return;
    WindowCreated = true;
    BuildSquare();
    PositionMarker();
}

void TSLColorPicker::BuildSquare()
{
    FSquareBitmap = MakeSLSquareImage(FHue);
    SquareHue = FHue;
    ShownBitmap = QImage();
}

// A nearest-neighbour stretch of our own, so the square never shows blended colours.
const QImage& TSLColorPicker::ShownSquare()
{
    UpdateDeviceStretch(ShownBitmap, FSquareBitmap, size(), devicePixelRatioF());
    return ShownBitmap;
}

void TSLColorPicker::PositionMarker()
{
    FMarkerPos = QPoint(MulDiv(FSaturation, width(), 255), MulDiv(255 - FLuminance, height(), 255));
}

void TSLColorPicker::Changed()
{
    if (NotifyChanges && OnChange) OnChange(this);
}

void TSLColorPicker::SetHue(int value)
{
    value = std::clamp(value, 0, 360);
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
    TMuteChanges mute(NotifyChanges);
    SetSaturation(MulDiv(255, x, width()));
    SetLuminance(MulDiv(255, height() - y, height()));
}

QString TSLColorPicker::BuildHintText() const
{
    const TColor c = ColorAtPoint(FLastMousePos.x(), FLastMousePos.y());
    int h, s, l;
    RGBToHSLRange(c, h, s, l);
    QString text = FHintFormat;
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
    case Qt::Key_Left: if (p.x() - d >= 0) { p.rx() -= d; moved = true; } break;
    case Qt::Key_Up: if (p.y() - d >= 0) { p.ry() -= d; moved = true; } break;
    case Qt::Key_Right: if (p.x() + d <= width()) { p.rx() += d; moved = true; } break;
    case Qt::Key_Down: if (p.y() + d <= height()) { p.ry() += d; moved = true; } break;
    default: return false;
    }
    if (moved) {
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
    if (SquareHue != FHue) BuildSquare();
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
    FLastMousePos = QPoint(0, 0);
    QWidget::leaveEvent(e);
}
