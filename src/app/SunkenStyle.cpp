/*
 * Replaces the drawing of line edits and sunken WinPanel frames with one shared routine and leaves
 * other elements to QProxyStyle. DrawPanel fills one-pixel strips for an outer and an inner ring,
 * and the middle too when given a brush. Edit panels pass the Base brush, while bare frames pass
 * none and so keep what is already painted inside.
 */
#include "SunkenStyle.h"
#include <QFrame>
#include <QPainter>
#include <QStyleOption>

TSunkenStyle::TSunkenStyle(QObject* owner)
{
    setParent(owner);
}

void TSunkenStyle::DrawPanel(QPainter* p, const QRect& r, const QPalette& pal, const QBrush* fill)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 2 || h < 2) return;
    const QColor outerTop = pal.color(QPalette::Dark), outerBottom = pal.color(QPalette::Light);
    // The dark strips stop one pixel short, which leaves the bottom left and top right corners to
    // the light ones.
    p->fillRect(x, y, 1, h - 1, outerTop);
    p->fillRect(x, y, w - 1, 1, outerTop);
    p->fillRect(x, y + h - 1, w, 1, outerBottom);
    p->fillRect(x + w - 1, y, 1, h, outerBottom);
    // At 4 pixels or less either way only the outer ring is drawn, and the brush is not used. A 10
    // by 10 panel fills 6 by 6.
    if (w <= 4 || h <= 4) return;
    const QColor innerTop = pal.color(QPalette::Shadow), innerBottom = pal.color(QPalette::Midlight);
    p->fillRect(x + 1, y + 1, 1, h - 3, innerTop);
    p->fillRect(x + 1, y + 1, w - 3, 1, innerTop);
    p->fillRect(x + 1, y + h - 2, w - 2, 1, innerBottom);
    p->fillRect(x + w - 2, y + 1, 1, h - 2, innerBottom);
    if (fill) p->fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
}

void TSunkenStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && frame) {
        const QBrush base = option->palette.brush(QPalette::Base);
        // An edit without a frame has line width 0 and still needs its background.
        if (frame->lineWidth > 0)
            DrawPanel(painter, option->rect, option->palette, &base);
        else
            painter->fillRect(option->rect, base);
        return;
    }
    if (element == PE_FrameLineEdit) {
        DrawPanel(painter, option->rect, option->palette, nullptr);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TSunkenStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_ShapedFrame && frame && frame->frameShape == QFrame::WinPanel
        && (option->state & State_Sunken)) {
        DrawPanel(painter, option->rect, option->palette, nullptr);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
