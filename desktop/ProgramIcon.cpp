#include "ProgramIcon.h"

QIcon ProgramIcon()
{
    QIcon icon;
    // The window icon property carries every size it is given; the large ones are for menus.
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1x%1/tintoral.png").arg(size), QSize(size, size));
    return icon;
}
