#pragma once
// The application's task-bar title, kept apart from the main window's caption.
#include <QString>

QString ApplicationTitle();
// Also shown as the icon text of every top-level window, which is what task bars show when it is minimised.
void SetApplicationTitle(const QString& title);
