/*
 * Loads the window placement, the closed state of five panels and the view options from an ini
 * file on construction, and writes them back on Save. StoredPlacement and StorePlacement pass the
 * placement and panels in and out as one value and touch only the fields, so nothing reaches the
 * disk before Save. FWritable is settled by the first reading and decides whether Save may write.
 */
#include "TintoralOptions.h"

#include "OwnedFile.h"

namespace {
const QByteArray PanelSection(int panel)
{
    return "Panel" + QByteArray::number(panel);
}
}  // namespace

TTintoralOptions::TTintoralOptions(const QString& FileName) : FileName(FileName)
{
    const TFileRead file = ReadOwnedFile(FileName, MaxFileSize);
    if (file.State == TFileState::Read) {
        Ini = TIniImage(file.Bytes);
        FWritable = Ini.Readable();
    } else {
        // A missing file may be created later. One that exists but could not be read is never
        // written over, and the values below come from the defaults.
        FWritable = file.State == TFileState::Missing;
    }
    const TWindowPlacement defaults;
    X = Ini.ReadInteger("Options", "X", defaults.X);
    Y = Ini.ReadInteger("Options", "Y", defaults.Y);
    Width = Ini.ReadInteger("Options", "Width", defaults.Width);
    Height = Ini.ReadInteger("Options", "Height", defaults.Height);
    for (int p = 1; p <= 5; ++p)
        *PanelField(p) = Ini.ReadBool(PanelSection(p), "Closed", false);
    View = TViewOptions::Read(Ini);
}

bool TTintoralOptions::Save()
{
    FSaveError.clear();
    // Returns without an error text, unlike the size refusal below.
    if (!FWritable)
        return false;
    Ini.WriteInteger("Options", "X", X);
    Ini.WriteInteger("Options", "Y", Y);
    Ini.WriteInteger("Options", "Width", Width);
    Ini.WriteInteger("Options", "Height", Height);
    View.Write(Ini);
    for (int p = 1; p <= 5; ++p)
        Ini.WriteBool(PanelSection(p), "Closed", *PanelField(p));
    const QByteArray bytes = Ini.ToBytes();
    // A file the next start would refuse to read is not written: the one there stays.
    if (bytes.size() > MaxFileSize) {
        FSaveError = QStringLiteral("The settings would grow larger than %1 KiB.").arg(MaxFileSize / 1024);
        return false;
    }
    const TFileWrite w = WriteOwnedFile(FileName, bytes);
    FSaveError = w.Error;
    return w.Written;
}

TWindowPlacement TTintoralOptions::StoredPlacement() const
{
    TWindowPlacement p;
    p.X = X;
    p.Y = Y;
    p.Width = Width;
    p.Height = Height;
    // Panels are numbered from 1, the array from 0.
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

// Null for a number outside 1 to 5; PanelClosed then answers false and SetPanelClosed does
// nothing.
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
    // The cast only lets the const method share the switch; the field is just read.
    const bool* f = const_cast<TTintoralOptions*>(this)->PanelField(Panel);
    return f && *f;
}

void TTintoralOptions::SetPanelClosed(int Panel, bool Closed)
{
    if (bool* f = PanelField(Panel))
        *f = Closed;
}
