/*
 * Manages a honeycomb of colour cells, a grey row and an intensity setting, and draws them from
 * cached pictures. Size, slider width and intensity changes recompute the layout or cells and
 * raise a version number. Choosing a colour looks it up among the cells and stores a signed code:
 * positive for the honeycomb, negative for the greys, 0 for none. The paint compares the present
 * inputs with those of the cached picture and redraws only what differs.
 */
#include "HexaColorPicker.h"
#include "HexaPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

constexpr int MinWidth = 93;
constexpr int MinHeight = 85;

// Colour codes with the top bit set name a system colour by its index in the low byte.
TColor ResolveColor(TColor value, const QPalette& pal)
{
    // A plain colour passes through unchanged. 0x8000000F has the top bit set and index 15, so it
    // becomes the palette's button colour; an index not listed below gives the window colour.
    if (!(value & 0x80000000u)) return value;
    QPalette::ColorRole role = QPalette::Window;
    QPalette::ColorGroup group = QPalette::Active;
    switch (value & 0xFF) {
    case 5: role = QPalette::Base; break;
    case 7: case 8: role = QPalette::Text; break;
    case 13: role = QPalette::Highlight; break;
    case 14: role = QPalette::HighlightedText; break;
    case 15: role = QPalette::Button; break;
    case 16: role = QPalette::Dark; break;
    case 17: role = QPalette::Text; group = QPalette::Disabled; break;
    case 18: role = QPalette::ButtonText; break;
    case 20: role = QPalette::Light; break;
    case 21: role = QPalette::Shadow; break;
    case 22: role = QPalette::Midlight; break;
    case 23: role = QPalette::ToolTipText; break;
    case 24: role = QPalette::ToolTipBase; break;
    default: break;
    }
    const QColor c = pal.color(group, role);
    return RGB(c.red(), c.green(), c.blue());
}

}  // namespace

THexaColorPicker::THexaColorPicker(QWidget* parent) : QWidget(parent)
{
    // Qt will not erase the background, which is why paintEvent fills the whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    resize(204, 206);
    setMinimumSize(MinWidth, MinHeight);
    FHintFormat = QStringLiteral("RGB(%r, %g, %b)\rHex: %h");
    // CreateWnd selects a colour, which builds cells from this layout, so it has to exist before
    // that call.
    FLayout = ComputeHexaLayout(90, FSliderWidth);
    // Stepping sits in the public callbacks, so an owner who assigns its own handler replaces it.
    OnMouseWheelUp = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { WheelUp(s, m, p, h); };
    OnMouseWheelDown = [this](QObject* s, Qt::KeyboardModifiers m, QPoint p, bool& h) { WheelDown(s, m, p, h); };
    // There is no separate native-window step in this toolkit, so its work runs at construction.
    CreateWnd();
}

THexaColorPicker::~THexaColorPicker() = default;

void THexaColorPicker::CreateWnd()
{
    SetSelectedColor(0);
    if (width() >= MinWidth && height() >= MinHeight)
        SetHexRadius(HexRadiusForSize(width(), height(), FSliderWidth));
    // Remembering the size lets Resize ignore a first resize event that brings no new size.
    FLastResizeSize = size();
}

void THexaColorPicker::Resize()
{
    if (size() == FLastResizeSize) return;
    FLastResizeSize = size();
    // Below the minimum the previous layout is kept instead of computing a radius for too little
    // room.
    if (width() >= MinWidth && height() >= MinHeight)
        SetHexRadius(HexRadiusForSize(width(), height(), FSliderWidth));
}

void THexaColorPicker::resizeEvent(QResizeEvent*)
{
    Resize();
}

void THexaColorPicker::SetHexRadius(int radius)
{
    // The layout comes first because BuildCells reads its radius and cell size.
    FLayout = ComputeHexaLayout(radius, FSliderWidth);
    BuildCells();
    update();  // the picture is drawn for the paint, once, at the size the widget then has
}

void THexaColorPicker::SetSliderWidth(int value)
{
    FSliderWidth = value;
    FLayout = ComputeHexaLayout(FLayout.HexRadius, FSliderWidth);
    // The widget is fitted to the new layout with a margin of two. Resize may then pick another
    // radius for that size and replace the layout again.
    resize(FLayout.IntensityBarRect.right + 2, FLayout.GrayRowRect.bottom + 2);
    Resize();  // a hidden widget gets its resize event only when shown
    // Resize returns early when the size is unchanged, so the cells are built here in any case.
    BuildCells();
    update();
}

void THexaColorPicker::BuildCells()
{
    FColorCells = BuildColorCells(FLayout.HexRadius, FInnerColor);
    FGrayCells = BuildGrayCells(FLayout.CellSize);
    // The orders are assigned across both arrays, so both must be filled first.
    AssignNavOrders(FColorCells, FGrayCells);
    // The number stands for the cells' contents in the picture key, sparing a comparison of the
    // arrays.
    ++FCellsVersion;
}

// Gathers what the picture depends on, including palette colours and pixel ratio, so a theme or
// screen change also makes the cached one outdated.
THexaColorPicker::TPictureKey THexaColorPicker::CurrentPictureKey() const
{
    TPictureKey k;
    k.width = width();
    k.height = height();
    k.sliderWidth = FSliderWidth;
    k.selectionCode = FSelectionCode;
    k.layout = FLayout;
    k.intensity = FIntensityFactor;
    k.cellsVersion = FCellsVersion;
    k.background = palette().color(QPalette::Window).rgb();
    k.arrowFill = palette().color(QPalette::Base).rgb();
    k.arrowOutline = palette().color(QPalette::Dark).rgb();
    k.ratio = devicePixelRatioF();
    return k;
}

void THexaColorPicker::FollowSelection()
{
    // Keyboard navigation continues from whatever the picture shows as selected.
    if (FSelectionCode > 0) FKeyCursor = FSelectionCode - 1;
    else if (FSelectionCode < 0) FKeyCursor = FSelectionCode + 1;
}

bool THexaColorPicker::PictureCurrent() const
{
    return !FPicture.isNull() && CurrentPictureKey() == FPictureKey;
}

// Works in two stages: a plain picture without selection, then a copy with the selection outlined.
// Moving the selection reuses the plain picture and redraws just the outlines.
void THexaColorPicker::RenderPicture()
{
    FollowSelection();
    const TPictureKey key = CurrentPictureKey();
    if (key == FPictureKey && !FPicture.isNull()) return;
    THexaPictureInput in;
    in.Width = key.width;
    in.ControlHeight = key.height;
    in.SliderWidth = key.sliderWidth;
    in.Layout = FLayout;
    in.ColorCells = &FColorCells;
    in.GrayCells = &FGrayCells;
    in.SelectionCode = FSelectionCode;
    in.IntensityFactor = FIntensityFactor;
    in.Background = key.background;
    in.ArrowFill = key.arrowFill;
    in.ArrowOutline = key.arrowOutline;
    in.DevicePixelRatio = key.ratio;
    TPictureKey plainKey = key;
    // With the code zeroed, two keys that differ only in selection compare equal.
    plainKey.selectionCode = 0;
    if (!(plainKey == FPlainKey) || FPlainPicture.isNull()) {
        FPlainPicture = RenderHexaBase(in);
        FPlainKey = plainKey;
    }
    FPicture = FPlainPicture;  // the outlines' painter detaches it
    MarkHexaSelection(FPicture, in);
    // Stored once the picture is complete, so PictureCurrent compares against what was really
    // drawn.
    FPictureKey = key;
}

// Brings the picture up to date on request, without waiting for a paint.
const QImage& THexaColorPicker::Picture()
{
    if (FColorCells.empty()) BuildCells();
    RenderPicture();
    return FPicture;
}

void THexaColorPicker::paintEvent(QPaintEvent*)
{
    if (FColorCells.empty()) BuildCells();
    RenderPicture();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(0, 0, FPicture);
}

void THexaColorPicker::SetSelectedColor(TColor value)
{
    // The value is kept as given, system colour codes included; only the lookup works on the
    // resolved colour.
    FSelectedColor = value;
    LocateColor(value);
    FollowSelection();
    // Raised on each call, even when the colour is the same as before.
    if (OnChange) OnChange(this);
    // The refresh writes the current colour a hundred times a second; an unchanged picture needs no
    // repaint. A changed one is drawn by the paint, so settings before it cost no picture.
    if (!PictureCurrent()) update();
}

void THexaColorPicker::LocateColor(TColor value)
{
    const TColor rgb = ResolveColor(value, palette());
    if (FColorCells.empty()) BuildCells();
    FSelectionCode = 0;
    FSelectionFound = false;
    // Greys are searched first, so a colour found in both sets is marked in the grey row. Index 0
    // gives code -1 there and 1 in the honeycomb, which keeps 0 free for no match.
    for (std::size_t i = 0; i < FGrayCells.size(); ++i)
        if (FGrayCells[i].Color == rgb) {
            FSelectionCode = -int(i + 1);
            FSelectionFound = true;
            return;
        }
    for (std::size_t i = 0; i < FColorCells.size(); ++i)
        if (FColorCells[i].Color == rgb) {
            FSelectionCode = int(i + 1);
            FSelectionFound = true;
            return;
        }
}

// After a rebuild the same cell may have another colour, so the selection follows the cell and
// takes its new colour. The bounds checks cover a code that no longer fits the arrays; without a
// selected cell the colour becomes clNone.
void THexaColorPicker::ReapplySelection()
{
    TColor c = clNone;
    if (FSelectionCode < 0 && -FSelectionCode - 1 < int(FGrayCells.size()))
        c = FGrayCells[-FSelectionCode - 1].Color;
    else if (FSelectionCode > 0 && FSelectionCode - 1 < int(FColorCells.size()))
        c = FColorCells[FSelectionCode - 1].Color;
    SetSelectedColor(c);
}

int THexaColorPicker::Intensity() const
{
    // Rounding matters because the factor is single precision: 0.29 is stored slightly low, and
    // cutting off the product would give 28 instead of 29.
    return Round(TExtended(FIntensityFactor) * 100);
}

void THexaColorPicker::SetIntensity(int value)
{
    // Percent becomes a factor from 0 to 1: 150 gives 1.5 and is held at 1, and -5 is held at 0.
    FIntensityFactor = std::clamp(TSingle(TExtended(value) / 100), 0.0f, 1.0f);
    UpdateIntensity();
}

void THexaColorPicker::UpdateIntensity()
{
    // Must precede BuildCells, which colours the honeycomb from this value.
    FInnerColor = {FIntensityFactor, FIntensityFactor, FIntensityFactor};
    const TRectL& bar = FLayout.IntensityBarRect;
    MarkForRepaint({bar.left + 10, bar.top - 3, bar.right, bar.bottom + 3});
    FColorCells.clear();
    MarkForRepaint(FLayout.HexagonRect);
    BuildCells();
    // Needs the rebuilt cells. It goes through SetSelectedColor, so OnChange is raised before
    // OnIntensityChange.
    ReapplySelection();
    if (OnIntensityChange) OnIntensityChange(this);
}

void THexaColorPicker::StepIntensity(bool up)
{
    int v = Round(TExtended(FIntensityFactor) * 100);
    // With an increment of 5, a step up from 98 stops at 100 and a step down from 3 stops at 0.
    v = up ? std::min(v + IntensityIncrement, 100) : std::max(v - IntensityIncrement, 0);
    SetIntensity(v);
}
