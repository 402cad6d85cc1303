/*
 * Moves the view options between a TViewOptions value and the Options section of an INI image.
 * Read passes numbers and names through the helpers here, so a hand-edited file still yields
 * values the controls can show. Write stores the fields as they are, masking only the colours, and
 * so relies on Read to correct them next time.
 */
#include "ViewOptions.h"

#include "ColorFormats.h"

#include <QtGlobal>

namespace {

const QByteArray Section = QByteArrayLiteral("Options");

int HeldZoom(int value)
{
    // As the zoom slider's handler makes them: positions 1..36 give 2, 4, ... 36.
    const int p = qBound(1, value, 36);
    // Odd positions go up to the next even one: 7 gives 2 * (8 / 2) = 8, while 36 gives 2 * (37 /
    // 2) = 36.
    return 2 * ((p + 1) / 2);
}

int HeldPointSize(int value)
{
    // Setting the lowest bit lifts 2 to 3 and 4 to 5; odd sizes stay, so the bound of 5 still
    // holds.
    return qBound(1, value, 5) | 1;
}

TColor HeldColor(int value)
{
    return TColor(qBound(0, value, 0xFFFFFF));
}

// Returns the spelling from the list, not the file's, so "hue" comes back as "Hue".
QString KnownName(const QByteArray& value, const QStringList& names, const QString& fallback)
{
    const QString text = QString::fromUtf8(value);
    for (const QString& name : names)
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    return fallback;
}

QString KnownFormat(const QByteArray& value, const QString& fallback)
{
    TCopyFormat format;
    return CopyFormatFromKey(QString::fromUtf8(value), format) ? CopyFormatKey(format) : fallback;
}

}  // namespace

const QStringList TViewOptions::MixerPages = {QStringLiteral("Hex"), QStringLiteral("Rainbow"),
                                              QStringLiteral("Hue"), QStringLiteral("Sliders")};

TViewOptions TViewOptions::Read(const TIniImage& Ini)
{
    const TViewOptions d;
    TViewOptions v;
    v.Zoom = HeldZoom(Ini.ReadInteger(Section, "Zoom", d.Zoom));
    v.PointSize = HeldPointSize(Ini.ReadInteger(Section, "PointSize", d.PointSize));
    v.Grid = Ini.ReadBool(Section, "Grid", d.Grid);
    v.HiLite = Ini.ReadBool(Section, "HiLite", d.HiLite);
    v.HiLiteColor = HeldColor(Ini.ReadInteger(Section, "HiLiteColor", int(d.HiLiteColor)));
    v.GridColor = HeldColor(Ini.ReadInteger(Section, "GridColor", int(d.GridColor)));
    v.Hash = Ini.ReadBool(Section, "Hash", d.Hash);
    v.MixerPage = KnownName(Ini.ReadString(Section, "MixerPage", {}), MixerPages, d.MixerPage);
    v.Smooth = Ini.ReadBool(Section, "Smooth", d.Smooth);
    v.CopyFormat = KnownFormat(Ini.ReadString(Section, "CopyFormat", {}), d.CopyFormat);
    return v;
}

void TViewOptions::Write(TIniImage& Ini) const
{
    Ini.WriteInteger(Section, "Zoom", Zoom);
    Ini.WriteInteger(Section, "PointSize", PointSize);
    Ini.WriteBool(Section, "Grid", Grid);
    Ini.WriteBool(Section, "HiLite", HiLite);
    // Without the mask, bits above the low 24 would make HeldColor clamp the colour to black or
    // white at the next Read.
    Ini.WriteInteger(Section, "HiLiteColor", int(HiLiteColor & 0xFFFFFF));
    Ini.WriteInteger(Section, "GridColor", int(GridColor & 0xFFFFFF));
    Ini.WriteBool(Section, "Hash", Hash);
    Ini.WriteString(Section, "MixerPage", MixerPage.toUtf8());
    Ini.WriteBool(Section, "Smooth", Smooth);
    Ini.WriteString(Section, "CopyFormat", CopyFormat.toUtf8());
}
