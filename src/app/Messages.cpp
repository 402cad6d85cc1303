/*
 * Builds the box on the stack and blocks until it is closed.
 */
#include "Messages.h"
#include <QTimer>

QMessageBox::StandardButton ShowMessage(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text,
                                        QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default,
                                        int TimeoutMs)
{
    QMessageBox box(Icon, QStringLiteral("Tintoral"), Text, Buttons, Parent);
    box.setTextFormat(Qt::PlainText);
    if (Default != QMessageBox::NoButton) box.setDefaultButton(Default);
    // The box is the timer's context, so a timeout still pending when the user answers dies with
    // it.
    if (TimeoutMs > 0) QTimer::singleShot(TimeoutMs, &box, &QMessageBox::reject);
    return QMessageBox::StandardButton(box.exec());
}
