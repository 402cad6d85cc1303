#include "AppTitle.h"
#include "Main.h"
#include "ScreenPlatformChoice.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    PrepareWindowSystem();
    QApplication app(argc, argv);
    SetApplicationTitle("Tintoral");
    TScreenPlatformChoice platform;
    if (!platform.get()) {
        std::fprintf(stderr, "Tintoral: %s\n", qPrintable(platform.Error()));
        return 1;
    }
    SetCurrentPlatform(platform.get());
    int result = 0;
    {
        TfrmMain frmMain(platform.get(), nullptr, QCoreApplication::applicationDirPath());
        platform.Start(frmMain);
        frmMain.show();
        result = app.exec();
    }
    SetCurrentPlatform(nullptr);
    return result;
}
