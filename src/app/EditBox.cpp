#include "EditBox.h"
#include "GlyphCache.h"
#include "SunkenStyle.h"
#include <QAccessible>
#include <QClipboard>
#include <QPainter>
#include <QStyleOptionFrame>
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
    connect(this, &QLineEdit::textChanged, this, [this] { FStale = false; });
}

void TEditBox::SetShownText(const QString& Text)
{
    if (Text == FShownText) return;
    FShownText = Text;
    // An unchanged text leaves cursor, selection and paint alone.
    if (FOpen || !Cover) {
        if (!FEditing && text() != Text) setText(Text);
        return;
    }
    // Assistive technology reads the line edit's own text: while one listens, it stays current.
    if (QAccessible::isActive())
        setText(Text);
    else
        FStale = true;
    Cover->CoveredChanged(this, TextArea());
}

void TEditBox::Sync()
{
    if (FStale && !FEditing) setText(FShownText);
    FStale = false;
}

void TEditBox::UpdateOpen()
{
    const bool open = FEditing || hasFocus();
    if (open == FOpen) return;
    FOpen = open;
    if (open) Sync();
    emit OpenChanged();
}

// As QLineEdit paints itself without the keyboard: its frame, then the text from the left, or
// scrolled to its end where it does not fit, as the caret left there by a write would have it.
QRect TEditBox::TextArea() const
{
    // Asked for at every change of the program's text: the style is asked only when the
    // rectangle's inputs changed.
    TTextArea& c = FTextArea;
    if (c.Style != style() || c.Size != size() || c.Margins != textMargins() || c.Frame != hasFrame()
        || c.Direction != layoutDirection()) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        c = {size(), textMargins(), hasFrame(), style(), layoutDirection(),
             style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins())};
    }
    return c.Area;
}

void TEditBox::PaintShown(QPainter& Painter, const TGlyphCache* Glyphs, bool Frame) const
{
    constexpr int horizontalMargin = 2;
    const QRect r = TextArea();
    // Without the frame the panel is drawn only where the text goes, which may touch its inner edge.
    if (!Frame) Painter.setClipRect(r, Qt::IntersectClip);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &Painter, this);
    if (Frame) Painter.setClipRect(r, Qt::IntersectClip);
    const QFontMetrics fm = fontMetrics();
    const int vscroll = r.y() + (r.height() - fm.height() + 1) / 2;
    const QRect lineRect(r.x() + horizontalMargin, vscroll, r.width() - 2 * horizontalMargin, fm.height());
    QGlyphRun run;
    qreal width = 0;
    const bool cached = Glyphs && Glyphs->Layout(FShownText, run, width);
    if (!cached) width = fm.horizontalAdvance(FShownText);
    const int minLB = qMax(0, -fm.minLeftBearing()), minRB = qMax(0, -fm.minRightBearing());
    const int widthUsed = qRound(width) + 1 + minLB + minRB;
    // The line edit's scrolling from a fresh layout with the caret at the end.
    const int cix = qRound(width), room = lineRect.width();
    int hscroll = 0;
    if (minLB + widthUsed <= room) hscroll = 0;
    else if (cix >= room) hscroll = cix - room + 1;
    else if (widthUsed < room) hscroll = widthUsed - room + 1;
    const QPointF baseline(lineRect.x() - hscroll, lineRect.y() + fm.ascent());
    Painter.setPen(palette().color(QPalette::Text));
    if (cached)
        Painter.drawGlyphRun(baseline, run);
    else {
        Painter.setFont(font());
        Painter.drawText(baseline, FShownText);
    }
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
    UpdateOpen();
    if (OnChange) OnChange(this);
}

void TEditBox::EndEdit()
{
    if (!FEditing) return;
    FEditing = false;
    SetRefused(false);
    if (text() != FShownText) setText(FShownText);
    UpdateOpen();
}

void TEditBox::keyPressEvent(QKeyEvent* event)
{
    Sync();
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
    Sync();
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

void TEditBox::mousePressEvent(QMouseEvent* event)
{
    Sync();
    QLineEdit::mousePressEvent(event);
}

void TEditBox::mouseReleaseEvent(QMouseEvent* event)
{
    Sync();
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

bool TEditBox::DropText(QPoint At, const QString& Text)
{
    if (isReadOnly()) return false;
    Sync();
    deselect();
    setCursorPosition(cursorPositionAt(At));
    InsertText(Text);
    return true;
}

void TEditBox::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText() || !DropText(event->position().toPoint(), event->mimeData()->text())) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void TEditBox::contextMenuEvent(QContextMenuEvent* event)
{
    Sync();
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

void TEditBox::focusInEvent(QFocusEvent* event)
{
    Sync();
    QLineEdit::focusInEvent(event);
    UpdateOpen();
}

void TEditBox::focusOutEvent(QFocusEvent* event)
{
    // A context menu or another window taking the keyboard for a while is no end of the edit.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) EndEdit();
    QLineEdit::focusOutEvent(event);
    UpdateOpen();
}
