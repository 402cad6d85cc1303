/*
 * Keeps one title for the whole process and, when it changes, sets it as icon text on existing
 * top-level windows named frmMain.
 */
#include "AppTitle.h"
#include <QApplication>
#include <QWidget>

namespace {
QString& Title()
{
    static QString title;
    return title;
}
}

QString ApplicationTitle() { return Title(); }

void SetApplicationTitle(const QString& title)
{
    if (title == Title()) return;
    Title() = title;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->objectName() == QLatin1String("frmMain")) w->setWindowIconText(title);
}
