#include "Main.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tintoral");
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
