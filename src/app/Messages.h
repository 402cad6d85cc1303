#pragma once
// The program's message boxes: captioned "Tintoral", and showing their text as plain text, so a
// typed name or a file's content that looks like markup reads as it is and loads nothing.
#include <QMessageBox>

// TimeoutMs > 0 closes the box by itself after that long (a message nobody may be there to read).
QMessageBox::StandardButton ShowMessage(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text,
                                        QMessageBox::StandardButtons Buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton Default = QMessageBox::NoButton,
                                        int TimeoutMs = 0);
