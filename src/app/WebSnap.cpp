/*
 * Rounds by the remainder: 76 gives 51, 77 gives 102.
 */
#include "WebSnap.h"

int SnapToWebSafe(int v)
{
    const int q = v / 51;
    const int r = v % 51;
    return r <= 25 ? q * 51 : (q + 1) * 51;
}
