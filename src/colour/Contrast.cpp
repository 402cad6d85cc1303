/*
 * Measures the contrast of two colours from their luminances, then grades the unrounded ratio and
 * words it, rounding only for display.
 */
#include "Contrast.h"
#include <algorithm>
#include <cmath>

namespace {
double Linear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

QString PassFail(bool pass) { return pass ? QStringLiteral("pass") : QStringLiteral("fail"); }
} // namespace

double RelativeLuminance(TColor Color)
{
    return 0.2126 * Linear(GetRValue(Color)) + 0.7152 * Linear(GetGValue(Color)) + 0.0722 * Linear(GetBValue(Color));
}

double ContrastRatio(TColor A, TColor B)
{
    const double a = RelativeLuminance(A), b = RelativeLuminance(B);
    // Max and min make the order of A and B irrelevant; adding 0.05 keeps black from dividing by
    // zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TContrastGrades GradeContrast(double Ratio)
{
    // Positional, so the order must follow the fields of TContrastGrades.
    return {Ratio >= AANormalText, Ratio >= AALargeText, Ratio >= AAANormalText, Ratio >= AAALargeText};
}

QString ContrastRatioText(double Ratio)
{
    return QString::number(Ratio, 'f', 2) + QStringLiteral(":1");
}

QString ContrastGradesText(double Ratio)
{
    const TContrastGrades g = GradeContrast(Ratio);
    return QStringLiteral("AA: normal text %1, large text %2\nAAA: normal text %3, large text %4")
        .arg(PassFail(g.AANormal), PassFail(g.AALarge), PassFail(g.AAANormal), PassFail(g.AAALarge));
}
