/*
 * Stretches a picker's picture to device pixels and routes keys, focus changes and context-menu
 * requests for the two-dimensional pickers. A key press goes first to the derived class's
 * CNKeyDown and then to the owner's handlers; a key code cleared to 0 on the way stops further
 * handling.
 */
#include "PlanePicker.h"
#include <algorithm>
#include <cstdint>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

void UpdateDeviceStretch(QImage& shown, const QImage& src, QSize logical, qreal ratio)
{
    const int w = std::max(qRound(logical.width() * ratio), 0), h = std::max(qRound(logical.height() * ratio), 0);
    // The content of src is not compared, so a caller that redraws src at the same size has to
    // clear shown first.
    if (!shown.isNull() && shown.size() == QSize(w, h) && shown.devicePixelRatio() == ratio) return;
    shown = QImage(w, h, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    const int sw = src.width(), sh = src.height();
    for (int y = 0; y < h; ++y) {
        // Widened to 64 bits so the product cannot overflow; 256 source rows on 512 target rows
        // give row 511 the source row 255.
        const auto* from = reinterpret_cast<const std::uint32_t*>(src.constScanLine(int(std::int64_t(y) * sh / h)));
        auto* line = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = from[std::int64_t(x) * sw / w];
    }
}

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
    // A handler that sets key to 0 has consumed the release; otherwise it goes on to the parent
    // widget.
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
