#pragma once
// The window's few crossings between colour values and Qt's colour and text widgets.
#include "ColorTypes.h"
#include "EditBox.h"
#include <QColor>

inline QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor ToColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The refresh's write of a field; a field the user is editing takes it when the edit ends.
inline void SetEditText(TEditBox* edit, const QString& text) { edit->SetShownText(text); }
