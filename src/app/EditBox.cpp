#include "EditBox.h"
#include "SunkenStyle.h"
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

TEditBox::TEditBox(TEntryKind Kind, QWidget* parent)
    : QLineEdit(parent)
    , FKind(Kind)
{
    setStyle(new TSunkenStyle(this));
    // The panel covers every pixel, so what lies beneath need not repaint with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QLineEdit::textEdited, this, [this] { UserChanged(); });
}

void TEditBox::SetShownText(const QString& Text)
{
    FShownText = Text;
    // An unchanged text leaves cursor, selection and paint alone.
    if (!FEditing && text() != Text) setText(Text);
}

void TEditBox::SetRefused(bool Value)
{
    if (Value == FRefused) return;
    if (Value) FNormalPalette = palette();
    FRefused = Value;
    QPalette p = FNormalPalette;
    if (Value) {
        // Red text on a pale red ground: the ground still tells to those who cannot see red.
        p.setColor(QPalette::Text, QColor(192, 0, 0));
        p.setColor(QPalette::Base, QColor(255, 216, 216));
    }
    setPalette(p);
}

QString TEditBox::Fit(const QString& Incoming) const
{
    const qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
    return EntryInsertion(FKind, text(), at, selectedText().size(), Incoming);
}

void TEditBox::InsertText(const QString& Text)
{
    if (isReadOnly()) return;
    const QString fit = Fit(Text);
    // An empty insert would still delete the selection, which a refused paste must not do.
    if (!fit.isEmpty()) insert(fit);
}

void TEditBox::UserChanged()
{
    if (EntryKeepsTypedText(FKind)) FEditing = true;
    if (OnChange) OnChange(this);
}

void TEditBox::EndEdit()
{
    if (!FEditing) return;
    FEditing = false;
    SetRefused(false);
    if (text() != FShownText) setText(FShownText);
}

void TEditBox::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste) {
        InsertText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        EndEdit();
        return;
    }
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing && Fit(typed) != typed) {
        InsertText(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString fit = commit.isEmpty() ? commit : Fit(commit);
    if (fit == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent limited(event->preeditString(), event->attributes());
    limited.setCommitString(fit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&limited);
    event->accept();
}

void TEditBox::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The press has put the caret where the pointer is.
        deselect();
        InsertText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEditBox::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertText(event->mimeData()->text());
    event->acceptProposedAction();
}

void TEditBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The standard Paste would insert the clipboard whole; ours goes through the field's rules.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(pasteText)) continue;
        disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { InsertText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    if (OnContextMenu) OnContextMenu(menu);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEditBox::focusOutEvent(QFocusEvent* event)
{
    // A context menu or another window taking the keyboard for a while is no end of the edit.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) EndEdit();
    QLineEdit::focusOutEvent(event);
}
