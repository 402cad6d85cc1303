#pragma once
// The program's number rules: Round sends halves to even, MulDiv sends them away from zero,
// integer division truncates (C++ / and % already do). Where a value must be a 32-bit float
// or an 80-bit extended, use TSingle or TExtended: results depend on it.
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>

using TSingle = float;
using TExtended = long double;

inline int Round(TExtended x)
{
    // nearbyint follows the current rounding mode, which is round-to-nearest-even throughout the program.
    const TExtended r = std::nearbyint(x);
    if (!(r >= TExtended(INT_MIN))) return INT_MIN;  // also catches NaN
    if (r > TExtended(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}
inline int Round(double x) { return Round(static_cast<TExtended>(x)); }
inline int Round(float x) { return Round(static_cast<TExtended>(x)); }

inline int Trunc(TExtended x)
{
    if (!(x > TExtended(INT_MIN) - 1)) return INT_MIN;
    if (x >= TExtended(INT_MAX) + 1) return INT_MAX;
    return static_cast<int>(x);
}

// a*b/c with a 64-bit product, halves away from zero; -1 for c = 0 or a result outside 32 bits.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const std::int64_t p = std::int64_t(a) * b;
    std::int64_t q = p / c;
    const std::int64_t r = p % c;
    const std::int64_t ar = r < 0 ? -r : r;
    const std::int64_t ac = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    if (2 * ar >= ac) q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > INT_MAX || q < INT_MIN) return -1;
    return static_cast<int>(q);
}
