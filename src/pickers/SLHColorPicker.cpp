#include "SLHColorPicker.h"
#include "HColorPicker.h"
#include "RGBHSLUtils.h"
#include "SLColorPicker.h"
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int WheelNotch = 120;
}

TSLHColorPicker::TSLHColorPicker(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // a press on the bare background must not pull the focus in
    setMouseTracking(true);
    resize(297, 271);
    FSelectedColor = 255;

    // The children's events reach the composite's owner with the composite as sender.
    const TMouseMoveEvent childMouseMove = [this](QObject*, Qt::KeyboardModifiers m, int x, int y) {
        if (OnMouseMove) OnMouseMove(this, m, x, y);
    };
    const TMouseEvent childMouseDown = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        if (OnMouseDown) OnMouseDown(this, b, m, x, y);
    };
    const TMouseEvent childMouseUp = [this](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        if (OnMouseUp) OnMouseUp(this, b, m, x, y);
    };
    const TKeyEvent childKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (OnKeyDown) OnKeyDown(this, k, m);
    };
    const TKeyEvent childKeyUp = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (OnKeyUp) OnKeyUp(this, k, m);
    };

    FHPicker = new THColorPicker(this);
    FHPicker->setGeometry(257, 0, 26, 271);
    FHPicker->SetLayout(TTrackBarLayout::lyVertical);
    FHPicker->SetArrowPlacement(TSliderPlacement::spAfter);
    FHPicker->SetNewArrowStyle(true);
    FHPicker->OnChange = [this](QObject* s) { HPickerChange(s); };
    FHPicker->OnMouseMove = childMouseMove;
    FHPicker->OnMouseDown = childMouseDown;
    FHPicker->OnMouseUp = childMouseUp;
    FHPicker->OnKeyDown = childKeyDown;
    FHPicker->OnKeyUp = childKeyUp;
    // Replaces the slider's own wheel stepping: the owner decides what a notch does.
    FHPicker->OnMouseWheel = [this](QObject*, Qt::KeyboardModifiers m, int d, QPoint p, bool& h) {
        if (OnMouseWheel) OnMouseWheel(this, m, d, p, h);
    };
    FHPicker->OnMouseWheelUp = [this](QObject*, Qt::KeyboardModifiers m, QPoint p, bool& h) {
        if (OnMouseWheelUp) OnMouseWheelUp(this, m, p, h);
    };
    FHPicker->OnMouseWheelDown = [this](QObject*, Qt::KeyboardModifiers m, QPoint p, bool& h) {
        if (OnMouseWheelDown) OnMouseWheelDown(this, m, p, h);
    };
    // The slider has no popup menu of its own; the composite shows the one it was given.
    FHPicker->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FHPicker, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (FHPickerPopupMenu) FHPickerPopupMenu->popup(FHPicker->mapToGlobal(pos));
    });

    FSLPicker = new TSLColorPicker(this);
    FSLPicker->setGeometry(0, 8, 255, 255);
    FSLPicker->SetSelectedColor(255);
    FSLPicker->OnChange = [this](QObject* s) { SLPickerChange(s); };
    FSLPicker->OnMouseMove = childMouseMove;
    FSLPicker->OnMouseDown = childMouseDown;
    FSLPicker->OnMouseUp = childMouseUp;
    FSLPicker->OnKeyDown = childKeyDown;
    FSLPicker->OnKeyUp = childKeyUp;

    FHue = 0;
    FSaturation = 255;
    FLuminance = 255;
    FRed = 255;
    FGreen = 0;
    FBlue = 0;
    FHPickerHintFormat = QStringLiteral("Hue: %h");
    FSLPickerHintFormat = QStringLiteral("S: %s L: %l\rHex: %hex");
    RebuildBackBuffer();
}

void TSLHColorPicker::SetSelectedColor(TColor value)
{
    FSelectedColor = value;
    FHPicker->SetHue(GetHValue(value));
    FSLPicker->SetSelectedColor(value);
}

void TSLHColorPicker::SetHue(int value)
{
    FHue = value;
    FSLPicker->SetHue(value);
    FHPicker->SetHue(value);
}

void TSLHColorPicker::SetHPickerHintFormat(const QString& value)
{
    FHPickerHintFormat = value;
    FHPicker->SetHintFormat(value);
}

void TSLHColorPicker::SetSLPickerHintFormat(const QString& value)
{
    FSLPickerHintFormat = value;
    FSLPicker->SetHintFormat(value);
}

void TSLHColorPicker::SetSLPickerPopupMenu(QMenu* value)
{
    FSLPickerPopupMenu = value;
    FSLPicker->SetPopupMenu(value);
}

void TSLHColorPicker::SetHPickerCursor(Qt::CursorShape value)
{
    FHPickerCursor = value;
    FHPicker->setCursor(value);
}

void TSLHColorPicker::SetSLPickerCursor(Qt::CursorShape value)
{
    FSLPickerCursor = value;
    FSLPicker->setCursor(value);
}

// The children follow the composite's hint setting, as if they took it from their parent.
void TSLHColorPicker::SetShowHint(bool value)
{
    FShowHint = value;
    FHPicker->SetShowHint(value);
    FSLPicker->SetShowHint(value);
}

void TSLHColorPicker::HPickerChange(QObject*)
{
    FSLPicker->SetHue(FHPicker->Hue());
    RefreshValues();
}

void TSLHColorPicker::SLPickerChange(QObject*)
{
    FSelectedColor = FSLPicker->SelectedColor();
    RefreshValues();
}

void TSLHColorPicker::RefreshValues()
{
    FHue = FHPicker->Hue();
    FSaturation = FSLPicker->Saturation();
    FLuminance = FSLPicker->Luminance();
    const TColor c = FSLPicker->SelectedColor();
    FRed = GetRValue(c);
    FGreen = GetGValue(c);
    FBlue = GetBValue(c);
    if (OnChange) OnChange(this);
}

void TSLHColorPicker::PlaceChildren()
{
    const int w = width(), h = height();
    FSLPicker->setGeometry(0, 8, std::max(w - 42, 0), std::max(h - 16, 0));
    FHPicker->setGeometry(w - 40, 0, 26, h);
}

void TSLHColorPicker::RebuildBackBuffer()
{
    BackBuffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    BackBuffer.fill(palette().color(backgroundRole()));
}

void TSLHColorPicker::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    RebuildBackBuffer();
}

void TSLHColorPicker::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.drawImage(0, 0, BackBuffer);
}

void TSLHColorPicker::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceChildren();
    RebuildBackBuffer();
}

void TSLHColorPicker::focusInEvent(QFocusEvent* e)
{
    // Shift+Tab from the child would land here and bounce straight back: pass it on instead.
    if (e->reason() == Qt::BacktabFocusReason && focusNextPrevChild(false)) return;
    FHPicker->setFocus(e->reason());
}

void TSLHColorPicker::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        RebuildBackBuffer();
        update();
    }
}

void TSLHColorPicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
}

void TSLHColorPicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(this, e->modifiers(), p.x(), p.y());
}

void TSLHColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}

// Wheel turns the square leaves unhandled, and the composite's own area, land here.
void TSLHColorPicker::wheelEvent(QWheelEvent* e)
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
