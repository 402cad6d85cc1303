/*
 * Starts the program in stages, each able to end it early: command line, hand-over to a running
 * copy, then the screen platform. Only after these is the main window built and the event loop
 * run.
 */
#include "AppTitle.h"
#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "Endings.h"
#include "FilesFolder.h"
#include "FontWarmUp.h"
#include "Main.h"
#include "ProgramIcon.h"
#include "ScreenPlatformChoice.h"
#include "SingleInstance.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto exitCode = HandleCommandLine(argc, argv)) return *exitCode;
    TFontWarmUp fonts;
    PrepareWindowSystem();
    QApplication app(argc, argv);
    const TFontWarmUp::TFill fontsFilled = fonts.ApplicationReady();
    TProgramIconRead icon;
    SetDesktopIdentity();
    SetApplicationTitle("Tintoral");
    const QString filesFolder = ProgramFilesFolder();
    TSingleInstance instance(filesFolder);
    if (const auto exitCode = instance.HandOverToRunningCopy()) return *exitCode;
    TScreenPlatformChoice platform;
    if (!platform.get()) {
        std::fprintf(stderr, "Tintoral: %s\n", qPrintable(platform.Error()));
        return 1;
    }
    SetCurrentPlatform(platform.get());
    QApplication::setWindowIcon(icon.Take());
    // The window is built only after this wait for the font work begun before the application
    // object.
    fonts.Wait();
    int result = 0;
    {
        // The block destroys the endings first, whose handlers refer to the window, then the
        // window, and only then is the current platform cleared.
        TfrmMain frmMain(platform.get(), nullptr, filesFolder);
        QObject::connect(&instance, &TSingleInstance::ActivateRequested, &frmMain, [&frmMain] { BringToFront(&frmMain); });
        TEndings endings;
        endings.OnSignal = [&frmMain](int) { frmMain.EndUnattended(); };
        endings.OnDisplayLost = [&frmMain] { frmMain.SaveWithoutDisplay(); };
        platform.Start(frmMain);
        frmMain.show();
        result = app.exec();
    }
    SetCurrentPlatform(nullptr);
    return result;
}
