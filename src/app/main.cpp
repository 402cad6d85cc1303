#include "AppTitle.h"
#include "Endings.h"
#include "Main.h"
#include "XcbPlatform.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetApplicationTitle("Tintoral");
    TXcbPlatform platform;
    if (!platform.Connected()) {
        std::fprintf(stderr, "Tintoral: cannot reach the X server: %s\n", qPrintable(platform.LastError()));
        return 1;
    }
    SetCurrentPlatform(&platform);
    int result = 0;
    {
        TfrmMain frmMain(&platform, nullptr, QCoreApplication::applicationDirPath());
        TEndings endings;
        endings.OnSignal = [&frmMain](int) { frmMain.EndUnattended(); };
        endings.OnDisplayLost = [&frmMain] { frmMain.SaveWithoutDisplay(); };
        frmMain.show();
        result = app.exec();
    }
    SetCurrentPlatform(nullptr);
    return result;
}
