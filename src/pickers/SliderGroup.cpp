#include "SliderGroup.h"
#include "TrackBarPicker.h"
#include <QPaintEvent>
#include <QPainter>

TSliderGroup::TSliderGroup(QWidget* parent) : QWidget(parent)
{
    // The panel paints its whole face, so nothing behind it repaints with the sliders.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TSliderGroup::SlidersBounds() const
{
    QRect bounds;
    for (const QObject* child : children())
        if (auto* slider = qobject_cast<const TTrackBarPicker*>(child); slider && !slider->isHidden())
            bounds |= slider->geometry();
    return bounds;
}

void TSliderGroup::SliderChanged(TTrackBarPicker* slider)
{
    // The whole block, every time: one rectangle, however many sliders change before the paint.
    QRect block = SlidersBounds();
    if (block.isEmpty()) block = slider->geometry();
    update(block);
}

void TSliderGroup::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        painter.fillRect(rect, face);
    }
}
