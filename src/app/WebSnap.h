#pragma once

// One colour component to the nearest multiple of 51; remainder with the sign of v, quotient truncated.
int SnapToWebSafe(int v);
