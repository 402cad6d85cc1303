#pragma once
// Cyan, magenta, yellow and black percentages of an RGB colour, computed in single precision.
#include <cstdint>

struct TCmykPercent {
    int Cyan = 0;
    int Magenta = 0;
    int Yellow = 0;
    int Black = 0;
    friend constexpr bool operator==(const TCmykPercent&, const TCmykPercent&) = default;
};

// Parts above 255 are taken as they come and give percentages outside 0..100.
TCmykPercent RGBToCmykPercent(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
