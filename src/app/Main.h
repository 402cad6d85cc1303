#pragma once
// The program's one window: five collapsible panels, the chips, the entry fields, the mixer and
// the magnifier, driven by a 10 ms sampling timer.
#include "ColorTypes.h"
#include "EditBox.h"
#include "Events.h"
#include "PaletteDocument.h"
#include "PanelToggle.h"
#include "ScreenPlatform.h"
#include "StaticText.h"
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFrame;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class QMenu;
class QTimer;
class QToolButton;
class TMagnifier;
class TTintoralOptions;
struct TViewOptions;
class THexaColorPicker;
class THSLColorPicker;
class TSLHColorPicker;
class THColorPicker;
class TSColorPicker;
class TVColorPicker;
class TTickPace;
class TReadOut;
class TValueLabel;
class TTitleThrottle;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // The platform reads the pointer and the screen for the magnifier; it must outlive the window.
    // FilesFolder holds the settings and palette files (the program passes its executable's folder);
    // empty: no file is read or written and the window keeps its design place.
    explicit TfrmMain(TScreenPlatform* platform, QWidget* parent = nullptr, const QString& FilesFolder = QString());
    ~TfrmMain() override;

    // --- components (objectName = member name) ---
    TToggleImageList imgListToggle;

    TGroupPanel* grpPalettes = nullptr;
    TGroupPanel* grpChips = nullptr;
    TGroupPanel* grpColor = nullptr;
    TGroupPanel* grpMixer = nullptr;
    TGroupPanel* grpMagnify = nullptr;
    TToggleImage* imgTogglePalettes = nullptr;
    TToggleImage* imgToggleChips = nullptr;
    TToggleImage* imgToggleColor = nullptr;
    TToggleImage* imgToggleMixer = nullptr;
    TToggleImage* imgToggleMagnify = nullptr;

    QComboBox* cboPalettes = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdDelete = nullptr;

    std::array<TStaticText*, 16> txtColor{};  // txtColor[0] is txtColor1
    TStaticText* lblCtrlH = nullptr;

    TStaticText* txtColorCurrent = nullptr;
    QToolButton* cmdSnap = nullptr;
    TEditBox* txtDecRGB = nullptr;
    QToolButton* cmdCopyDec = nullptr;
    QToolButton* cmdHash = nullptr;
    TEditBox* txtRGB = nullptr;
    QToolButton* cmdCopy = nullptr;
    TStaticText* txtToken = nullptr;

    QTabWidget* pagesMixer = nullptr;
    QWidget* tabHex = nullptr;
    QWidget* tabRainbow = nullptr;
    QWidget* tabHue = nullptr;
    QWidget* tabSliders = nullptr;
    THexaColorPicker* HexColorPicker = nullptr;
    THSLColorPicker* HSLColorPicker = nullptr;
    TSLHColorPicker* SLHColorPicker = nullptr;
    THColorPicker* HueColorPicker = nullptr;
    TSColorPicker* SatColorPicker = nullptr;
    TVColorPicker* ValColorPicker = nullptr;
    TVColorPicker* RedColorPicker = nullptr;
    TVColorPicker* GreenColorPicker = nullptr;
    TVColorPicker* BlueColorPicker = nullptr;
    QWidget* panColorValues = nullptr;
    TEditBox* txtHue = nullptr;
    TEditBox* txtSaturation = nullptr;
    TEditBox* txtValue = nullptr;
    TEditBox* txtDecR = nullptr;
    TEditBox* txtDecG = nullptr;
    TEditBox* txtDecB = nullptr;
    QWidget* panCMYK = nullptr;
    TValueLabel* lblCyan = nullptr;
    TValueLabel* lblMagenta = nullptr;
    TValueLabel* lblYellow = nullptr;
    TValueLabel* lblBlack = nullptr;
    TStaticText* StaticText6 = nullptr;

    QWidget* panMagnifyTop = nullptr;
    QFrame* bevMagnify = nullptr;
    TStaticText* txtHiLite = nullptr;
    QCheckBox* chkHiLite = nullptr;
    TStaticText* txtGrid = nullptr;
    QCheckBox* chkGrid = nullptr;
    QLabel* lblPoint = nullptr;
    QSlider* trkPoint = nullptr;
    QLabel* lblZoom = nullptr;
    QSlider* trkZoom = nullptr;
    TMagnifier* pntMagnify = nullptr;

    TStaticText* statusBar = nullptr;
    QTimer* timTintoral = nullptr;
    TTickPace* Pace = nullptr;         // how often timTintoral ticks
    TTitleThrottle* Titles = nullptr;  // the window and icon titles
    TReadOut* ReadOut = nullptr;       // draws the fields, the colour box and the CMYK values
    QColorDialog* dlgColor = nullptr;  // made the first time a swatch is clicked: ColorDialog()
    QColorDialog* ColorDialog();

    // --- window state ---
    int MinWindowWidth = 0;
    TStaticText* CurrentChip = nullptr;
    std::shared_ptr<TTintoralOptions> Settings;  // shared_ptr: deleter bound where it is made
    TPaletteDocument PaletteDocument;  // HasDocument() false when the start-up read failed
    bool HexActive = false;
    bool HSLActive = false;
    bool SLHActive = false;
    bool HSVSlidersActive = false;
    bool RGBSlidersActive = false;

    // Raised on minimise and restore of the window, once start-up has bound them.
    TNotifyEvent OnApplicationMinimize;
    TNotifyEvent OnApplicationRestore;

    // --- start-up, layout, shut-down (Main.cpp) ---
    void FormCreate(QObject* Sender);
    void FormClose(QObject* Sender);
    void FormCanResize(QObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void imgTogglerClick(QObject* Sender);
    void TogglePanel(TToggleImage* Image, bool AdjustWindow);
    void ApplicationMinimize(QObject* Sender);
    void ApplicationRestore(QObject* Sender);
    void statusBarClick(QObject* Sender);
    static QUrl LinkUrl();

    // Outer (frame) geometry, as the settings store it.
    QRect OuterBounds() const;
    void SetOuterBounds(int left, int top, int width, int height);
    void SetOuterHeight(int height);
    // Collapsed state of the panels Palettes, Chips, Color, Mixer, Magnify.
    std::array<bool, 5> ClosedPanels() const;
    void CollapsePanels(const std::array<bool, 5>& closed);
    TGroupPanel* PanelOf(TToggleImage* Image) const;
    std::array<TToggleImage*, 5> ToggleImages() const;

    // The window is never made lower than all five panels collapsed with the status bar.
    static constexpr int CollapsedClientHeight = 2 + 5 * 11 + 17;

    // --- settings steps (MainSettings.cpp) ---
    void LoadSettings();
    // False when the file was not written: Settings->SaveError() says why, or is empty when it is
    // left alone on purpose.
    bool SaveSettings();

    // --- the magnifier view's menu and wheel; how the views were left, kept between runs (MainView.cpp) ---
    TViewOptions ViewOptions() const;
    void ApplyViewOptions(const TViewOptions& Options);
    // Steps of the zoom slider's 2, 4, ... 36; a wheel notch over the view is one.
    void ZoomBy(int Steps);

    // --- endings other than a close (MainEndings.cpp) ---
    // A signal asked the program to end: dialogs and menus are cancelled and the window closes.
    void EndUnattended();
    // The display is gone and the process ends at once: palettes and geometry are saved as they are.
    void SaveWithoutDisplay();

    // --- sampling and the current colour (MainSampling.cpp) ---
    void timTintoralTimer(QObject* Sender);
    // False when the pointer could not be read; the magnifier is then unchanged.
    bool SyncMagnifier();
    void RefreshDisplays(bool Force);
    bool IsForeground() const;
    void trkZoomChange(QObject* Sender);
    void trkPointChange(QObject* Sender);
    void chkHiLiteClick(QObject* Sender);
    void chkGridClick(QObject* Sender);
    void txtHiLiteClick(QObject* Sender);
    void txtGridClick(QObject* Sender);
    void FocusFirstChip();
    bool PointerFailing() const { return FPointerFailing; }
    // The platform's state on the hint line, when it has one; clicking the line retries.
    bool ShowPlatformState();
    void lblCtrlHClick(QObject* Sender);

    // --- chips and grabbing (MainChips.cpp) ---
    TStaticText* ChipByNumber(int n) const;
    bool IsChipGrabbed(int n) const;
    void SelectChip(int n);
    void SetGrabbed(bool Flag);
    void ToggleGrab();
    void ResetChips();
    void txtColorClick(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // Arrow keys that no control consumed; returns true when the key was used.
    bool CMDialogKey(int Key, Qt::KeyboardModifiers Shift);

    // --- entry fields, clipboard, web snap (MainFields.cpp) ---
    // Run on every change of the field's text by the user (typing, paste, drop).
    void txtRGBChange(QObject* Sender);
    void txtDecRGBChange(QObject* Sender);
    void txtDecPartialChange(QObject* Sender);
    // A typed text belongs to the chip it was typed for: selecting another chip ends every edit.
    void EndFieldEdits();
    void cmdCopyClick(QObject* Sender);
    void cmdCopyDecClick(QObject* Sender);
    void cmdSnapClick(QObject* Sender);
    static int SnapToWebSafe(int v);

    // --- what the chips and the colour box offer beyond their colour (MainSwatches.cpp) ---
    // The format "Copy as" last copied in, by its stable key (ColorFormats.h); Ctrl+Shift+C copies in it.
    QString CopyFormat() const;
    // False, leaving the format as it was, for a key that names no format.
    bool SetCopyFormat(const QString& Key);
    TColor CurrentColor() const;
    void CopyColorAs(TColor Color, const QString& Key);
    // The "Copy as" submenu for the colour Source gives when the user picks a format.
    QMenu* CreateCopyAsMenu(QWidget* Parent, std::function<TColor()> Source);
    // The contrast of a chip or the colour box with the current colour, as its tooltip shows it.
    QString SwatchHint(const TStaticText* Swatch) const;

    // --- palettes (MainPalettes.cpp) ---
    void ReadPaletteFile();
    void FillPaletteList();
    void LoadPalette();
    void StorePalette();
    // False when the file could not be created: the message was shown and the caller stops.
    bool SavePaletteFile();
    void ShowPaletteError();
    void cboPalettesEnter(QObject* Sender);
    void cboPalettesChange(QObject* Sender);
    void cmdNewClick(QObject* Sender);
    void cmdEditClick(QObject* Sender);
    void cmdDeleteClick(QObject* Sender);
    QString FilesFolder() const { return FFilesFolder; }
    // Stores and saves the grabbed chips when they changed: run every second by timSavePalettes.
    void SaveGrabs();
    QTimer* timSavePalettes = nullptr;
    // The name dialog and the messages of the palettes and of shut-down; tests replace them. Cancel
    // gives no value.
    std::function<std::optional<QString>(const QString& Prompt, const QString& Preset)> AskPaletteName;
    std::function<void(const QString& Message)> OnMessage;

    // --- GIMP palettes, from the palette list's menu (MainGimpPalettes.cpp) ---
    void ExportGimpPalette();
    void ImportGimpPalette();
    // The file dialogs of export (Saving; given the suggested file) and import (given the folder to
    // look in); tests replace them. Cancel gives no value.
    std::function<std::optional<QString>(bool Saving, const QString& Suggested)> AskGimpPaletteFile;

    // --- mixer wiring (MainMixer.cpp) ---
    void CreateMixerPickers();
    void RefreshMixer();
    void TakeHexColor();
    void TakeHSLColor();
    void TakeSLHColor();
    void TakeRGBSliders();
    void TakeHSVSliders();
    void HexColorPickerMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HexColorPickerMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void HexColorPickerMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HexColorPickerKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HexColorPickerKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HexColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void HSLColorPickerMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLColorPickerMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLColorPickerMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLColorPickerKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HSLColorPickerKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HSLColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void SLHColorPickerMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void SLHColorPickerMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void SLHColorPickerMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void SLHColorPickerKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SLHColorPickerKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void SLHColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void RGBSliderMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void RGBSliderMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void RGBSliderMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void RGBSliderKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void RGBSliderKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void RGBSliderMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void HSLSliderMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLSliderMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLSliderMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HSLSliderKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HSLSliderKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void HueColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void SatColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void ValColorPickerMouseWheel(QObject* Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void pagesMixerChange(QObject* Sender);
    void tabHexShow(QObject* Sender);
    void tabRainbowShow(QObject* Sender);
    void tabHueShow(QObject* Sender);
    void tabSlidersShow(QObject* Sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout (MainLayout.cpp).
    void CreateComponents();
    void CreatePalettesPanel();
    void CreateChipsPanel();
    void CreateColorPanel();
    void CreateMixerPanel();
    void CreateMagnifyPanel();
    void CreateStatusBar();
    void CreateReadOut();
    void ConnectHandlers();
    void ConnectFields();
    void ConnectSwatches();
    void ConnectView();
    void ConnectPaletteMenu();
    std::optional<QString> AskGimpFile(bool Saving, const QString& Suggested);
    // Answers a tooltip request over a chip or the colour box; false for any other control.
    bool ShowSwatchHint(QObject* Watched, QHelpEvent* Event);
    void LayoutPanels();
    void ShowMixerPage(int index);

    QSize FrameExtra() const;
    void ApplyFrameExtents();
    void PointerReadFailed(const QString& reason);
    // Palettes (MainPalettes.cpp): the document's list into the drop-down, a step's chips into the chips.
    void ShowPaletteItems();
    bool ApplyPaletteStep(const TPaletteStep& Step);
    // New and import: the palette is listed and loaded also when the save failed, which is told after.
    void ApplyAddedPalette(TPaletteStep Step);
    QList<TColor> GrabbedColors() const;
    std::optional<QString> AskName(const QString& Prompt, const QString& Preset, bool Renaming);
    void Message(const QString& Text, int TimeoutMs = 0);
    QStringList SaveForShutDown();

    TScreenPlatform* Platform;
    QString FFilesFolder;
    QSize PendingOuterSize;   // outer size asked for before the frame's size was known
    QSize KnownFrameExtra;
    bool FPointerFailing = false;
    std::uint64_t FRefreshedSample = ~std::uint64_t(0);  // the magnifier's sample the displays last showed
    QString FPlatformDetail;  // the state last shown, reported once
    bool FPlatformRetry = false;
    bool MagnifyCollapsedUnframed = false;  // its open height was taken before the frame's size was known
    bool Closed = false;
    QString FCopyFormat;
    QList<QLabel*> CmykLabels;  // while the window is built
    bool Unattended = false;          // the ending was asked for by a signal, with nobody at the window
    QStringList ShownItems;           // the document's list as the drop-down shows it
    QString LastBackgroundError;      // told once until a save succeeds again
    QString GimpFolder;               // where the last GIMP palette went to or came from
};
