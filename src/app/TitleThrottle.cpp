/*
 * Keeps the newest title in FWanted and shows it at once or from a single-shot timer, so titles
 * arriving during the wait replace each other.
 */
#include "TitleThrottle.h"
#include "AppTitle.h"
#include <QTimer>
#include <QWidget>

TTitleThrottle::TTitleThrottle(QWidget* Window)
    : QObject(Window)
    , FWindow(Window)
    , FLater(new QTimer(this))
{
    FLater->setSingleShot(true);
    connect(FLater, &QTimer::timeout, this, &TTitleThrottle::Show);
}

void TTitleThrottle::SetTitle(const QString& Title)
{
    FWanted = Title;
    if (FLater->isActive()) return;
    // Before the first showing the gap counts as over. A title 100 ms after the last one waits 150
    // ms.
    const qint64 since = FLastShown.isValid() ? FLastShown.elapsed() : MinimumGap;
    if (since >= MinimumGap)
        Show();
    else if (FWanted != FWindow->windowTitle())
        FLater->start(int(MinimumGap - since));
}

void TTitleThrottle::Show()
{
    if (FWanted == FWindow->windowTitle() && FWanted == ApplicationTitle()) return;
    FLastShown.start();
    FWindow->setWindowTitle(FWanted);
    // A minimised window's task-bar text is the program's name; it takes the colour again on restore.
    if (!FWindow->isMinimized()) SetApplicationTitle(FWanted);
}
