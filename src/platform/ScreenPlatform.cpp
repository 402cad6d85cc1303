/*
 * Holds one process-wide platform pointer, unowned and null until set.
 */
#include "ScreenPlatform.h"

namespace {
TScreenPlatform* current = nullptr;
}

TScreenPlatform* CurrentPlatform() { return current; }
void SetCurrentPlatform(TScreenPlatform* platform) { current = platform; }
