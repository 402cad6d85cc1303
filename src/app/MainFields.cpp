#include "Main.h"

void TfrmMain::txtRGBKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::txtDecRGBKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::txtDecPartialKeyUp(QObject*, int&, Qt::KeyboardModifiers)
{
}

void TfrmMain::cmdCopyClick(QObject*)
{
}

void TfrmMain::cmdCopyDecClick(QObject*)
{
}

void TfrmMain::cmdSnapClick(QObject*)
{
}

int TfrmMain::SnapToWebSafe(int v)
{
    return v;
}
