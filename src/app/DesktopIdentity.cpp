#include "DesktopIdentity.h"
#include "CommandLine.h"
#include <QApplication>
#include <QWidget>

void SetDesktopIdentity()
{
    // Qt's X11 layer takes WM_CLASS from the executable's name ("tintoral") and the application
    // name ("Tintoral"). No display name: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("Tintoral"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("tintoral"));
}

void BringToFront(QWidget* Window)
{
    Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
    Window->show();
    Window->raise();
    Window->activateWindow();
}
