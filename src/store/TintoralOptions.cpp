#include "TintoralOptions.h"

#include <algorithm>

namespace {
const QByteArray PanelSection(int panel)
{
    return "Panel" + QByteArray::number(panel);
}
}  // namespace

TTintoralOptions::TTintoralOptions(const QString& FileName) : FileName(FileName)
{
    Ini.LoadFromFile(FileName);
    X = Ini.ReadInteger("Options", "X", 200);
    Y = Ini.ReadInteger("Options", "Y", 150);
    Width = Ini.ReadInteger("Options", "Width", 284);
    Height = Ini.ReadInteger("Options", "Height", 463);
    for (int p = 1; p <= 5; ++p)
        *PanelField(p) = Ini.ReadBool(PanelSection(p), "Closed", false);
}

bool TTintoralOptions::Save()
{
    Ini.WriteInteger("Options", "X", X);
    Ini.WriteInteger("Options", "Y", Y);
    Ini.WriteInteger("Options", "Width", Width);
    Ini.WriteInteger("Options", "Height", Height);
    for (int p = 1; p <= 5; ++p)
        Ini.WriteBool(PanelSection(p), "Closed", *PanelField(p));
    return Ini.SaveToFile(FileName);
}

TWindowPlacement TTintoralOptions::RestoredPlacement() const
{
    TWindowPlacement p;
    p.X = X;
    p.Y = Y;
    p.Width = std::clamp(Width, 1, MaxRestoredExtent);
    p.Height = std::clamp(Height, 1, MaxRestoredExtent);
    for (int i = 1; i <= 5; ++i)
        p.PanelClosed[i - 1] = PanelClosed(i);
    return p;
}

void TTintoralOptions::StorePlacement(const TWindowPlacement& Placement)
{
    X = Placement.X;
    Y = Placement.Y;
    Width = Placement.Width;
    Height = Placement.Height;
    for (int i = 1; i <= 5; ++i)
        SetPanelClosed(i, Placement.PanelClosed[i - 1]);
}

bool* TTintoralOptions::PanelField(int Panel)
{
    switch (Panel) {
    case 1: return &Panel1Closed;
    case 2: return &Panel2Closed;
    case 3: return &Panel3Closed;
    case 4: return &Panel4Closed;
    case 5: return &Panel5Closed;
    default: return nullptr;
    }
}

bool TTintoralOptions::PanelClosed(int Panel) const
{
    const bool* f = const_cast<TTintoralOptions*>(this)->PanelField(Panel);
    return f && *f;
}

void TTintoralOptions::SetPanelClosed(int Panel, bool Closed)
{
    if (bool* f = PanelField(Panel))
        *f = Closed;
}
