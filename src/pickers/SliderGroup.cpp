#include "SliderGroup.h"
#include "TrackBarPicker.h"
#include <QPaintEvent>
#include <QPainter>

TSliderGroup::TSliderGroup(QWidget* parent) : QWidget(parent)
{
    // The panel paints its whole face, so nothing behind it repaints with the sliders.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSliderGroup::SliderChanged(TTrackBarPicker* slider)
{
    // Only the strips and arrows change, and each request holds all the earlier ones, so what waits
    // for the paint stays one rectangle: a tick changes each slider several times.
    const QRect area = slider->ChangingArea().translated(slider->pos());
    if (FBlock.contains(area)) return;
    FBlock |= area;
    update(FBlock);
}

void TSliderGroup::showEvent(QShowEvent* event)
{
    FBlock = QRect();
    QWidget::showEvent(event);
}

void TSliderGroup::hideEvent(QHideEvent* event)
{
    FBlock = QRect();
    QWidget::hideEvent(event);
}

void TSliderGroup::paintEvent(QPaintEvent* event)
{
    FBlock = QRect();
    // Each slider paints all of its own face: the panel fills only the gaps between them.
    QRegion gaps = event->region();
    for (const QObject* child : children())
        if (auto* slider = qobject_cast<const TTrackBarPicker*>(child); slider && !slider->isHidden())
            gaps -= slider->geometry();
    if (gaps.isEmpty()) return;
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    // One rectangle of clip at a time keeps each fill on the painter's plain path.
    for (const QRect& rect : gaps) {
        painter.setClipRect(rect);
        painter.fillRect(rect, face);
    }
}
