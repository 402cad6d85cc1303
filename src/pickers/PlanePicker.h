#pragma once
// The shared frame of the two-dimensional pickers: key and context-menu handling, hint switch, popup menu.
#include "Events.h"
#include "TrackBarPicker.h"  // TKeyPressEvent, TContextPopupEvent
#include <QImage>
#include <QWidget>

class QMenu;

// The picture a plane or square shows: src stretched nearest-neighbour to the control's size in
// device pixels, with that device pixel ratio, so a high-DPI screen shows its own pixels, not
// logical ones doubled; at ratio 1 each logical pixel. Rebuilds shown only when the control's
// size or ratio changed, or when it was cleared.
void UpdateDeviceStretch(QImage& shown, const QImage& src, QSize logical, qreal ratio);

class TPlanePicker : public QWidget {
    Q_OBJECT
public:
    explicit TPlanePicker(QWidget* parent = nullptr) : QWidget(parent) {}

    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* value) { FPopupMenu = value; }

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TContextPopupEvent OnContextPopup;

protected:
    virtual bool CNKeyDown(int& key, Qt::KeyboardModifiers shift) = 0;  // true for the picker's own keys

    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    bool FShowHint = true;

private:
    QMenu* FPopupMenu = nullptr;
};
