#pragma once
// The window's few crossings between colour values and Qt's colour and text widgets.
#include "ColorTypes.h"
#include <QColor>
#include <QLineEdit>

inline QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor ToColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Skips the write when nothing changed, so an unchanged value leaves cursor, selection and paint alone.
inline void SetEditText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text) edit->setText(text);
}
