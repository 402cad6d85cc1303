#pragma once
// Contrast between two colours as the web's accessibility guidelines (WCAG 2.x) measure it.
#include "ColorTypes.h"
#include <QString>

// 0 for black to 1 for white, from the linear sRGB components.
double RelativeLuminance(TColor Color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours up to 21 for black and white.
double ContrastRatio(TColor A, TColor B);

// The least ratios each level asks for; large text is 18 pt, or 14 pt bold.
constexpr double AANormalText = 4.5;
constexpr double AALargeText = 3.0;
constexpr double AAANormalText = 7.0;
constexpr double AAALargeText = 4.5;

struct TContrastGrades {
    bool AANormal, AALarge, AAANormal, AAALarge;
};
// The ratio as measured, not as shown: 4.499 fails AA for normal text although it shows as 4.50.
TContrastGrades GradeContrast(double Ratio);

// "4.48:1", two decimals.
QString ContrastRatioText(double Ratio);
// Two lines: "AA: normal text fail, large text pass", "AAA: normal text fail, large text fail".
QString ContrastGradesText(double Ratio);
