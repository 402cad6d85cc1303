#include "EditBox.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {
// The two-pixel sunken panel from solid fills: the same pixels as qDrawWinPanel, whose polylines go
// through the stroker and cost far more.
void DrawSunkenPanel(QPainter* p, const QRect& r, const QPalette& pal, const QBrush* fill)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 2 || h < 2) return;
    const QColor outerTop = pal.color(QPalette::Dark), outerBottom = pal.color(QPalette::Light);
    p->fillRect(x, y, 1, h - 1, outerTop);
    p->fillRect(x, y, w - 1, 1, outerTop);
    p->fillRect(x, y + h - 1, w, 1, outerBottom);
    p->fillRect(x + w - 1, y, 1, h, outerBottom);
    if (w <= 4 || h <= 4) return;
    const QColor innerTop = pal.color(QPalette::Shadow), innerBottom = pal.color(QPalette::Midlight);
    p->fillRect(x + 1, y + 1, 1, h - 3, innerTop);
    p->fillRect(x + 1, y + 1, w - 3, 1, innerTop);
    p->fillRect(x + 1, y + h - 2, w - 2, 1, innerBottom);
    p->fillRect(x + w - 2, y + 1, 1, h - 2, innerBottom);
    if (fill) p->fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
}

// The classic sunken panel: several boxes repaint on every tick, and the rounded, anti-aliased frame
// of the default style was the dearest thing in a tick's repaint.
class TSunkenEditStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_PanelLineEdit && frame) {
            const QBrush base = option->palette.brush(QPalette::Base);
            if (frame->lineWidth > 0)
                DrawSunkenPanel(painter, option->rect, option->palette, &base);
            else
                painter->fillRect(option->rect, base);
            return;
        }
        if (element == PE_FrameLineEdit) {
            DrawSunkenPanel(painter, option->rect, option->palette, nullptr);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};
}

TEditBox::TEditBox(int maxLength, QWidget* parent)
    : QLineEdit(parent)
    , FMaxLength(maxLength)
{
    auto* look = new TSunkenEditStyle;
    look->setParent(this);
    setStyle(look);
}

int TEditBox::Room() const
{
    return FMaxLength - int(text().size() - selectedText().size());
}

void TEditBox::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        const QString pasted = QGuiApplication::clipboard()->text().split('\n').value(0);
        if (!isReadOnly() && Room() > 0) insert(pasted.left(Room()));
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && Room() < typed.size()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
