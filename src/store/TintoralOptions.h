#pragma once
// The window's remembered position, size and collapsed panels, and how its views were left, kept
// in an INI file.
#include "IniImage.h"
#include "ViewOptions.h"

#include <QString>
#include <array>

// What the window restores at start-up and hands back at shut-down.
struct TWindowPlacement {
    int X = 200;
    int Y = 150;
    // Without a settings file the window opens at the height its layout was drawn for, so the
    // magnifier has room from the first start.
    int Width = 284;
    int Height = 639;
    std::array<bool, 5> PanelClosed{};  // Palettes, Chips, Color, Mixer, Magnify
};

class TTintoralOptions {
public:
    // A settings file is a few hundred bytes; anything larger is not one, and is left alone.
    static constexpr qsizetype MaxFileSize = 1024 * 1024;

    explicit TTintoralOptions(const QString& FileName);
    virtual ~TTintoralOptions() = default;

    // Writes the values into the image and the image to the file. False when nothing was
    // written: SaveError() then says why, or is empty when the file is left alone on purpose (it
    // was not a settings file this program can write back, see Writable()).
    bool Save();
    const QString& SaveError() const { return FSaveError; }
    // False when the file was there but refused (too large, not a regular file, unreadable, or
    // text that would not come back as it was): defaults are used and the file is never written.
    bool Writable() const { return FWritable; }

    TWindowPlacement StoredPlacement() const;
    void StorePlacement(const TWindowPlacement& Placement);

    bool PanelClosed(int Panel) const;  // Panel 1..5
    void SetPanelClosed(int Panel, bool Closed);

    QString FileName;
    int X = 200;
    int Y = 150;
    int Width = 284;
    int Height = 639;
    bool Panel1Closed = false;
    bool Panel2Closed = false;
    bool Panel3Closed = false;
    bool Panel4Closed = false;
    bool Panel5Closed = false;
    TViewOptions View;

    const TIniImage& IniFile() const { return Ini; }

    // The desktop portal's token for restoring screen sharing on Wayland, in a section of its own
    // ([ScreenCast] RestoreToken). The setter writes the image only; Save writes the file.
    QString ScreenCastToken() const;
    void SetScreenCastToken(const QString& Token);

private:
    TIniImage Ini;
    bool FWritable = true;
    QString FSaveError;
    bool* PanelField(int Panel);
};
