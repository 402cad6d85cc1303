#include "DesignFont.h"
#include <QFontDatabase>
#include <QStringList>

QFont DesignFont(const QString& face, int pixelHeight)
{
    static const QStringList families = QFontDatabase::families();
    QString family = face;
    if (!families.contains(face, Qt::CaseInsensitive))
        family = families.contains("Liberation Sans") ? QStringLiteral("Liberation Sans") : QStringLiteral("Sans Serif");
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    // Whole-pixel hinted advances, the metrics the layout's text boxes were measured with.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
