#pragma once
#include "ColorTypes.h"
#include <QString>

// Six upper-case hex digits, red first; the top byte is ignored.
QString ColorToHex(TColor color);
