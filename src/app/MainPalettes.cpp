#include "Main.h"

void TfrmMain::ReadPaletteFile()
{
}

void TfrmMain::FillPaletteList()
{
}

void TfrmMain::LoadPalette()
{
}

void TfrmMain::StorePalette()
{
}

void TfrmMain::SavePaletteFile()
{
}

void TfrmMain::ShowPaletteError()
{
}

void TfrmMain::cboPalettesEnter(QObject*)
{
}

void TfrmMain::cboPalettesChange(QObject*)
{
}

void TfrmMain::cmdNewClick(QObject*)
{
}

void TfrmMain::cmdEditClick(QObject*)
{
}

void TfrmMain::cmdDeleteClick(QObject*)
{
}
