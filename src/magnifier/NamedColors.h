#pragma once
// The table of named colours and its exact lookup.
#include "ColorTypes.h"
#include <QString>
#include <span>

struct TNamedColor {
    const char* Name;
    TColor Value;  // 0x00BBGGRR
};

// 138 entries, unique in name and value; names sharing a value are one entry ("Cyan or Aqua").
std::span<const TNamedColor> NamedColors();

// The entry whose value equals the whole 32-bit word, or the empty text.
QString LookupNamedColor(std::uint32_t value);
