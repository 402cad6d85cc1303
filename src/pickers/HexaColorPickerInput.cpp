// Mouse, keyboard, wheel and hint handling of the hexagon picker.
#include "HexaColorPicker.h"
#include "HTMLColors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// wheelEvent turns each 120 accumulated units of angleDelta into one MouseWheel call.
constexpr int NotchDelta = 120;

// QToolTip offsets its label below the pointer; the intensity hint wants its top-left exactly here.
void PlaceToolTipAt(QPoint globalTopLeft)
{
    // Qt's tooltip label is a private class, so it is looked up by class name among the top-level
    // windows; when none is visible, nothing moves.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) w->move(globalTopLeft);
}

}  // namespace

// Returns whether the bar took the point. FDragArea names the region that owns the current drag
// until MouseUp clears it: 0 none, 1 honeycomb, 2 grey row, 3 bar. A drag has to start inside the
// rectangle, but once the area is 3 just x is checked, so the pointer may run past either end of
// the bar.
bool THexaColorPicker::HandleBarMouse(int x, int y)
{
    const TRectL& bar = FLayout.IntensityBarRect;
    if (!((bar.Contains(x, y) && FDragArea == 0) || (bar.left <= x && x <= bar.right && FDragArea == 3))) return false;
    FDragArea = 3;
    // With top 20 and bottom 120, y 45 gives 1 - 25/100 = 0.75, and y 140 gives -0.2, which the
    // clamp turns into 0.
    const TSingle f = TSingle(1.0L - TExtended(y - bar.top) / TExtended(bar.bottom - bar.top));
    FIntensityFactor = std::clamp(f, 0.0f, 1.0f);
    UpdateIntensity();
    return true;
}

bool THexaColorPicker::HandleGrayRowMouse(int x, int y)
{
    if (!FLayout.GrayRowRect.Contains(x, y) || (FDragArea != 0 && FDragArea != 2)) return false;
    // The drag is claimed before the cell lookup, so a press in a gap between greys returns false
    // and still keeps HandleHexagonMouse from taking the same point.
    FDragArea = 2;
    const int g = FindGrayCellAt(FLayout, FGrayCells, x, y);
    if (g < 0) return false;
    // The selection leaves the honeycomb, so the outline drawn there has to go as well.
    if (FSelectionCode > 0) MarkForRepaint(FLayout.HexagonRect);
    // ~g equals -(g + 1), the selection code of grey cell g: cell 2 is -3. The offset keeps 0 free
    // for no selection. Dragging within the selected cell skips the repaint and ReapplySelection.
    if (~g != FSelectionCode) {
        FSelectionCode = -(g + 1);
        MarkForRepaint(FLayout.GrayRowRect);
        ReapplySelection();
    }
    return true;
}

// Works like HandleGrayRowMouse, but colour cells have positive codes, index + 1, so the centre
// cell is 1.
bool THexaColorPicker::HandleHexagonMouse(int x, int y)
{
    if (!FLayout.HexagonRect.Contains(x, y) || (FDragArea != 0 && FDragArea != 1)) return false;
    FDragArea = 1;
    const int c = FindColorCellAt(FLayout, FColorCells, x, y);
    if (c < 0) return false;
    if (FSelectionCode < 0) MarkForRepaint(FLayout.GrayRowRect);
    if (c + 1 != FSelectionCode) {
        FSelectionCode = c + 1;
        MarkForRepaint(FLayout.HexagonRect);
        ReapplySelection();
    }
    return true;
}

void THexaColorPicker::HandlePickerMouse(int x, int y)
{
    // The cell tables are built on demand, since the hit tests below find nothing in empty ones.
    if (FColorCells.empty()) BuildCells();
    if (HandleBarMouse(x, y)) return;
    // The grey row goes before the honeycomb because its rectangle covers the honeycomb's last 4
    // rows; points there belong to the greys.
    if (HandleGrayRowMouse(x, y)) return;
    HandleHexagonMouse(x, y);
}

// Tests the two regions in the same order as HandlePickerMouse. In a gap between cells
// FCursorOverCells is true while FColorUnderCursor stays clNone, so the two fields are not
// interchangeable.
void THexaColorPicker::UpdateHover(int x, int y)
{
    FColorUnderCursor = clNone;
    FCursorOverCells = false;
    if (FLayout.GrayRowRect.Contains(x, y)) {
        FCursorOverCells = true;
        const int g = FindGrayCellAt(FLayout, FGrayCells, x, y);
        if (g >= 0) FColorUnderCursor = FGrayCells[g].Color;
    } else if (FLayout.HexagonRect.Contains(x, y)) {
        FCursorOverCells = true;
        const int c = FindColorCellAt(FLayout, FColorCells, x, y);
        if (c >= 0) FColorUnderCursor = FColorCells[c].Color;
    }
}

void THexaColorPicker::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The owner reads the hover state here, before the press changes the selection.
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    // Other buttons reach the owner through the callback above but neither take focus nor select.
    if (button != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    if (rect().contains(x, y)) HandlePickerMouse(x, y);
}

void THexaColorPicker::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    // The callback runs before the position and hover fields change, so an owner reading them here
    // sees the state of the previous move.
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
    FLastMousePos = QPoint(x, y);
    UpdateHover(x, y);
    if (buttons & Qt::LeftButton) HandlePickerMouse(x, y);
}

void THexaColorPicker::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    if (button != Qt::LeftButton) return;
    // The area is saved before the reset because the test below needs to know where the drag
    // began; a bar drag does not report a cell.
    const int oldArea = FDragArea;
    FDragArea = 0;
    // A click reports the cell again on release, after the owner's mouse-up.
    if (FSelectionFound && FSelectionCode != 0 && (oldArea == 1 || oldArea == 2)) ReapplySelection();
}

// Translates FKeyCursor into an arrow-key number. Here a negative value is minus the grey index
// and zero or more is a colour index, with no offset by one as in FSelectionCode: -16 is the black
// cell, 0 the centre colour. An index outside its table gives 0.
int THexaColorPicker::CurrentNavOrder() const
{
    if (FKeyCursor < 0) {
        const int g = -FKeyCursor;
        return g < int(FGrayCells.size()) ? FGrayCells[g].NavOrder : 0;
    }
    return FKeyCursor < int(FColorCells.size()) ? FColorCells[FKeyCursor].NavOrder : 0;
}

// Selects by colour, not by index. A number that no cell carries leaves the selection alone.
void THexaColorPicker::SelectByNavOrder(int n)
{
    if (n > 0) {
        for (const TCombCell& cell : FColorCells)
            if (cell.NavOrder == n) return SetSelectedColor(cell.Color);
    } else {
        // White and black are left out: they carry 0 and 64, which do not belong to the grey run
        // -1 to -15.
        for (int i = 1; i <= 15 && i < int(FGrayCells.size()); ++i)
            if (FGrayCells[i].NavOrder == n) return SetSelectedColor(FGrayCells[i].Color);
    }
}

bool THexaColorPicker::KeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (FColorCells.empty()) BuildCells();
    const bool ctrl = shift & Qt::ControlModifier;
    bool handled = true;
    switch (key) {
    case Qt::Key_Left:
        if (ctrl) SetSelectedColor(RGB(255, 255, 255));
        else SelectByNavOrder(PreviousNavOrder(CurrentNavOrder()));
        break;
    case Qt::Key_Right:
        if (ctrl) SetSelectedColor(RGB(0, 0, 0));
        else SelectByNavOrder(NextNavOrder(CurrentNavOrder()));
        break;
    case Qt::Key_Up:
        if (ctrl) SetIntensity(100);
        else StepIntensity(true);
        break;
    case Qt::Key_Down:
        if (ctrl) SetIntensity(0);
        else StepIntensity(false);
        break;
    default: handled = false; break;
    }
    // This call gets its own copy of the key, so whatever happens to it has no effect on the
    // result; the return value looks at the k of the second call.
    if (handled && OnKeyDown) {
        int k = key;
        OnKeyDown(this, k, shift);
    }
    // The ordinary key-down notification follows for every key, the picker's own ones included.
    int k = key;
    if (OnKeyDown) OnKeyDown(this, k, shift);
    return handled || k == 0;
}

// The general handler goes first, and the handler for one direction is asked just when it left
// handled false. A delta of zero or more counts as up.
bool THexaColorPicker::MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (!handled) {
        if (wheelDelta < 0) {
            if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
        } else if (OnMouseWheelUp) {
            OnMouseWheelUp(this, shift, mousePos, handled);
        }
    }
    return handled;
}

// Setting handled makes a MouseWheel call that reaches this handler return true, and wheelEvent
// then accepts the event.
void THexaColorPicker::WheelUp(QObject*, Qt::KeyboardModifiers, QPoint, bool& handled)
{
    handled = true;
    StepIntensity(true);
}

void THexaColorPicker::WheelDown(QObject*, Qt::KeyboardModifiers, QPoint, bool& handled)
{
    handled = true;
    StepIntensity(false);
}

// Fills the placeholders one after another; the format "%r/%g/%b" with red 255, green 128 and blue
// 0 gives "255/128/0".
QString THexaColorPicker::FormatCellHint(TColor color) const
{
    QString s = FHintFormat;
    s.replace(QLatin1String("%r"), QString::number(GetRValue(color)));
    s.replace(QLatin1String("%g"), QString::number(GetGValue(color)));
    s.replace(QLatin1String("%b"), QString::number(GetBValue(color)));
    s.replace(QLatin1String("%h"), ColorToHex(color));
    return s;
}

THexaColorPicker::THintReply THexaColorPicker::HintFor(QPoint cursor, bool leftButtonDown)
{
    THintReply reply;
    const TRectL& bar = FLayout.IntensityBarRect;
    // Whether a hint is due depends on the hover state of the last mouse move, while the text
    // below depends on the cursor passed in.
    if (FColorUnderCursor == clNone && !bar.Contains(FLastMousePos.x(), FLastMousePos.y())) return reply;
    if (!FShowHint) {
        reply.Answer = THintAnswer::Hide;
        return reply;
    }
    reply.Answer = THintAnswer::Show;
    if (bar.Contains(cursor.x(), cursor.y())) {
        reply.Text = QStringLiteral("Intensity: %1%").arg(Intensity());
        reply.Positioned = true;
        // Widget coordinates; ShowHintAt maps them to the screen.
        reply.Position = QPoint(bar.right, cursor.y() - 8);
        return reply;
    }
    int cell = -1;
    TColor color = 0;
    if (FLayout.GrayRowRect.Contains(cursor.x(), cursor.y())) {
        // While the left button is down the hint describes the selected cell, even when the
        // pointer is in a gap or over another cell. ~ undoes the grey code: -3 gives cell 2. A
        // selection in the other region gives -1.
        cell = leftButtonDown ? (FSelectionCode < 0 ? ~FSelectionCode : -1)
                              : FindGrayCellAt(FLayout, FGrayCells, cursor.x(), cursor.y());
        if (cell >= 0 && cell < int(FGrayCells.size())) color = FGrayCells[cell].Color;
        else cell = -1;
    } else if (FLayout.HexagonRect.Contains(cursor.x(), cursor.y())) {
        cell = leftButtonDown ? FSelectionCode - 1 : FindColorCellAt(FLayout, FColorCells, cursor.x(), cursor.y());
        if (cell >= 0 && cell < int(FColorCells.size())) color = FColorCells[cell].Color;
        else cell = -1;
    }
    if (cell >= 0) {
        reply.Text = FormatCellHint(color);
    } else if (OnHint) {
        // With no cell to describe, the owner may supply the text; if it stays empty, ShowHintAt
        // shows no hint.
        OnHint(this, -1, reply.Text);
    }
    return reply;
}

bool THexaColorPicker::ShowHintAt(QPoint cursor, QPoint globalCursor)
{
    const THintReply reply = HintFor(cursor, QGuiApplication::mouseButtons() & Qt::LeftButton);
    switch (reply.Answer) {
    // False passes the event on to QWidget's own tooltip handling.
    case THintAnswer::Default: return false;
    case THintAnswer::Hide:
        QToolTip::hideText();
        FHintShown = false;
        return true;
    case THintAnswer::Show: break;
    }
    const QPoint at = reply.Positioned ? mapToGlobal(reply.Position) : globalCursor;
    // The hint keeps the platform's CR line break; Qt's tooltip breaks only on LF.
    QString text = reply.Text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QToolTip::showText(at, text, this, QRect(), 5000);
    // Qt hides the tooltip when given empty text, so the flag must not claim that one is up.
    FHintShown = !reply.Text.isEmpty();
    // The label has to be moved after showText, which creates and places it.
    if (reply.Positioned && FHintShown) PlaceToolTipAt(at);
    return true;
}

bool THexaColorPicker::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        if (ShowHintAt(he->pos(), he->globalPos())) return true;
    }
    return QWidget::event(e);
}

void THexaColorPicker::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void THexaColorPicker::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends a double-click event in place of the second press, so it is handled as a press
    // first; otherwise the second click would not select.
    mousePressEvent(e);
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void THexaColorPicker::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // MouseMove has to come first, because HintFor reads the position and hover colour it stores.
    MouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
    // The hint follows the pointer while it is up.
    if (FHintShown && QToolTip::isVisible()) ShowHintAt(p, e->globalPosition().toPoint());
}

void THexaColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

void THexaColorPicker::keyPressEvent(QKeyEvent* e)
{
    const bool consumed = KeyDown(e->key(), e->modifiers());
    // A consumed key produces no OnKeyPress; otherwise the first character of the text is passed.
    if (!consumed && OnKeyPress && !e->text().isEmpty()) {
        QChar ch = e->text().at(0);
        OnKeyPress(this, ch);
    }
    if (consumed) e->accept();
    else e->ignore();
}

void THexaColorPicker::keyReleaseEvent(QKeyEvent* e)
{
    int k = e->key();
    if (OnKeyUp) OnKeyUp(this, k, e->modifiers());
    // Left unaccepted so that the parent widget sees the release too.
    e->ignore();
}

void THexaColorPicker::wheelEvent(QWheelEvent* e)
{
    // High-resolution wheels send parts of a notch. Three events of 50 make 150: one call with
    // 120, and 30 stays for the next event. Turning back uses up that remainder first.
    FWheelAccumulator += e->angleDelta().y();
    bool handled = false;
    while (FWheelAccumulator >= NotchDelta || FWheelAccumulator <= -NotchDelta) {
        const int delta = FWheelAccumulator > 0 ? NotchDelta : -NotchDelta;
        FWheelAccumulator -= delta;
        handled |= MouseWheel(e->modifiers(), delta, e->globalPosition().toPoint());
    }
    // Part of a notch counts as handled while someone would handle the whole one.
    if (handled || (FWheelAccumulator != 0 && (OnMouseWheel || OnMouseWheelUp || OnMouseWheelDown))) e->accept();
    else e->ignore();
}

void THexaColorPicker::contextMenuEvent(QContextMenuEvent* e)
{
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, e->pos(), handled);
    if (handled) return;
    // The menu needs screen coordinates, whereas OnContextPopup gets widget ones. popup returns at
    // once, without waiting for a choice.
    if (FPopupMenu) FPopupMenu->popup(e->globalPos());
    else QWidget::contextMenuEvent(e);
}
