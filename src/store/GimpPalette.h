#pragma once
// GIMP palette text (.gpl), the palette format other colour and design tools exchange: a first
// line "GIMP Palette", a "Name:" line, comment lines beginning with "#", and one "R G B<TAB>name"
// line per colour. Bytes in and out; the window chooses the file.
#include "ColorTypes.h"
#include <QByteArray>
#include <QList>
#include <QString>

struct TGimpColor {
    TColor Color = 0;
    QString Name;
};

struct TGimpPalette {
    QString Name;
    QList<TGimpColor> Colors;
};

// Real palettes hold a few hundred colours in a few kilobytes; an import must stay far inside the
// bounds of the palette file it goes into.
constexpr qsizetype MaxGimpPaletteSize = 1024 * 1024;
constexpr int MaxGimpPaletteColors = 4096;

// Line breaks and control characters in the names become spaces; a colour without a name is named
// by its six hex digits.
QByteArray WriteGimpPalette(const TGimpPalette& Palette);

struct TGimpPaletteRead {
    bool Ok = false;
    TGimpPalette Palette;   // when Ok
    int ErrorLine = 0;      // the line the error names, from 1; 0 for the file as a whole (its size)
    QString Error;          // for the user, e.g. "Line 4: red, green and blue must be from 0 to 255"
};

// Reads UTF-8 text with LF or CRLF line ends and an optional byte order mark. "Name:" and
// "Columns:" count before the first colour; comment and blank lines anywhere.
TGimpPaletteRead ReadGimpPalette(const QByteArray& Bytes);
