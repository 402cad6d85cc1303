#include "Messages.h"

QMessageBox::StandardButton ShowMessage(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text,
                                        QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default)
{
    QMessageBox box(Icon, QStringLiteral("Tintoral"), Text, Buttons, Parent);
    box.setTextFormat(Qt::PlainText);
    if (Default != QMessageBox::NoButton) box.setDefaultButton(Default);
    return QMessageBox::StandardButton(box.exec());
}
