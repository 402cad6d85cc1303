#pragma once
#include <QString>

// The integer syntax typed values are read with: optional leading spaces, an optional sign, then
// decimal digits, or hexadecimal digits after "$", "x" or "0x"; the result must fit a signed 32-bit int.
bool TryStrToInt(const QString& text, int& value);
