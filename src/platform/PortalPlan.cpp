/*
 * Works out which options to send to the desktop portal from what it offers, without calling it.
 * PlanPortalSession either names what is lacking and returns with the option maps unfilled, or
 * fills them for a combined, separate or screen-only session.
 */
#include "PortalPlan.h"
#include <QRegularExpression>

namespace {
constexpr unsigned kMonitor = 1;
constexpr unsigned kCursorMetadata = 4;
constexpr unsigned kPointer = 2;
constexpr unsigned kPersistUntilRevoked = 2;
}  // namespace

bool IsRestoreToken(const QString& token)
{
    static const QRegularExpression uuid("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$");
    return uuid.match(token).hasMatch();
}

TPortalPlan PlanPortalSession(const TPortalOffer& offer, const QString& token)
{
    TPortalPlan plan;
    if (!offer.ScreenCast || !(offer.SourceTypes & kMonitor)) {
        plan.Lack = TPortalLack::plScreenCast;
        return plan;
    }
    if (!(offer.CursorModes & kCursorMetadata)) {
        plan.Lack = TPortalLack::plPointer;
        return plan;
    }
    plan.SourceOptions = {{"types", QVariant::fromValue(kMonitor)},
                          {"multiple", true},
                          {"cursor_mode", QVariant::fromValue(kCursorMetadata)}};
    const bool pointer = offer.RemoteDesktop && (offer.DeviceTypes & kPointer);
    // Version 2 or later sets Combined, version 1 sets PointerSession, and without pointer support
    // both stay false.
    plan.Combined = pointer && offer.RemoteDesktopVersion >= 2;
    plan.PointerSession = pointer && !plan.Combined;
    if (pointer) plan.DeviceOptions = {{"types", QVariant::fromValue(kPointer)}};
    // The portal remembers a session only where the session's own interface allows it.
    QVariantMap* remembered = plan.Combined ? &plan.DeviceOptions
                              : offer.ScreenCastVersion >= 4 ? &plan.SourceOptions
                                                              : nullptr;
    // Null when the session is not combined and ScreenCast is below version 4; neither key is then
    // sent.
    if (remembered) {
        remembered->insert("persist_mode", QVariant::fromValue(kPersistUntilRevoked));
        // A token of another shape is dropped, while persist_mode still asks the portal to
        // remember the new session.
        if (IsRestoreToken(token)) remembered->insert("restore_token", token);
    }
    return plan;
}
