#include "AppTitle.h"
#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "Endings.h"
#include "FilesFolder.h"
#include "Main.h"
#include "SingleInstance.h"
#include "XcbPlatform.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto exitCode = HandleCommandLine(argc, argv)) return *exitCode;
    QApplication app(argc, argv);
    SetDesktopIdentity();
    SetApplicationTitle("Tintoral");
    const QString filesFolder = ProgramFilesFolder();
    TSingleInstance instance(filesFolder);
    if (const auto exitCode = instance.HandOverToRunningCopy()) return *exitCode;
    TXcbPlatform platform;
    if (!platform.Connected()) {
        std::fprintf(stderr, "Tintoral: cannot reach the X server: %s\n", qPrintable(platform.LastError()));
        return 1;
    }
    SetCurrentPlatform(&platform);
    int result = 0;
    {
        TfrmMain frmMain(&platform, nullptr, filesFolder);
        QObject::connect(&instance, &TSingleInstance::ActivateRequested, &frmMain, [&frmMain] { BringToFront(&frmMain); });
        TEndings endings;
        endings.OnSignal = [&frmMain](int) { frmMain.EndUnattended(); };
        endings.OnDisplayLost = [&frmMain] { frmMain.SaveWithoutDisplay(); };
        frmMain.show();
        result = app.exec();
    }
    SetCurrentPlatform(nullptr);
    return result;
}
