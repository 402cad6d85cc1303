#pragma once
// What the palette tests read back: the palette file through Qt's DOM (link Qt6::Xml), and the
// window's list and chips.
#include "Main.h"
#include <QComboBox>
#include <QDomDocument>
#include <QStringList>

// Every palette's name and colour values, in document order: "Reds: #FF0000 #CC0000".
inline QStringList PaletteContents(const QByteArray& bytes)
{
    QDomDocument d;
    if (!d.setContent(bytes, false)) return {"<unparsable>"};
    QStringList out;
    const QDomNodeList palettes = d.elementsByTagName("Palette");
    for (int i = 0; i < palettes.size(); ++i) {
        const QDomElement p = palettes.item(i).toElement();
        QString line = p.attribute("name", "<no name>") + ":";
        for (QDomNode c = p.firstChild(); !c.isNull(); c = c.nextSibling())
            if (c.isElement()) line += " " + c.toElement().attribute("COLOR", "-");
        out << line;
    }
    return out;
}

inline QStringList PaletteItems(const TfrmMain& w)
{
    QStringList out;
    for (int i = 0; i < w.cboPalettes->count(); ++i) out << w.cboPalettes->itemText(i);
    return out;
}

// "RRGGBB" for a grabbed chip, "-" for a live one, chips 1 to 16.
inline QStringList ChipStates(const TfrmMain& w)
{
    QStringList out;
    for (int n = 1; n <= 16; ++n) {
        const TColor c = w.ChipByNumber(n)->Color();
        out << (w.IsChipGrabbed(n) ? QString::asprintf("%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c))
                                   : QString("-"));
    }
    return out;
}
