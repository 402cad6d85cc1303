#pragma once
#include "ColorTypes.h"
#include <QString>
#include <array>

// Typed colour values: each returns false, leaving the colour alone, when the text is not accepted.
// Values outside the colour model (negative, above 0xFFFFFF, a component above 255) are not accepted.
bool HexFieldToColor(const QString& text, TColor& color);
bool DecFieldToColor(const QString& text, TColor& color);
bool PartialFieldsToColor(const QString& r, const QString& g, const QString& b, TColor& color);

// The text the hex copy puts on the clipboard.
QString HexClipboardText(const QString& fieldText, bool hash);

// Snaps the red, green and blue field texts in place, stopping at the first that is not an integer;
// returns that field's index, or -1 when all three snapped.
int SnapComponentTexts(std::array<QString, 3>& texts);

QString InvalidIntegerMessage(const QString& text);
