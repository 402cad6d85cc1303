/*
 * Paints horizontal sliders small enough for a low strip and passes vertical ones and other
 * complex controls to QProxyStyle. The thumb constants feed the metrics, the placing and the pixel
 * drawing alike, so the reported sizes match what is painted. Drawing asks subControlRect for the
 * groove and the thumb, then paints channel, tick marks and thumb in that order, which leaves the
 * thumb on top.
 */
#include "StripStyle.h"
#include <QPainter>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

namespace {
// Null for a vertical slider or an option of another type; callers then hand over to the base
// style.
const QStyleOptionSlider* HorizontalSlider(const QStyleOptionComplex* option)
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    return slider && slider->orientation == Qt::Horizontal ? slider : nullptr;
}

// Shifts the thumb away from the ticks, leaving one spare row at the opposite edge. In a 16-pixel
// rectangle free is 5: ticks below put its top at row 1, ticks above at row 4, both or none at row
// 2.
int ThumbTop(const QStyleOptionSlider* s)
{
    const int free = s->rect.height() - TStripStyle::ThumbLength;
    if (s->tickPosition == QSlider::TicksBelow) return s->rect.top() + qMin(1, free);
    if (s->tickPosition == QSlider::TicksAbove) return s->rect.bottom() - TStripStyle::ThumbLength - qMin(1, free) + 1;
    return s->rect.top() + free / 2;
}

int TickInterval(const QStyleOptionSlider* s)
{
    // The single step, then 1, stand in for an unset interval, so the tick loop advances by at
    // least one.
    int interval = s->tickInterval > 0 ? s->tickInterval : s->singleStep;
    return interval > 0 ? interval : 1;
}

// Half the thumb's width at each row, from its flat end to its point (3 rows of point for 7 pixels).
int HalfWidthAt(int row, bool pointed)
{
    // With half at 3 the point starts at row 8; rows 8, 9 and 10 give 2, 1 and 0, so the tip is
    // one pixel.
    constexpr int half = TStripStyle::ThumbWidth / 2;
    const int pointStart = TStripStyle::ThumbLength - half;
    return pointed && row >= pointStart ? half - (row - pointStart + 1) : half;
}

void DrawThumb(QPainter* p, const QRect& r, const QPalette& pal, bool down, bool pointed)
{
    constexpr int half = TStripStyle::ThumbWidth / 2;
    const QColor face = pal.color(down ? QPalette::Midlight : QPalette::Button);
    const int last = r.height() - 1;
    for (int row = 0; row <= last; ++row) {
        const int hw = HalfWidthAt(row, pointed);
        for (int dx = -hw; dx <= hw; ++dx) {
            // A dark outline with a light inner rim, so the thumb shows on a light face.
            QColor c = face;
            // Later tests overrule earlier ones, so the outline has to follow the rim: the top
            // right pixel is first Dark, then Shadow. Rows of the point are narrower than the body
            // and get no rim at the sides.
            const bool body = hw == half;
            if (row == 1 || (dx == -hw + 1 && body)) c = pal.color(QPalette::Light);
            if (dx == hw - 1 && body && row > 1) c = pal.color(QPalette::Dark);
            if (!pointed && row == last - 1 && dx > -hw) c = pal.color(QPalette::Dark);
            if (row == 0 || dx == -hw) c = pal.color(QPalette::Dark);
            if (dx == hw || (!pointed && row == last)) c = pal.color(QPalette::Shadow);
            p->fillRect(r.left() + half + dx, r.top() + row, 1, 1, c);
        }
    }
}
}

TStripStyle::TStripStyle(QObject* owner)
{
    setParent(owner);
}

int TStripStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_SliderLength: return ThumbWidth;
    case PM_SliderThickness:
    case PM_SliderControlThickness: return ThumbLength;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return 13;
    case PM_CheckBoxLabelSpacing: return 4;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect TStripStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
    const QStyleOptionSlider* s = control == CC_Slider ? HorizontalSlider(option) : nullptr;
    if (!s) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect groove = s->rect.adjusted(ChannelInset, 0, -ChannelInset, 0);
    switch (sub) {
    case SC_SliderGroove: return groove;
    case SC_SliderHandle: {
        // The travel is the groove less one thumb width, so the thumb at its maximum ends flush
        // with the groove. A rectangle 100 wide has a groove of 96 and a travel of 0 to 89.
        const int x = groove.left() + sliderPositionFromValue(s->minimum, s->maximum, s->sliderPosition,
                                                              groove.width() - ThumbWidth, s->upsideDown);
        return QRect(x, ThumbTop(s), ThumbWidth, ThumbLength);
    }
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

void TStripStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const QStyleOptionSlider* s = control == CC_Slider ? HorizontalSlider(option) : nullptr;
    if (!s) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette& pal = s->palette;
    const QRect groove = subControlRect(CC_Slider, s, SC_SliderGroove, widget);
    const QRect thumb = subControlRect(CC_Slider, s, SC_SliderHandle, widget);
    painter->save();
    if (s->subControls & SC_SliderGroove) {
        // Rows 3 to 6 of the thumb's 11, so the channel runs behind its body.
        const QRect channel(groove.left(), thumb.top() + 3, groove.width(), 4);
        qDrawWinPanel(painter, channel, pal, true);
    }
    if ((s->subControls & SC_SliderTickmarks) && s->tickPosition != QSlider::NoTicks) {
        const int interval = TickInterval(s);
        const int span = groove.width() - ThumbWidth;
        const QColor ink = pal.color(QPalette::WindowText);
        // The wide counter keeps the step past a maximum near the int limit from overflowing. The
        // maximum gets a tick even off the interval: 0 to 10 by 4 marks 0, 4, 8 and 10.
        for (long long v = s->minimum;; v += interval) {
            const bool last = v >= s->maximum;
            const int value = last ? s->maximum : int(v);
            // The same travel as the thumb's, moved by half its width, puts each tick under the
            // thumb's centre pixel at that value.
            const int x = groove.left() + ThumbWidth / 2 + sliderPositionFromValue(s->minimum, s->maximum, value, span, s->upsideDown);
            const int length = (value == s->minimum || last) ? 3 : 2;
            if (s->tickPosition & QSlider::TicksBelow) painter->fillRect(x, thumb.bottom() + 2, 1, length, ink);
            if (s->tickPosition & QSlider::TicksAbove) painter->fillRect(x, thumb.top() - 1 - length, 1, length, ink);
            if (last) break;
        }
    }
    if (s->subControls & SC_SliderHandle) {
        const bool down = (s->activeSubControls & SC_SliderHandle) && (s->state & State_Sunken);
        // Only ticks below alone give a pointed thumb; with ticks on both sides it stays flat.
        DrawThumb(painter, thumb, pal, down, s->tickPosition == QSlider::TicksBelow);
    }
    painter->restore();
}
