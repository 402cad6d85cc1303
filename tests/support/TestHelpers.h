#pragma once
// Small helpers shared by the tests: colour values printed as 0x00BBGGRR, and a guard for the
// program-wide HSL ranges so test order never matters.
#include "ColorTypes.h"
#include "RGBHSLUtils.h"
#include <QString>
#include <QtTest>

struct THexColor {
    TColor value;
    bool operator==(const THexColor& o) const { return value == o.value; }
};
inline char* toString(const THexColor& c)
{
    return qstrdup(QString::asprintf("0x%08X", c.value).toLatin1().constData());
}
#define QCOMPARE_COLOR(actual, expected) QCOMPARE(THexColor{TColor(actual)}, THexColor{TColor(expected)})

class THSLRangeGuard {
public:
    THSLRangeGuard(int h, int s, int l) : oh(HueRange), os(SaturationRange), ol(LuminanceRange)
    {
        HueRange = h;
        SaturationRange = s;
        LuminanceRange = l;
    }
    ~THSLRangeGuard()
    {
        HueRange = oh;
        SaturationRange = os;
        LuminanceRange = ol;
    }
private:
    int oh, os, ol;
};
