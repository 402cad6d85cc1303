/*
 * Converts RGB parts to whole CMYK percentages by taking out the black they share: 128, 64, 0
 * gives 0, 50, 100, 50.
 */
#include "Cmyk.h"
#include "Numeric.h"
#include <algorithm>

TCmykPercent RGBToCmykPercent(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    const TSingle c = TSingle(1 - TExtended(red) / 255);
    const TSingle m = TSingle(1 - TExtended(green) / 255);
    const TSingle y = TSingle(1 - TExtended(blue) / 255);
    TSingle C = 0, M = 0, Y = 0, K = 1;
    // Pure black would make rest zero; it skips the division and keeps the preset 0, 0, 0, 100.
    if (!(c == 1 && m == 1 && y == 1)) {
        K = std::min({c, m, y});
        const TExtended rest = TExtended(1) - K;
        C = TSingle((TExtended(c) - K) / rest);
        M = TSingle((TExtended(m) - K) / rest);
        Y = TSingle((TExtended(y) - K) / rest);
    }
    return {Round(TExtended(C) * 100), Round(TExtended(M) * 100), Round(TExtended(Y) * 100), Round(TExtended(K) * 100)};
}
