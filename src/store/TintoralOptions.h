#pragma once
// The window's remembered position, size and collapsed panels, kept in an INI file.
#include "IniImage.h"

#include <QString>
#include <array>

// What the window restores at start-up and hands back at shut-down.
struct TWindowPlacement {
    int X = 200;
    int Y = 150;
    int Width = 284;
    int Height = 463;
    std::array<bool, 5> PanelClosed{};  // Palettes, Chips, Color, Mixer, Magnify
};

class TTintoralOptions {
public:
    // Larger sizes are never restored: a huge stored size makes the toolkit allocate gigabytes.
    static constexpr int MaxRestoredExtent = 8192;

    explicit TTintoralOptions(const QString& FileName);
    virtual ~TTintoralOptions() = default;

    // Writes the nine values into the image and the image to the file; false when the file could not
    // be written (the caller ignores it: the old file stays whole).
    bool Save();

    // The stored position as it is, the size bounded to 1..MaxRestoredExtent.
    TWindowPlacement RestoredPlacement() const;
    void StorePlacement(const TWindowPlacement& Placement);

    bool PanelClosed(int Panel) const;  // Panel 1..5
    void SetPanelClosed(int Panel, bool Closed);

    QString FileName;
    int X = 200;
    int Y = 150;
    int Width = 284;
    int Height = 463;
    bool Panel1Closed = false;
    bool Panel2Closed = false;
    bool Panel3Closed = false;
    bool Panel4Closed = false;
    bool Panel5Closed = false;

    const TIniImage& IniFile() const { return Ini; }

    // The desktop portal's token for restoring screen sharing on Wayland, in a section of its own
    // ([ScreenCast] RestoreToken). The setter writes the image only; Save writes the file.
    QString ScreenCastToken() const;
    void SetScreenCastToken(const QString& Token);

private:
    TIniImage Ini;
    bool* PanelField(int Panel);
};
