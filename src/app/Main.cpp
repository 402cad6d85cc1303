/*
 * Runs the window's life from construction to close, folds its panels and converts between outer
 * and client size. Sizes are kept as outer ones, but the frame is unknown until the window is
 * framed, so a requested size waits in PendingOuterSize and the resize, move and show events
 * settle it through ApplyFrameExtents. A filter on the whole application previews keys and catches
 * tooltips and focus changes, while minimise and restore stop and start the sampling timer.
 */
#include "Main.h"
#include "AppTitle.h"
#include "Magnifier.h"
#include "ScaleFollower.h"
#include "TickPace.h"
#include "WindowFit.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>

namespace {
// Edit boxes and the drop-down list own all four arrows, also those Qt lets through to the window.
bool FocusUsesArrows()
{
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QComboBox*>(focus);
}
}

TfrmMain::TfrmMain(TScreenPlatform* platform, QWidget* parent, const QString& FilesFolder)
    : QWidget(parent)
    , Platform(platform)
    , FFilesFolder(FilesFolder)
{
    // The order matters: the event filter and FormCreate both use the components, and the timer
    // starts only after the settings and palettes have been read.
    CreateComponents();
    qApp->installEventFilter(this);
    FormCreate(this);
    timTintoral->start();
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    timTintoral->stop();
}

void TfrmMain::FormCreate(QObject*)
{
    for (TToggleImage* t : ToggleImages()) t->SetImageIndex(1);
    CurrentChip = txtToken;
    // Qt paints every widget double-buffered, so the panels need nothing more for flicker-free drawing.
    MinWindowWidth = OuterBounds().width();
    setMinimumWidth(qMax(0, MinWindowWidth - FrameExtra().width()));
    txtHiLite->SetColor(pntMagnify->HiLiteColor());
    txtGrid->SetColor(pntMagnify->GridColor());
    OnApplicationMinimize = [this](QObject* s) { ApplicationMinimize(s); };
    OnApplicationRestore = [this](QObject* s) { ApplicationRestore(s); };
    LoadSettings();
    ReadPaletteFile();
    FillPaletteList();
    trkZoomChange(trkZoom);
}

void TfrmMain::FormClose(QObject*)
{
    const QStringList failures = SaveForShutDown();
    // Told once both files were tried, so a message nobody answers holds up no save.
    if (!failures.isEmpty()) Message(failures.join("\n\n"), Unattended ? 10000 : 0);
}

void TfrmMain::FormCanResize(QObject*, int& NewWidth, int&, bool&)
{
    if (NewWidth < MinWindowWidth) NewWidth = MinWindowWidth;
}

std::array<TToggleImage*, 5> TfrmMain::ToggleImages() const
{
    // ClosedPanels lists the panels in this same order, and CollapsePanels pairs the two by index,
    // so a change here must be made there too.
    return {imgTogglePalettes, imgToggleChips, imgToggleColor, imgToggleMixer, imgToggleMagnify};
}

TGroupPanel* TfrmMain::PanelOf(TToggleImage* Image) const
{
    return Image ? qobject_cast<TGroupPanel*>(Image->parentWidget()) : nullptr;
}

void TfrmMain::imgTogglerClick(QObject* Sender)
{
    TogglePanel(qobject_cast<TToggleImage*>(Sender), true);
}

void TfrmMain::TogglePanel(TToggleImage* Image, bool AdjustWindow)
{
    TGroupPanel* Box = PanelOf(Image);
    if (!Box) return;
    // The image's Tag is 1 while its panel is collapsed, and the panel's own Tag then holds the
    // height to open to. A collapsed panel is 11 high, so one that was 86 high takes 75 off the
    // window when it closes and gives 75 back when it opens.
    if (Image->Tag == 1) {
        Image->Tag = 0;
        Box->resize(Box->width(), Box->Tag);
        Image->SetImageIndex(1);
        if (AdjustWindow) SetOuterHeight(OuterBounds().height() + Box->Tag - 11);
        if (Box == grpMagnify) MagnifyCollapsedUnframed = false;
    } else {
        Image->Tag = 1;
        // A panel that is already 11 high has no open height to remember, so 86 is stored in its
        // place.
        Box->Tag = Box->height() == 11 ? 86 : Box->height();
        if (Box == grpMagnify) MagnifyCollapsedUnframed = PendingOuterSize.isValid();
        Box->resize(Box->width(), 11);
        Image->SetImageIndex(0);
        if (AdjustWindow) SetOuterHeight(OuterBounds().height() - Box->Tag + 11);
    }
    LayoutPanels();
}

std::array<bool, 5> TfrmMain::ClosedPanels() const
{
    return {grpPalettes->height() == 11, grpChips->height() == 11, grpColor->height() == 11,
            grpMixer->height() == 11, grpMagnify->height() == 11};
}

void TfrmMain::CollapsePanels(const std::array<bool, 5>& closed)
{
    const auto images = ToggleImages();
    // TogglePanel flips the state, so a panel that is already collapsed would be opened by this
    // call. The window keeps its height, as AdjustWindow is false.
    for (int i = 0; i < 5; ++i)
        if (closed[i]) TogglePanel(images[i], false);
}

void TfrmMain::ApplicationMinimize(QObject*)
{
    timTintoral->stop();
    SetApplicationTitle("Tintoral");
}

void TfrmMain::ApplicationRestore(QObject*)
{
    timTintoral->start();
}

QUrl TfrmMain::LinkUrl()
{
    return QUrl("https://tintoral.example.org/link.asp?app=Tintoral&ver=4&minorver=1");
}

void TfrmMain::statusBarClick(QObject*)
{
    QDesktopServices::openUrl(LinkUrl());
}

QSize TfrmMain::FrameExtra() const
{
    // Without a native window there is no frame to measure. A null size therefore stands for a
    // frame not known yet, and SetOuterBounds and ApplyFrameExtents both rely on that.
    if (!isWindow() || !testAttribute(Qt::WA_WState_Created)) return {0, 0};
    return frameGeometry().size() - size();
}

QRect TfrmMain::OuterBounds() const
{
    const QRect frame = frameGeometry();
    // While a requested size is pending, the frame geometry still lacks the frame, so the
    // requested size is reported instead.
    return QRect(frame.topLeft(), PendingOuterSize.isValid() ? PendingOuterSize : frame.size());
}

void TfrmMain::SetOuterBounds(int left, int top, int width, int height)
{
    bool allow = true;
    // Raises the width to MinWindowWidth through its reference parameter; the height passes
    // unchanged.
    FormCanResize(this, width, height, allow);
    if (!allow) return;
    // Beyond these the window's geometry overflows; X11 itself keeps positions in 16 bits.
    left = qBound(-MaxPosition, left, MaxPosition);
    top = qBound(-MaxPosition, top, MaxPosition);
    width = qMin(width, MaxExtent);
    height = qMin(height, MaxExtent);
    const QSize extra = FrameExtra();
    move(left, top);
    // With the frame unknown, extra is null and the client gets the full outer size for now. A
    // request for 300 x 400 is corrected to 290 x 370 once a frame of 10 x 30 is known.
    resize(width - extra.width(), qMax(CollapsedClientHeight, height - extra.height()));
    // The frame's size is known only once the window manager has framed the window.
    PendingOuterSize = extra.isNull() ? QSize(width, height) : QSize();
    LayoutPanels();
}

void TfrmMain::SetOuterHeight(int height)
{
    const QRect outer = OuterBounds();
    SetOuterBounds(outer.left(), outer.top(), outer.width(), height);
}

void TfrmMain::ApplyFrameExtents()
{
    const QSize extra = FrameExtra();
    if (extra == KnownFrameExtra) return;
    // Stored before the calls below, because resizing can come back here through resizeEvent; the
    // nested call then finds the same extents and returns.
    KnownFrameExtra = extra;
    setMinimumWidth(qMax(0, MinWindowWidth - extra.width()));
    if (PendingOuterSize.isValid() && !extra.isNull()) {
        const QSize outer = PendingOuterSize;
        // Cleared before the resize, so that a layout it sets off no longer sees a pending size.
        PendingOuterSize = QSize();
        resize(outer.width() - extra.width(), qMax(CollapsedClientHeight, outer.height() - extra.height()));
        if (MagnifyCollapsedUnframed) {
            // Measured before framing, the fill panel also held the frame's height: measure it again.
            MagnifyCollapsedUnframed = false;
            LayoutPanels();
            grpMagnify->Tag = grpMagnify->height() == 11 ? 86 : grpMagnify->height();
        }
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Key preview: the window sees each key once, at the control that has the focus.
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees the events of every object in the application, so keys for dialogs and
        // other windows are passed over here.
        if (!w || w->window() != this) break;
        QWidget* focus = QApplication::focusWidget();
        // A key that a control ignores is offered to its parents in turn, and each offer comes
        // through this filter. Only the one at the focus widget counts, or at the window itself
        // when none of its controls has the focus.
        if (watched != ((focus && focus->window() == this) ? focus : this)) break;
        auto* ke = static_cast<QKeyEvent*>(event);
        int key = ke->key();
        FormKeyDown(this, key, ke->modifiers());
        // FormKeyDown takes the key by reference; a key set to 0 there counts as used and never
        // reaches the control.
        return key == 0;
    }
    case QEvent::ToolTip:
        if (ShowSwatchHint(watched, static_cast<QHelpEvent*>(event))) return true;
        break;
    case QEvent::FocusIn: {
        // Focus coming back from the list's popup, a dialog or another window is no entering.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == cboPalettes && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cboPalettesEnter(cboPalettes);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Reached only by keys that the focused control left unaccepted. An arrow that CMDialogKey
    // does not use goes on to the default handling.
    if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        && !FocusUsesArrows() && CMDialogKey(key, event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyFrameExtents();
    LayoutPanels();
}

void TfrmMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    ApplyFrameExtents();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    KeepLogicalSizeAcrossScales(this);
    ApplyFrameExtents();
}

void TfrmMain::changeEvent(QEvent* event)
{
    // The hint label tells whether the window has the keyboard.
    if (event->type() == QEvent::ActivationChange && Pace) Pace->Wake();
    if (event->type() == QEvent::WindowStateChange) {
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // Old and new states are compared because this event also reports other changes, such as
        // maximising, which must not stop or start the timer.
        const bool wasMinimized = old & Qt::WindowMinimized;
        const bool minimized = windowState() & Qt::WindowMinimized;
        if (minimized && !wasMinimized && OnApplicationMinimize) OnApplicationMinimize(this);
        else if (!minimized && wasMinimized && OnApplicationRestore) OnApplicationRestore(this);
    }
    QWidget::changeEvent(event);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A second close event skips the saving, so the files are written and failures told once.
    if (!Closed) {
        Closed = true;
        timTintoral->stop();
        FormClose(this);
    }
    event->accept();
}
