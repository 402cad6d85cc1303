#include "ProgramIcon.h"
#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon()
{
    QIcon icon;
    // The window icon property carries every size it is given; the large ones are for menus.
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        // Read as the PNGs they are: a reader left to find the format asks every image-format
        // plugin, and loading those is a third of the icon's cost at start-up.
        QImageReader reader(QStringLiteral(":/icons/%1x%1/tintoral.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
