/*
 * Base for a picker built from child widgets: it paints a plain background from a buffer, passes
 * focus to a child, and forwards mouse and wheel input to optional handlers. The buffer is rebuilt
 * on show, resize and palette change, and painting just copies it.
 */
#include "CompositePicker.h"
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int WheelNotch = 120;
}

TCompositePicker::TCompositePicker(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so BackBuffer has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);  // a press on the bare background must not pull the focus in
    setMouseTracking(true);
    resize(297, 271);
}

void TCompositePicker::ShowMenuOver(QWidget* slider, QMenu* const& menu)
{
    slider->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pointer is captured by reference and read at each request, so a menu assigned later
    // is found. The caller must pass a pointer variable that outlives the connection, not a
    // temporary.
    connect(slider, &QWidget::customContextMenuRequested, this, [slider, &menu](const QPoint& pos) {
        if (menu) menu->popup(slider->mapToGlobal(pos));
    });
}

void TCompositePicker::RebuildBackBuffer()
{
    // At least 1 x 1, because an image with an empty size is null.
    BackBuffer = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    BackBuffer.fill(palette().color(backgroundRole()));
}

void TCompositePicker::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    RebuildBackBuffer();
}

void TCompositePicker::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.drawImage(0, 0, BackBuffer);
}

void TCompositePicker::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PlaceChildren();
    RebuildBackBuffer();
}

void TCompositePicker::focusInEvent(QFocusEvent* e)
{
    // Shift+Tab from the child would land here and bounce straight back: pass it on instead.
    if (e->reason() == Qt::BacktabFocusReason && focusNextPrevChild(false)) return;
    FocusChild()->setFocus(e->reason());
}

void TCompositePicker::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        RebuildBackBuffer();
        update();
    }
}

void TCompositePicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, e->button(), e->modifiers(), p.x(), p.y());
}

void TCompositePicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(this, e->modifiers(), p.x(), p.y());
}

void TCompositePicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(this, e->button(), e->modifiers(), p.x(), p.y());
}

// Wheel turns the big child leaves unhandled, and the composite's own area, land here.
void TCompositePicker::wheelEvent(QWheelEvent* e)
{
    const QPoint a = e->angleDelta();
    const int delta = a.y() != 0 ? a.y() : a.x();
    const QPoint pos = e->globalPosition().toPoint();
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, e->modifiers(), delta, pos, handled);
    // A turn the handler takes is not added to the accumulator.
    if (handled) return;
    // Small turns add up to whole notches and the remainder is kept: three turns of 50 make one
    // step up and leave 30, while -240 makes two steps down.
    WheelAccumulator += delta;
    while (WheelAccumulator >= WheelNotch || WheelAccumulator <= -WheelNotch) {
        const bool up = WheelAccumulator > 0;
        WheelAccumulator += up ? -WheelNotch : WheelNotch;
        bool stepHandled = false;
        const TMouseWheelUpDownEvent& handler = up ? OnMouseWheelUp : OnMouseWheelDown;
        if (handler) handler(this, e->modifiers(), pos, stepHandled);
    }
}
