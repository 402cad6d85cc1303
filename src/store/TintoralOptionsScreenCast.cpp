/*
 * Carries the ScreenCast RestoreToken to and from the INI image as Latin-1, defaulting to empty.
 */
#include "TintoralOptions.h"

QString TTintoralOptions::ScreenCastToken() const
{
    return QString::fromLatin1(Ini.ReadString("ScreenCast", "RestoreToken", QByteArray()));
}

void TTintoralOptions::SetScreenCastToken(const QString& Token)
{
    Ini.WriteString("ScreenCast", "RestoreToken", Token.toLatin1());
}
