#include "StaticText.h"
#include "QtColor.h"
#include "SunkenStyle.h"
#include <QMouseEvent>


TStaticText::TStaticText(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    ApplyPalette();
}

void TStaticText::SetColor(TColor value)
{
    if (FColorSet && value == FColor) return;
    FColor = value;
    FColorSet = true;
    setAutoFillBackground(true);
    ApplyPalette();
}

void TStaticText::SetFontColor(TColor value)
{
    if (value == FFontColor) return;
    FFontColor = value;
    ApplyPalette();
}

void TStaticText::ApplyPalette()
{
    QPalette p = palette();
    if (FColorSet) p.setColor(QPalette::Window, ToQColor(FColor));
    p.setColor(QPalette::WindowText, ToQColor(FFontColor));
    setPalette(p);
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
