#include "HSLColorPicker.h"
#include "HSColorPicker.h"
#include "LColorPicker.h"
#include "RGBHSLUtils.h"
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int WheelNotch = 120;
}

THSLColorPicker::THSLColorPicker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // a press on the bare background must not pull the focus in
    setMouseTracking(true);
    resize(297, 271);

    FHSPicker = new THSColorPicker(this);
    FLuminanceIncrement = 1;
    FHSPicker->setGeometry(0, 8, 255, 255);
    FHSPicker->OnChange = [this](QObject* s) { HSPickerChange(s); };
    FHSPicker->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers m, int x, int y) { ChildMouseMove(s, m, x, y); };
    FHSPicker->OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { ChildMouseDown(s, b, m, x, y); };
    FHSPicker->OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { ChildMouseUp(s, b, m, x, y); };
    FHSPicker->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { ChildKeyDown(s, k, m); };
    FHSPicker->OnKeyUp = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { ChildKeyUp(s, k, m); };

    FLPicker = new TLColorPicker(this);
    FLPicker->setGeometry(257, 0, 26, 271);
    FLPicker->SetArrowPlacement(TSliderPlacement::spAfter);
    FLPicker->SetNewArrowStyle(true);
    FLPicker->OnChange = [this](QObject* s) { LPickerChange(s); };
    FLPicker->OnMouseMove = FHSPicker->OnMouseMove;
    FLPicker->OnMouseDown = FHSPicker->OnMouseDown;
    FLPicker->OnMouseUp = FHSPicker->OnMouseUp;
    FLPicker->OnKeyDown = FHSPicker->OnKeyDown;
    FLPicker->OnKeyUp = FHSPicker->OnKeyUp;
    // Replaces the slider's own wheel stepping: the owner decides what a notch does.
    FLPicker->OnMouseWheel = [this](QObject* s, Qt::KeyboardModifiers m, int d, QPoint p, bool& h) { ChildMouseWheel(s, m, d, p, h); };
    FLPicker->OnMouseWheelUp = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { ChildMouseWheelUp(s, m, p, h); };
    FLPicker->OnMouseWheelDown = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { ChildMouseWheelDown(s, m, p, h); };
    // The slider has no popup menu of its own; the composite shows the one it was given.
    FLPicker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FLPicker, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (FLPickerPopupMenu) FLPickerPopupMenu->popup(FLPicker->mapToGlobal(pos));
    });

    FHue = 0;
    FSaturation = 240;
    FLuminance = 120;
    FRed = 255;
    FGreen = 0;
    FBlue = 0;
    FHSPickerHintFormat = QStringLiteral("H: %h S: %s\rHex: %hex");
    FLPickerHintFormat = QStringLiteral("Luminance: %l");
    RebuildBackBuffer();
}

void THSLColorPicker::SetSelectedColor(TColor value)
{
    FSelectedColor = value;
    FLPicker->SetHue(GetHValue(value));
    FLPicker->SetSaturation(GetSValue(value));
    FLPicker->SetLuminance(GetLValue(value));
    FHSPicker->SetSelectedColor(value);
}

void THSLColorPicker::SetLuminance(int value)
{
    FLuminance = value;
    FLPicker->SetLuminance(value);
}

void THSLColorPicker::SetLuminanceIncrement(int value)
{
    FLuminanceIncrement = value;
    FLPicker->SetIncrement(value);
}

void THSLColorPicker::SetHSPickerHintFormat(const QString& value)
{
    FHSPickerHintFormat = value;
    FHSPicker->SetHintFormat(value);
}

void THSLColorPicker::SetLPickerHintFormat(const QString& value)
{
    FLPickerHintFormat = value;
    FLPicker->SetHintFormat(value);
}

void THSLColorPicker::SetHSPickerPopupMenu(QMenu* value)
{
    FHSPickerPopupMenu = value;
    FHSPicker->SetPopupMenu(value);
}

void THSLColorPicker::SetLPickerPopupMenu(QMenu* value) { FLPickerPopupMenu = value; }

void THSLColorPicker::SetHSPickerCursor(Qt::CursorShape value)
{
    FHSPickerCursor = value;
    FHSPicker->setCursor(value);
}

void THSLColorPicker::SetLPickerCursor(Qt::CursorShape value)
{
    FLPickerCursor = value;
    FLPicker->setCursor(value);
}

// The children follow the composite's hint setting, as if they took it from their parent.
void THSLColorPicker::SetShowHint(bool value)
{
    FShowHint = value;
    FHSPicker->SetShowHint(value);
    FLPicker->SetShowHint(value);
}

void THSLColorPicker::HSPickerChange(QObject*)
{
    FLPicker->SetHue(FHSPicker->HueValue());
    FLPicker->SetSaturation(FHSPicker->SaturationValue());
    RefreshValues();
}

void THSLColorPicker::LPickerChange(QObject*)
{
    FHSPicker->SetHintLuminance(FLPicker->Luminance());
    FSelectedColor = FLPicker->SelectedColor();
    RefreshValues();
}

void THSLColorPicker::RefreshValues()
{
    FHue = FLPicker->Hue();
    FSaturation = FLPicker->Saturation();
    FLuminance = FLPicker->Luminance();
    const TColor c = FLPicker->SelectedColor();
    FRed = GetRValue(c);
    FGreen = GetGValue(c);
    FBlue = GetBValue(c);
    if (OnChange) OnChange(this);
}

void THSLColorPicker::ChildMouseDown(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void THSLColorPicker::ChildMouseMove(QObject*, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void THSLColorPicker::ChildMouseUp(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void THSLColorPicker::ChildKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void THSLColorPicker::ChildKeyUp(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void THSLColorPicker::ChildMouseWheel(QObject*, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool& handled)
{
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
}

void THSLColorPicker::ChildMouseWheelUp(QObject*, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)
{
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
}

void THSLColorPicker::ChildMouseWheelDown(QObject*, Qt::KeyboardModifiers shift, QPoint mousePos, bool& handled)
{
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
}

void THSLColorPicker::PlaceChildren()
{
    const int w = width(), h = height();
    FHSPicker->setGeometry(0, 8, std::max(w - 42, 0), std::max(h - 16, 0));
    FLPicker->setGeometry(w - 40, 0, 26, h);
}

void THSLColorPicker::RebuildBackBuffer()
{
    BackBuffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    BackBuffer.fill(palette().color(backgroundRole()));
}

void THSLColorPicker::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    RebuildBackBuffer();
}

void THSLColorPicker::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.drawImage(0, 0, BackBuffer);
}

void THSLColorPicker::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceChildren();
    RebuildBackBuffer();
}

void THSLColorPicker::focusInEvent(QFocusEvent* e)
{
    // Shift+Tab from the child would land here and bounce straight back: pass it on instead.
    if (e->reason() == Qt::BacktabFocusReason && focusNextPrevChild(false)) return;
    FHSPicker->setFocus(e->reason());
}

void THSLColorPicker::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        RebuildBackBuffer();
        update();
    }
}

void THSLColorPicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
}

void THSLColorPicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(this, e->modifiers(), p.x(), p.y());
}

void THSLColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}

// Wheel turns the plane leaves unhandled, and the composite's own area, land here.
void THSLColorPicker::wheelEvent(QWheelEvent* e)
{
    const QPoint a = e->angleDelta();
    const int delta = a.y() != 0 ? a.y() : a.x();
    const QPoint pos = e->globalPosition().toPoint();
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, e->modifiers(), delta, pos, handled);
    if (handled) return;
    WheelAccumulator += delta;
    while (WheelAccumulator >= WheelNotch || WheelAccumulator <= -WheelNotch) {
        const bool up = WheelAccumulator > 0;
        WheelAccumulator += up ? -WheelNotch : WheelNotch;
        bool stepHandled = false;
        const TMouseWheelUpDownEvent& handler = up ? OnMouseWheelUp : OnMouseWheelDown;
        if (handler) handler(this, e->modifiers(), pos, stepHandled);
    }
}
