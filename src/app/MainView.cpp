/*
 * Connects the magnifier's wheel and context menu, and carries the view settings to and from a
 * TViewOptions. Wheel turns pass through TWheelNotches to ZoomBy, which moves the zoom slider
 * instead of the magnifier, so slider, label and magnification stay in step. ViewOptions collects
 * the state for saving and ApplyViewOptions puts it back.
 */
#include "Magnifier.h"
#include "Main.h"
#include "ViewOptions.h"
#include <QCheckBox>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;

// Turns wheel turns over a control into whole notches: a high-resolution wheel sends many small
// deltas, and only each full notch is one step.
class TWheelNotches : public QObject {
public:
    // The parent owns the filter and deletes it with itself.
    TWheelNotches(QObject* parent, std::function<void(int Notches)> onNotches)
        : QObject(parent), OnNotches(std::move(onNotches))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        const QPoint a = static_cast<QWheelEvent*>(event)->angleDelta();
        // A purely sideways turn counts too; when both axes move, the vertical one wins.
        Accumulated += a.y() != 0 ? a.y() : a.x();
        // The remainder is carried over: three deltas of 50 add up to 150, which gives one notch
        // and leaves 30. Division truncates toward zero, so -150 gives -1 and leaves -30.
        const int notches = Accumulated / WheelNotch;
        Accumulated -= notches * WheelNotch;
        if (notches != 0) OnNotches(notches);
        // The event is swallowed even before a notch is full, so no other widget scrolls on it.
        return true;
    }

private:
    std::function<void(int)> OnNotches;
    int Accumulated = 0;
};
}  // namespace

void TfrmMain::ConnectView()
{
    pntMagnify->installEventFilter(new TWheelNotches(pntMagnify, [this](int notches) { ZoomBy(notches); }));
    pntMagnify->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pntMagnify, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        auto* menu = new QMenu(pntMagnify);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* smooth = menu->addAction(QStringLiteral("Smoothing"));
        smooth->setObjectName(QStringLiteral("actSmooth"));
        smooth->setCheckable(true);
        // Set before the connection below, so opening the menu does not count as a toggle.
        smooth->setChecked(pntMagnify->Smooth());
        connect(smooth, &QAction::toggled, this, [this](bool on) {
            pntMagnify->SetSmooth(on);
            FocusFirstChip();
        });
        menu->popup(pntMagnify->mapToGlobal(at));
    });
}

void TfrmMain::ZoomBy(int Steps)
{
    // The slider rests on odd positions, one below the magnification; its handler does the rest.
    trkZoom->setValue(trkZoom->value() + 2 * Steps);
}

TViewOptions TfrmMain::ViewOptions() const
{
    TViewOptions v;
    v.Zoom = pntMagnify->Magnification();
    v.PointSize = pntMagnify->PointSize();
    v.Grid = pntMagnify->Grid();
    v.HiLite = pntMagnify->HiLite();
    v.HiLiteColor = pntMagnify->HiLiteColor();
    v.GridColor = pntMagnify->GridColor();
    v.Hash = cmdHash->isChecked();
    // The page is kept by its tab text, so it is still found if the tabs change order.
    v.MixerPage = pagesMixer->tabText(pagesMixer->currentIndex());
    v.Smooth = pntMagnify->Smooth();
    v.CopyFormat = CopyFormat();
    return v;
}

// Through the controls, so their labels, swatches and handlers follow as after the user's own change.
void TfrmMain::ApplyViewOptions(const TViewOptions& Options)
{
    // Reverses trkZoomChange: a zoom of 8 puts the slider at 7, which yields 8 again.
    trkZoom->setValue(Options.Zoom - 1);
    // Integer division undoes 2 * value + 1: a point size of 5 gives 2, and 2 gives 5.
    trkPoint->setValue(Options.PointSize / 2);
    chkGrid->setChecked(Options.Grid);
    chkHiLite->setChecked(Options.HiLite);
    // The two colours are otherwise chosen in a dialog, so they are set directly and their
    // swatches updated here.
    pntMagnify->SetHiLiteColor(Options.HiLiteColor);
    txtHiLite->SetColor(pntMagnify->HiLiteColor());
    pntMagnify->SetGridColor(Options.GridColor);
    txtGrid->SetColor(pntMagnify->GridColor());
    cmdHash->setChecked(Options.Hash);
    pntMagnify->SetSmooth(Options.Smooth);
    // A name that matches no tab leaves the current page showing.
    for (int i = 0; i < pagesMixer->count(); ++i)
        if (pagesMixer->tabText(i) == Options.MixerPage) pagesMixer->setCurrentIndex(i);
    SetCopyFormat(Options.CopyFormat);
}
