/*
 * Checks how PlanPortalSession turns a portal's offer and a stored token into a plan: what is
 * lacking, whether pointer and screen cast share one session, and which options go with each
 * request. Offer builds the offers, and the data tables vary one property at a time against the
 * expected plan. The plan is a plain value computed from its two arguments, so no bus or portal is
 * involved.
 */
#include "PortalPlan.h"
#include <QtTest>

namespace {
// Holds letters as well as digits, so the upper-case row really differs. It is 36 characters long,
// which makes left(35) exactly one short.
const QString kToken = QStringLiteral("8b1f3a52-0c1d-4e2f-9a3b-4c5d6e7f8091");

TPortalOffer Offer(unsigned cursorModes, bool remote, unsigned remoteVersion, unsigned devices = 3, unsigned castVersion = 4)
{
    TPortalOffer o;
    o.ScreenCast = true;
    o.ScreenCastVersion = castVersion;
    o.SourceTypes = 3;
    o.CursorModes = cursorModes;
    o.RemoteDesktop = remote;
    o.RemoteDesktopVersion = remoteVersion;
    o.DeviceTypes = devices;
    return o;
}
}  // namespace

// Lets the offer travel through the test table as a column. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TPortalOffer)

class tst_PortalPlan : public QObject {
    Q_OBJECT
private slots:
    void offerDecidesSessionAndRememberedOptions_data();
    void offerDecidesSessionAndRememberedOptions();
    void monitorsAreAskedForWithThePointerAsMetadata();
    void malformedTokensAreNotPassedOn_data();
    void malformedTokensAreNotPassedOn();
};

void tst_PortalPlan::offerDecidesSessionAndRememberedOptions_data()
{
    QTest::addColumn<TPortalOffer>("offer");
    QTest::addColumn<int>("lack");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<bool>("pointerSession");
    QTest::addColumn<QString>("rememberedIn");  // "devices", "sources" or ""

    TPortalOffer none;
    TPortalOffer windowsOnly = Offer(7, true, 2);
    // Sources are a bit mask, 1 for monitors and 2 for windows, so 2 leaves no monitor to ask for.
    windowsOnly.SourceTypes = 2;
    QTest::newRow("no screen cast") << none << int(TPortalLack::plScreenCast) << false << false << "";
    QTest::newRow("windows only") << windowsOnly << int(TPortalLack::plScreenCast) << false << false << "";
    // Cursor modes are bits too: 3 is hidden (1) plus embedded (2), without metadata (4).
    QTest::newRow("no cursor metadata (wlroots)") << Offer(3, false, 0) << int(TPortalLack::plPointer) << false << false << "";
    QTest::newRow("remote desktop 2: one remembered session") << Offer(7, true, 2) << int(TPortalLack::plNone) << true << false << "devices";
    QTest::newRow("remote desktop 1: remembered cast, pointer apart") << Offer(7, true, 1) << int(TPortalLack::plNone) << false << true << "sources";
    QTest::newRow("no remote desktop") << Offer(7, false, 0) << int(TPortalLack::plNone) << false << false << "sources";
    // Devices 1 is the keyboard alone. Version 2 would allow a combined session, but without the
    // pointer bit (2) the plan uses remote desktop for nothing and the cast is remembered by
    // itself.
    QTest::newRow("remote desktop without a pointer") << Offer(7, true, 2, 1) << int(TPortalLack::plNone) << false << false << "sources";
    QTest::newRow("screen cast 3 cannot remember") << Offer(7, false, 0, 3, 3) << int(TPortalLack::plNone) << false << false << "";
}

void tst_PortalPlan::offerDecidesSessionAndRememberedOptions()
{
    QFETCH(TPortalOffer, offer);
    QFETCH(int, lack);
    QFETCH(bool, combined);
    QFETCH(bool, pointerSession);
    QFETCH(QString, rememberedIn);
    const TPortalPlan plan = PlanPortalSession(offer, kToken);
    QCOMPARE(int(plan.Lack), lack);
    QCOMPARE(plan.Combined, combined);
    QCOMPARE(plan.PointerSession, pointerSession);
    // With something lacking, the options are left unchecked, so rememberedIn has no effect in
    // those rows.
    if (plan.Lack != TPortalLack::plNone) return;
    // The portal refuses the whole request when a remote-desktop session's screen cast asks to be remembered.
    QCOMPARE(plan.DeviceOptions.contains("persist_mode"), rememberedIn == "devices");
    QCOMPARE(plan.SourceOptions.contains("persist_mode"), rememberedIn == "sources");
    const QVariantMap& remembered = rememberedIn == "devices" ? plan.DeviceOptions : plan.SourceOptions;
    if (!rememberedIn.isEmpty()) {
        QCOMPARE(remembered.value("persist_mode").toUInt(), 2u);
        QCOMPARE(remembered.value("restore_token").toString(), kToken);
    }
    QCOMPARE(plan.DeviceOptions.isEmpty(), !combined && !pointerSession);
    // The offer has keyboard and pointer (3), yet only the pointer (2) may be requested.
    if (combined || pointerSession) QCOMPARE(plan.DeviceOptions.value("types").toUInt(), 2u);
}

void tst_PortalPlan::monitorsAreAskedForWithThePointerAsMetadata()
{
    const TPortalPlan plan = PlanPortalSession(Offer(7, true, 1), QString());
    QCOMPARE(plan.SourceOptions.value("types").toUInt(), 1u);
    QCOMPARE(plan.SourceOptions.value("multiple").toBool(), true);
    QCOMPARE(plan.SourceOptions.value("cursor_mode").toUInt(), 4u);
    QVERIFY(!plan.SourceOptions.contains("restore_token"));
}

void tst_PortalPlan::malformedTokensAreNotPassedOn_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("passed");
    QTest::newRow("as handed out") << kToken << true;
    QTest::newRow("upper case") << kToken.toUpper() << true;
    QTest::newRow("braces") << "{" + kToken + "}" << false;
    QTest::newRow("one short") << kToken.left(35) << false;
    // replace works in place, hence the copy of the constant.
    QTest::newRow("not hex") << QString(kToken).replace(0, 1, "g") << false;
    // Begins with a complete valid token, so a check of the beginning or of the first line alone
    // would let it pass.
    QTest::newRow("trailing text") << kToken + "\nx" << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_PortalPlan::malformedTokensAreNotPassedOn()
{
    QFETCH(QString, token);
    QFETCH(bool, passed);
    // Without remote desktop the cast itself is remembered, so SourceOptions is where a good token
    // must appear.
    QCOMPARE(PlanPortalSession(Offer(7, false, 0), token).SourceOptions.contains("restore_token"), passed);
}

QTEST_APPLESS_MAIN(tst_PortalPlan)
#include "tst_PortalPlan.moc"
