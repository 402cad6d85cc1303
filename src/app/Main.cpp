#include "Main.h"

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Tintoral");
    resize(290, 400);
}
