#pragma once
// How the user left the magnifier strip, the mixer and the copy menus, kept as keys of [Options].
#include "ColorTypes.h"
#include "IniImage.h"

#include <QString>
#include <QStringList>

struct TViewOptions {
    int Zoom = 6;       // the magnification, 2, 4, ... 36
    int PointSize = 1;  // the sample size, 1, 3 or 5
    bool Grid = false;
    bool HiLite = true;
    TColor HiLiteColor = RGB(128, 0, 0);
    TColor GridColor = RGB(0, 0, 128);
    bool Hash = false;  // the "#" toggle of the hex copy
    QString MixerPage = QStringLiteral("Hex");
    bool Smooth = false;
    QString CopyFormat = QStringLiteral("hex");  // a key of the copy formats

    // The mixer's pages by the names their tabs carry.
    static const QStringList MixerPages;

    // A missing or unreadable key gives its default; a value the controls cannot show is held to
    // the nearest one they can (a zoom or sample size between two steps goes up to the next), and
    // a page or format of no known name gives the default.
    static TViewOptions Read(const TIniImage& Ini);
    void Write(TIniImage& Ini) const;

    bool operator==(const TViewOptions&) const = default;
};
