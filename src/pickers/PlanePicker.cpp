#include "PlanePicker.h"
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

void TPlanePicker::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    const bool arrow = CNKeyDown(key, e->modifiers());
    // The ordinary key-down processing that follows reports every key to the owner, arrows a second time.
    if (key != 0 && OnKeyDown) OnKeyDown(this, key, e->modifiers());
    if (key != 0 && OnKeyPress && !e->text().isEmpty()) {
        QChar ch = e->text().at(0);
        OnKeyPress(this, ch);
    }
    // Arrows are this control's own keys and never reach the window's dialog keys; others go on unless cleared.
    if (arrow || key == 0) e->accept(); else e->ignore();
}

void TPlanePicker::keyReleaseEvent(QKeyEvent* e)
{
    int key = e->key();
    if (OnKeyUp) OnKeyUp(this, key, e->modifiers());
    if (key == 0) e->accept(); else e->ignore();
}

void TPlanePicker::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void TPlanePicker::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void TPlanePicker::contextMenuEvent(QContextMenuEvent* e)
{
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, e->pos(), handled);
    if (handled) return;
    if (FPopupMenu) FPopupMenu->popup(e->globalPos());
    else QWidget::contextMenuEvent(e);
}
