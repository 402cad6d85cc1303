#pragma once
// An entry field of the window. Text comes in by typing, Ctrl+V, a middle-click, the context
// menu's Paste, an input method or a drop; every route goes through the field's rules
// (ColorEntry.h). While the user edits the field, the program's refreshes wait: the field keeps
// what is typed and takes the program's text when the edit ends (Enter, or the focus leaves).
// The length limit holds only for what comes in: text the program writes is shown whole.
// While nobody works the field it is covered: the window's read-out draws its text (PaintShown),
// and the line edit itself takes the program's text only when it opens (focus, or an edit).
#include "ColorEntry.h"
#include "Cover.h"
#include "Events.h"
#include <QLineEdit>
#include <functional>

class QMenu;
class TGlyphCache;

class TEditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditBox(TEntryKind Kind, QWidget* parent = nullptr);
    TEntryKind Kind() const { return FKind; }

    // The program's text for the field, its normal form; shown at once unless the user is editing.
    QString ShownText() const { return FShownText; }
    void SetShownText(const QString& Text);
    // From the user's first change of the text until Enter or the focus leaves the field.
    bool Editing() const { return FEditing; }
    // The field's text: the line edit's, unless it still waits to take the program's.
    QString CurrentText() const { return FStale ? FShownText : text(); }
    // Open: the line edit shows itself, since it has the keyboard or holds an edit.
    bool Open() const { return FOpen; }
    // Draws the field as the line edit draws itself unfocused with the program's text.
    // Frame false: only the text area, over a frame drawn before.
    void PaintShown(QPainter& Painter, const TGlyphCache* Glyphs, bool Frame = true) const;
    // Where the text goes, inside the frame.
    QRect TextArea() const;
    // The read-out drawing the field while it is closed; null: the field draws itself.
    TCover* Cover = nullptr;
    // Marks the user's text as not taken (red) until it is taken or replaced.
    bool Refused() const { return FRefused; }
    void SetRefused(bool Value);

    // Puts what the field takes of Text in place of the selection, as the user would.
    void InsertText(const QString& Text);
    // A drop of Text at a point of the field; false for a field that takes none.
    bool DropText(QPoint At, const QString& Text);
    // Ends an edit: the field takes its normal form and loses its mark.
    void EndEdit();

    // Raised after each change of the text by the user, whatever way it came in.
    TNotifyEvent OnChange;
    // Lets the window add its own entries to the field's context menu before it shows.
    std::function<void(QMenu* Menu)> OnContextMenu;

signals:
    void OpenChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString Fit(const QString& Incoming) const;
    void UserChanged();
    // The line edit takes the program's text before the user works it.
    void Sync();
    void UpdateOpen();

    TEntryKind FKind;
    QString FShownText;
    bool FEditing = false;
    bool FRefused = false;
    bool FOpen = false;
    bool FStale = false;  // the line edit has not taken the program's latest text
    QPalette FNormalPalette;
    // TextArea as last worked out, and what it was worked out from.
    struct TTextArea {
        QSize Size;
        QMargins Margins;
        bool Frame = false;
        const QStyle* Style = nullptr;
        Qt::LayoutDirection Direction = Qt::LeftToRight;
        QRect Area;
    };
    mutable TTextArea FTextArea;
};
