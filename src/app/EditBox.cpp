#include "EditBox.h"
#include "SunkenStyle.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

TEditBox::TEditBox(int maxLength, QWidget* parent)
    : QLineEdit(parent)
    , FMaxLength(maxLength)
{
    setStyle(new TSunkenStyle(this));
    // The panel covers every pixel, so what lies beneath need not repaint with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
