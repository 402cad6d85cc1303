#pragma once

// Which of the value and p, q, t each channel takes in the hue's sector of an integer
// hue/saturation/value conversion; outside the six sectors, none. For ints and for groups of pixels.
template <typename T>
inline void SectorChannels(int sector, T v, T p, T q, T t, T none, T& red, T& green, T& blue)
{
    switch (sector) {
    case 0: red = v; green = t; blue = p; break;
    case 1: red = q; green = v; blue = p; break;
    case 2: red = p; green = v; blue = t; break;
    case 3: red = p; green = q; blue = v; break;
    case 4: red = t; green = p; blue = v; break;
    case 5: red = v; green = p; blue = q; break;
    default: red = green = blue = none; break;
    }
}
