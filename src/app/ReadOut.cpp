/*
 * Paints the texts of many covered widgets in one opaque child of the window and passes input on
 * to those widgets. The Add methods make a cell for each widget, set its Cover where it has one,
 * and watch it and its parents; geometry events, and a field opening or closing, then lead to
 * Relayout, which sets the cells, the mask and the geometry. A changed text comes in through
 * CoveredChanged, which schedules a repaint of that part alone, and paintEvent redraws the cells
 * the region touches. Input takes the other way: event() offers it to Forward before QWidget sees
 * it.
 */
#include "ReadOut.h"
#include "EditBox.h"
#include "StaticText.h"
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

void TValueLabel::SetShownText(const QString& Text)
{
    // Writing the same text again costs nothing: no repaint and no change to the label.
    if (Text == FShownText) return;
    FShownText = Text;
    // Assistive technology reads the label's own text: while one listens, it stays current.
    if (!Cover || QAccessible::isActive()) setText(Text);
    // FShownText must be set by now, since PaintValue reads it back at the repaint. No area is
    // given, so the whole cell is repainted.
    if (Cover) Cover->CoveredChanged(this);
}

TReadOut::TReadOut(QWidget* Window)
    : QWidget(Window)
    , FWindow(Window)
{
    setObjectName(QStringLiteral("ReadOut"));
    // Qt clears nothing behind an opaque widget, so the cells have to fill every pixel the mask
    // lets through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Moves without a pressed button must arrive too: Forward sets the covered widget's cursor
    // from them.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Relayout shows the widget once a cell has a visible area.
    hide();
}

TReadOut::~TReadOut()
{
    // The covered widgets may live on and would report to a dead Cover. The casts go by the
    // widget's class, not by Kind, because a Label cell can hold a plain QLabel, which has no
    // Cover.
    for (TCell& cell : FCells) {
        if (!cell.Widget) continue;
        if (auto* field = qobject_cast<TEditBox*>(cell.Widget)) field->Cover = nullptr;
        else if (auto* swatch = qobject_cast<TStaticText*>(cell.Widget)) swatch->Cover = nullptr;
        else if (auto* value = qobject_cast<TValueLabel*>(cell.Widget)) value->Cover = nullptr;
    }
}

void TReadOut::Watch(QWidget* w)
{
    // A parent that moves, shrinks or hides changes what is visible of the widget, so the whole
    // chain below the window is watched. Cells often share parents; taking the filter off first
    // keeps it installed once on each.
    for (QWidget* a = w; a && a != FWindow; a = a->parentWidget()) {
        a->removeEventFilter(this);
        a->installEventFilter(this);
    }
}

void TReadOut::AddField(TEditBox* Field)
{
    FCells.push_back({Field, TKind::Field, {}, {}, nullptr, {}});
    Field->Cover = this;
    // The event filter reacts only to moves, resizes, shows and hides, so this signal is what
    // makes Relayout drop an opened field's cell and bring it back on closing.
    connect(Field, &TEditBox::OpenChanged, this, &TReadOut::Relayout);
    Watch(Field);
    Relayout();
}

void TReadOut::AddSwatch(TStaticText* Swatch)
{
    FCells.push_back({Swatch, TKind::Swatch, {}, {}, nullptr, {}});
    Swatch->Cover = this;
    Watch(Swatch);
    Relayout();
}

void TReadOut::AddLabels(const QList<QLabel*>& Labels)
{
    for (QLabel* label : Labels) {
        FCells.push_back({label, TKind::Label, {}, {}, nullptr, {}});
        if (auto* value = qobject_cast<TValueLabel*>(label)) {
            value->Cover = this;
            // Drawing uses ShownText from here on. A text given earlier with setText is not
            // carried over, while one given with SetShownText is kept.
            value->setText(QString());
        }
        Watch(label);
    }
    // One pass after the loop places all the new labels together.
    Relayout();
}

bool TReadOut::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Relayout();
        break;
    default:
        break;
    }
    // The filter only observes: the base returns false, so the watched widget still gets the
    // event.
    return QWidget::eventFilter(watched, e);
}

// Each cell is its widget's rectangle as far as its parents show it; an open field is left out.
void TReadOut::Relayout()
{
    // A call that arrives during a pass is dropped. Each way out below must clear the flag, or
    // later layouts would be ignored.
    if (FRelayouting) return;
    FRelayouting = true;
    // One entry per cell, in the order of FCells. A skipped cell keeps an empty rectangle, which
    // the painting, the hit test and CoveredChanged take as not drawn.
    std::vector<std::pair<QPoint, QRect>> placed(FCells.size());
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        QWidget* w = FCells[i].Widget;
        // Visibility is asked relative to the window, so the layout can be worked out before the
        // window itself is shown.
        if (!w || !w->isVisibleTo(FWindow)) continue;
        if (FCells[i].Kind == TKind::Field && static_cast<TEditBox*>(w)->Open()) continue;
        const QPoint origin = w->mapTo(FWindow, QPoint(0, 0));
        // The parents below cut the area but leave the origin alone. A widget at (10,40) of 100x20
        // in a parent at (0,0) of 80x200 gets the area (10,40) of 70x20, and its text is cut off
        // at the right instead of shifted.
        QRect area(origin, w->size());
        for (QWidget* a = w->parentWidget(); a && a != FWindow; a = a->parentWidget())
            area &= QRect(a->mapTo(FWindow, QPoint(0, 0)), a->size());
        placed[i] = {origin, area};
    }
    // Showing the window moves, resizes and shows every watched widget once more: where no cell
    // moved, the mask and the geometry stand.
    if (placed == FPlaced) {
        FRelayouting = false;
        return;
    }
    FPlaced = placed;
    QRegion shown;
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        FCells[i].Origin = placed[i].first;
        FCells[i].Area = placed[i].second;
        shown += placed[i].second;
    }
    // With nothing to cover, the widget hides and forgets its region, so the next cell to appear
    // sets the mask afresh.
    if (shown.isEmpty()) {
        FShown = QRegion();
        hide();
        FRelayouting = false;
        return;
    }
    const QRect bounds = shown.boundingRect();
    if (geometry() != bounds) setGeometry(bounds);
    for (TCell& cell : FCells) {
        // Until here both are in the window's coordinates. With bounds starting at (10,40), a cell
        // at (10,90) ends up at (0,50) in the read-out.
        cell.Origin -= bounds.topLeft();
        cell.Area.translate(-bounds.topLeft());
    }
    if (shown != FShown || isHidden()) {
        FShown = shown;
        // The mask leaves the gaps between cells, and the place of an open field, to the widgets
        // underneath.
        setMask(shown.translated(-bounds.topLeft()));
        update();
    }
    // isHidden is the widget's own flag; isVisible would also be false while the window is not yet
    // shown.
    if (isHidden()) show();
    FRelayouting = false;
}

// Area is in the covered widget's coordinates, and an empty one stands for the whole cell. With
// the origin at (100,50), an area at (2,3) of 10x12 updates (102,53) of 10x12, cut to what is
// visible.
void TReadOut::CoveredChanged(QWidget* Covered, const QRect& Area)
{
    for (const TCell& cell : FCells)
        if (cell.Widget == Covered && !cell.Area.isEmpty())
            update(Area.isEmpty() ? cell.Area : Area.translated(cell.Origin) & cell.Area);
}

// Labels are never a target, so input over them is not forwarded and takes QWidget's usual way.
QWidget* TReadOut::CoveredAt(QPoint At) const
{
    // The last cell lies on top, as the last of overlapping labels did.
    for (auto it = FCells.rbegin(); it != FCells.rend(); ++it)
        if (it->Area.contains(At) && it->Kind != TKind::Label) return it->Widget;
    return nullptr;
}

const TGlyphCache* TReadOut::GlyphsFor(TCell& cell, const QFont& font)
{
    // The usual case compares only the font and spares building its key. Otherwise cells with
    // equal font keys share one cache.
    if (cell.Glyphs && cell.GlyphFont == font) return cell.Glyphs;
    cell.GlyphFont = font;
    const QString key = font.key();
    for (const auto& [k, cache] : FGlyphs)
        if (k == key) return cell.Glyphs = cache.get();
    // The caches are held by pointer, so the addresses kept in the cells stay valid when the
    // vector grows.
    FGlyphs.emplace_back(key, std::make_unique<TGlyphCache>(font));
    return cell.Glyphs = FGlyphs.back().second.get();
}

// The labels as they draw themselves over the window's face, in the order they lie, all but the
// values, whose texts change.
const QPixmap& TReadOut::LabelFace()
{
    QRect area;
    for (const TCell& cell : FCells)
        if (cell.Kind == TKind::Label) area |= cell.Area;
    const qreal ratio = devicePixelRatioF();
    // The picture is reused until the labels' joint area or the pixel ratio changes; the label
    // texts are not compared.
    if (!FLabelFace.isNull() && area == FLabelArea && FLabelFace.devicePixelRatio() == ratio) return FLabelFace;
    FLabelArea = area;
    // The pixmap is sized in device pixels: an area of 200x30 at a ratio of 1.5 takes 300x45.
    FLabelFace = QPixmap(area.size() * ratio);
    FLabelFace.setDevicePixelRatio(ratio);
    FLabelFace.fill(FWindow->palette().color(QPalette::Window));
    QPainter p(&FLabelFace);
    p.translate(-area.topLeft());
    for (const TCell& cell : FCells) {
        auto* label = qobject_cast<QLabel*>(cell.Widget.data());
        if (cell.Kind != TKind::Label || !label || cell.Area.isEmpty() || qobject_cast<TValueLabel*>(label)) continue;
        p.save();
        p.setClipRect(cell.Area);
        p.translate(cell.Origin);
        const QRect cr = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        p.setPen(label->palette().color(label->foregroundRole()));
        p.setFont(label->font());
        // visualAlignment has already resolved the layout direction; forcing left to right keeps
        // drawText from mirroring the alignment a second time.
        p.drawText(cr, int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())) | Qt::TextForceLeftToRight,
                   label->text());
        p.restore();
    }
    return FLabelFace;
}

// A value label's text as the label would draw it in its contents rectangle.
void TReadOut::PaintValue(QPainter& p, TCell& cell)
{
    auto* value = static_cast<TValueLabel*>(cell.Widget.data());
    const QString text = value->ShownText();
    const QRect cr = value->contentsRect().adjusted(value->margin(), value->margin(), -value->margin(), -value->margin());
    const Qt::Alignment align = QStyle::visualAlignment(value->layoutDirection(), value->alignment());
    p.setPen(value->palette().color(value->foregroundRole()));
    QGlyphRun run;
    qreal width = 0;
    // The glyph run is placed from the top edge plus the ascent, which suits only top-aligned
    // text. Other alignments, and texts Layout turns down, go to drawText below.
    const TGlyphCache* glyphs = (align & Qt::AlignTop) ? GlyphsFor(cell, value->font()) : nullptr;
    if (glyphs && glyphs->Layout(text, run, width)) {
        // In a rectangle at x 4 of width 60, a text 25.5 wide starts at 4 on the left, 38.5 on the
        // right and 21.25 when centred.
        qreal x = cr.x();
        if (align & Qt::AlignRight) x = cr.x() + cr.width() - width;
        else if (align & Qt::AlignHCenter) x = cr.x() + (cr.width() - width) / 2;
        p.drawGlyphRun(QPointF(x, cr.y() + glyphs->Ascent()), run);
        return;
    }
    p.setFont(value->font());
    p.drawText(cr, int(align) | Qt::TextForceLeftToRight, text);
}

void TReadOut::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRegion& region = e->region();
    // The labels' ground and fixed texts first; the values go over them as transparent labels do.
    if (region.intersects(FLabelArea) || FLabelFace.isNull()) {
        // This call may set a new FLabelArea, so it has to come before the loop that uses it. The
        // source rectangle counts device pixels: a label (20,10) into the area is copied from
        // (40,20) at a ratio of 2.
        const QPixmap& face = LabelFace();
        for (const TCell& cell : FCells)
            if (cell.Kind == TKind::Label && region.intersects(cell.Area))
                p.drawPixmap(cell.Area.topLeft(), face, QRectF(cell.Area.translated(-FLabelArea.topLeft()).topLeft() * face.devicePixelRatio(),
                                                               QSizeF(cell.Area.size()) * face.devicePixelRatio()));
    }
    for (TCell& cell : FCells) {
        if (!cell.Widget || cell.Area.isEmpty() || !region.intersects(cell.Area)) continue;
        // Fixed labels are already in the picture drawn above.
        if (cell.Kind == TKind::Label && !qobject_cast<TValueLabel*>(cell.Widget.data())) continue;
        if (cell.Kind == TKind::Field) {
            PaintField(p, cell, region);
            continue;
        }
        p.save();
        p.setClipRect(cell.Area);
        p.translate(cell.Origin);
        if (cell.Kind == TKind::Swatch) {
            // Only a repaint that reaches into the frame draws it again.
            auto* swatch = static_cast<TStaticText*>(cell.Widget.data());
            swatch->PaintShown(p, !((region & cell.Area) - swatch->contentsRect().translated(cell.Origin)).isEmpty());
        } else {
            PaintValue(p, cell);
        }
        p.restore();
    }
}

// Only a repaint that reaches into the frame draws it again. Without the frame the field draws
// inside its text area alone, so a field its parents show whole needs no clip of its own.
void TReadOut::PaintField(QPainter& p, TCell& cell, const QRegion& region)
{
    auto* field = static_cast<TEditBox*>(cell.Widget.data());
    const QRect text = field->TextArea().translated(cell.Origin);
    // True as soon as some of the repaint inside this cell falls outside the text area. A changed
    // text that updates only the text area therefore leaves the frame alone.
    const bool frame = !(region & cell.Area).subtracted(text).isEmpty();
    if (!frame && cell.Area == QRect(cell.Origin, field->size())) {
        // This frequent path undoes its own translation and clip instead of saving and restoring
        // the whole painter state.
        p.translate(cell.Origin);
        field->PaintShown(p, GlyphsFor(cell, field->font()), false);
        p.translate(-cell.Origin);
        p.setClipping(false);  // the field's clip to its text area
        return;
    }
    p.save();
    p.setClipRect(cell.Area);
    p.translate(cell.Origin);
    field->PaintShown(p, GlyphsFor(cell, field->font()), frame);
    p.restore();
}

// A point of the read-out in the coordinates of a covered widget, which is no child of it.
QPoint TReadOut::Into(const QWidget* Covered, QPoint At) const
{
    // The window is the common ancestor, and mapFrom needs an ancestor, so the point goes up to it
    // and down again.
    return Covered->mapFrom(FWindow, mapTo(FWindow, At));
}

// The covered widgets get what reaches the read-out over them, in their own coordinates.
bool TReadOut::Forward(QEvent* e)
{
    // Returning true ends the handling in event(); false leaves the event to QWidget.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint at = me->position().toPoint();
        // While a button is down its widget keeps the mouse, even outside its cell, so a drag that
        // began in a field stays with it.
        QWidget* target = FPressed ? FPressed : CoveredAt(at);
        // A move without a press only sets the cursor and is not sent on.
        if (e->type() == QEvent::MouseMove && !FPressed) {
            setCursor(target ? target->cursor() : QCursor());
            return true;
        }
        if (!target) return false;
        if (e->type() != QEvent::MouseButtonRelease) {
            FPressed = target;
            // A press gives a field the keyboard, as it would have given it to the line edit.
            if (e->type() == QEvent::MouseButtonPress && (target->focusPolicy() & Qt::ClickFocus))
                target->setFocus(Qt::MouseFocusReason);
        }
        // Only the local position is converted; the scene and global positions hold for either
        // widget.
        QMouseEvent copy(me->type(), QPointF(Into(target, at)), me->scenePosition(), me->globalPosition(),
                         me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
        copy.setTimestamp(me->timestamp());
        QApplication::sendEvent(target, &copy);
        // With two buttons down, releasing one leaves the other in buttons(), and the widget keeps
        // the mouse until the last is up.
        if (e->type() == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton) FPressed = nullptr;
        e->setAccepted(copy.isAccepted());
        return true;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        QWidget* target = CoveredAt(we->position().toPoint());
        if (!target) return false;
        QWheelEvent copy(QPointF(Into(target, we->position().toPoint())), we->globalPosition(), we->pixelDelta(),
                         we->angleDelta(), we->buttons(), we->modifiers(), we->phase(), we->inverted(), we->source(),
                         we->pointingDevice());
        QApplication::sendEvent(target, &copy);
        e->setAccepted(copy.isAccepted());
        return true;
    }
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        QWidget* target = CoveredAt(ce->pos());
        if (!target) return false;
        QContextMenuEvent copy(ce->reason(), Into(target, ce->pos()), ce->globalPos(), ce->modifiers());
        QApplication::sendEvent(target, &copy);
        return true;
    }
    case QEvent::ToolTip:
    case QEvent::WhatsThis: {
        auto* he = static_cast<QHelpEvent*>(e);
        QWidget* target = CoveredAt(he->pos());
        if (!target) return false;
        QHelpEvent copy(e->type(), Into(target, he->pos()), he->globalPos());
        QApplication::sendEvent(target, &copy);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Text dropped over a field goes into it by the field's rules, as a drop on the line edit would.
        auto* de = static_cast<QDropEvent*>(e);
        auto* field = qobject_cast<TEditBox*>(CoveredAt(de->position().toPoint()));
        // A refused drag still returns true, so it ends here and does not reach QWidget.
        if (!field || field->isReadOnly() || !de->mimeData()->hasText()) {
            e->ignore();
            return true;
        }
        // Entering and moving only accept the drag, which lets the drop follow; the text goes in
        // at the drop alone.
        if (e->type() == QEvent::Drop) field->DropText(Into(field, de->position().toPoint()), de->mimeData()->text());
        de->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

bool TReadOut::event(QEvent* e)
{
    if (Forward(e)) return true;
    return QWidget::event(e);
}
