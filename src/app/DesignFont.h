#pragma once
// Fonts at fixed pixel heights; faces the desktop lacks fall back to a metric-compatible one.
#include <QFont>
#include <QString>

QFont DesignFont(const QString& face, int pixelHeight);
