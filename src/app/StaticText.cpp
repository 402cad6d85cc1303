#include "StaticText.h"
#include "QtColor.h"
#include "SunkenStyle.h"
#include <QMouseEvent>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QStyle>
#include <QTextDocument>


TStaticText::TStaticText(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void TStaticText::Changed()
{
    // The frame stays as it is.
    if (Cover)
        Cover->CoveredChanged(this, contentsRect());
    else
        update();
}

void TStaticText::SetColor(TColor value)
{
    if (FColorSet && value == FColor) return;
    FColor = value;
    if (!FColorSet) setAttribute(Qt::WA_OpaquePaintEvent);  // from now on it fills every pixel
    FColorSet = true;
    Changed();
}

void TStaticText::SetFontColor(TColor value)
{
    if (value == FFontColor) return;
    FFontColor = value;
    Changed();
}

// As a label draws itself: the background, the frame, the text in the contents rectangle.
void TStaticText::PaintShown(QPainter& Painter, bool Frame) const
{
    if (FColorSet) Painter.fillRect(Frame ? rect() : contentsRect(), ToQColor(FColor));
    if (Frame) const_cast<TStaticText*>(this)->drawFrame(&Painter);
    QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // A framed label without an indent of its own keeps half an x from its frame on the aligned sides.
    const int m = indent() < 0 && frameWidth() ? fontMetrics().horizontalAdvance(u'x') / 2 - margin() : indent();
    if (m > 0) {
        if (align & Qt::AlignLeft) cr.setLeft(cr.left() + m);
        if (align & Qt::AlignRight) cr.setRight(cr.right() - m);
        if (align & Qt::AlignTop) cr.setTop(cr.top() + m);
        if (align & Qt::AlignBottom) cr.setBottom(cr.bottom() - m);
    }
    if (text().isEmpty()) return;
    // A label that can take the keyboard lays its text out as a document, one that cannot as a plain text.
    if (focusPolicy() != Qt::NoFocus) {
        if (!FDocument || FDocument->toPlainText() != text() || FDocument->textWidth() != cr.width()
            || FDocument->defaultFont() != font()) {
            FDocument = std::make_unique<QTextDocument>();
            FDocument->setDocumentMargin(0);
            FDocument->setDefaultFont(font());
            QTextOption option(align);
            option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
            FDocument->setDefaultTextOption(option);
            FDocument->setPlainText(text());
            FDocument->setTextWidth(cr.width());
        }
        const qreal height = FDocument->size().height();
        qreal yo = 0;
        if (align & Qt::AlignVCenter) yo = qMax((cr.height() - height) / 2, qreal(0));
        else if (align & Qt::AlignBottom) yo = qMax(cr.height() - height, qreal(0));
        const QRect lr = QRectF(cr.x(), cr.y() + yo, cr.width(), cr.height()).toAlignedRect();
        Painter.save();
        Painter.translate(lr.topLeft());
        Painter.setClipRect(lr.translated(-lr.x(), -lr.y()), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, ToQColor(FFontColor));
        FDocument->documentLayout()->draw(&Painter, context);
        Painter.restore();
        return;
    }
    const int flags = int(align) | Qt::TextForceLeftToRight | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    Painter.setPen(ToQColor(FFontColor));
    Painter.setFont(font());
    Painter.drawText(cr, flags, text());
}

void TStaticText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintShown(painter);
}
void TStaticText::SetBorderStyle(TStaticBorderStyle value)
{
    FBorderStyle = value;
    switch (value) {
    case TStaticBorderStyle::sbsNone: setFrameStyle(QFrame::NoFrame); break;
    case TStaticBorderStyle::sbsSingle: setFrameStyle(QFrame::Box | QFrame::Plain); setLineWidth(1); break;
    // The two-pixel client edge of a sunken static, so white chips stand out from the face.
    case TStaticBorderStyle::sbsSunken:
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        if (!qobject_cast<TSunkenStyle*>(style())) setStyle(new TSunkenStyle(this));
        break;
    }
}

void TStaticText::SetCaption(const QString& value)
{
    if (value == FCaption) return;
    FCaption = value;
    QString shown = value;
    shown.remove(QChar('\r'));
    setText(shown);
    if (Cover) Cover->CoveredChanged(this, contentsRect());
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnClick && rect().contains(event->position().toPoint())) {
        OnClick(this);
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
