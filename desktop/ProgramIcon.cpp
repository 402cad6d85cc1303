#include "ProgramIcon.h"
#include <QImageReader>
#include <QPixmap>
#include <system_error>

namespace {
QList<QImage> ReadRenderings()
{
    QList<QImage> images;
    // The window icon property carries every size it is given; the large ones are for menus.
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        // Read as the PNGs they are: a reader left to find the format asks every image-format
        // plugin, and loading those is a third of the icon's cost at start-up.
        QImageReader reader(QStringLiteral(":/icons/%1x%1/tintoral.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        images.append(reader.read());
    }
    return images;
}

QIcon FromRenderings(const QList<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
}

QIcon ProgramIcon()
{
    return FromRenderings(ReadRenderings());
}

TProgramIconRead::TProgramIconRead()
{
    try {
        images = std::async(std::launch::async, ReadRenderings);
    } catch (const std::system_error&) {
        // No thread: Take reads them itself.
    }
}

QIcon TProgramIconRead::Take()
{
    return FromRenderings(images.valid() ? images.get() : ReadRenderings());
}
