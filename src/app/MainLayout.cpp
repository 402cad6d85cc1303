/*
 * Builds the main window's widgets in code, connects their handlers and stacks the panels to fit
 * the window. CreateComponents runs one builder per panel and connects the handlers last, so the
 * widgets they use exist and the starting values set while building do not run them. The read-out
 * is built after the panels because it gathers fields and labels that the colour and mixer
 * builders made. The positions given while building are design positions; LayoutPanels later docks
 * the panels anew and keeps only the heights of the upper four.
 */
#include "DesignFont.h"
#include "Magnifier.h"
#include "Main.h"
#include "EditBox.h"
#include "ReadOut.h"
#include "SliderGroup.h"
#include "StripStyle.h"
#include "TickPace.h"
#include "TitleThrottle.h"
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clMaroon = RGB(128, 0, 0);

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template <typename T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& r, const QString& text, const QString& hint)
{
    auto* b = Named(new QToolButton(parent), name);
    b->setAutoRaise(true);
    // A click leaves the focus where it was, so pressing a button does not by itself take it from
    // a field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setText(text);
    b->setToolTip(hint);
    b->setGeometry(r);
    return b;
}

TEditBox* EditBox(QWidget* parent, const char* name, const QRect& r, TEntryKind kind)
{
    auto* e = Named(new TEditBox(kind, parent), name);
    e->setFont(DesignFont("Arial", 11));
    e->setFocusPolicy(Qt::ClickFocus);  // not a Tab stop
    e->setTextMargins(0, 0, 0, 0);
    e->setGeometry(r);
    // Pins the size just given, so the box keeps it whatever its font or size hint would ask for.
    e->setFixedSize(r.size());
    return e;
}

// The font has to be set before adjustSize, which fits the label to its text in that font. Callers
// that need a fixed box resize the result afterwards. L lets a caller get a subclass of QLabel
// back with its own type.
template <typename L = QLabel>
L* Label(QWidget* parent, const char* name, const QPoint& at, const QString& text, const QFont& font)
{
    auto* l = Named(new L(text, parent), name);
    l->setFont(font);
    l->adjustSize();
    l->move(at);
    return l;
}

// A borderless panel would cut off the tops of labels that start above it, so those sit on its parent at the same spot.
template <typename L = QLabel>
L* PanelLabel(QWidget* panel, const char* name, const QPoint& at, const QString& text, const QFont& font)
{
    if (at.y() >= 0) return Label<L>(panel, name, at, text, font);
    // For a panel at (25, 21), a label asked for at (7, -3) goes on the panel's parent at (32,
    // 18), the same spot on screen.
    return Label<L>(panel->parentWidget(), name, panel->pos() + at, text, font);
}

TStaticText* Swatch(QWidget* parent, const char* name, const QRect& r, const QString& hint)
{
    auto* s = Named(new TStaticText(parent), name);
    s->SetBorderStyle(TStaticBorderStyle::sbsSunken);
    s->setToolTip(hint);
    s->setGeometry(r);
    return s;
}
}

void TfrmMain::CreateComponents()
{
    setObjectName("frmMain");
    setWindowTitle("Tintoral");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setFont(DesignFont("MS Sans Serif", 11));
    QPalette pal = palette();
    // The window takes the button colour as its face, the same role that the mixer's style sheet
    // reads as palette(button).
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    CreatePalettesPanel();
    CreateChipsPanel();
    CreateColorPanel();
    CreateMixerPanel();
    CreateMagnifyPanel();
    CreateStatusBar();
    CreateReadOut();

    timTintoral = Named(new QTimer(this), "timTintoral");
    timTintoral->setInterval(TTickPace::MovingInterval);
    // Takes the timer, so the timer has to be made first; it is given an interval here but is not
    // started.
    Pace = new TTickPace(timTintoral, Platform, this);
    Titles = new TTitleThrottle(this);

    // raise() orders a widget among its siblings. Each toggle is the first child made in its
    // panel, so without this the widgets made later would lie over it.
    for (TToggleImage* t : ToggleImages()) t->raise();
    SetOuterBounds(962, 115, 284, 639);
    ConnectHandlers();
}

// The colour dialog is a window of some hundred widgets that most sessions never open.
QColorDialog* TfrmMain::ColorDialog()
{
    // Made on the first call and then kept, so callers must come through here: dlgColor itself can
    // still be null. The window is its parent and deletes it.
    if (!dlgColor) {
        dlgColor = Named(new QColorDialog(this), "dlgColor");
        dlgColor->setOptions(QColorDialog::DontUseNativeDialog);
    }
    return dlgColor;
}

void TfrmMain::CreatePalettesPanel()
{
    grpPalettes = Named(new TGroupPanel(" Palettes ", this), "grpPalettes");
    grpPalettes->setFont(DesignFont("Arial", 11));
    // Of this size only the height carries over to LayoutPanels, which sets the panel's position
    // and width itself. The same holds for the chips, color and mixer panels.
    grpPalettes->resize(274, 41);
    imgTogglePalettes = Named(new TToggleImage(&imgListToggle, grpPalettes), "imgTogglePalettes");

    cboPalettes = Named(new QComboBox(grpPalettes), "cboPalettes");
    cboPalettes->setEditable(false);
    cboPalettes->setFont(DesignFont("Arial", 9));
    cboPalettes->setMaxVisibleItems(20);
    auto* view = new QListView(cboPalettes);
    view->setStyleSheet("QListView::item { height: 12px; }");
    cboPalettes->setView(view);
    // The list is a window of its own, so it does not inherit the font; a drop-down below honours the 20 items.
    cboPalettes->setStyleSheet("QComboBox { combobox-popup: 0; }");
    view->setFont(cboPalettes->font());  // after the style sheet, which resets it
    cboPalettes->setGeometry(10, 15, 146, 20);
    cmdNew = FlatButton(grpPalettes, "cmdNew", {158, 15, 35, 17}, "&New", "Create a New Palette");
    cmdEdit = FlatButton(grpPalettes, "cmdEdit", {194, 15, 35, 17}, "&Edit", "Edit Palette Name");
    cmdDelete = FlatButton(grpPalettes, "cmdDelete", {230, 15, 35, 17}, "&Delete", "Delete Current Palette");
}

void TfrmMain::CreateChipsPanel()
{
    grpChips = Named(new TGroupPanel(" Chips ", this), "grpChips");
    grpChips->setFont(DesignFont("Arial", 11));
    grpChips->resize(274, 97);
    imgToggleChips = Named(new TToggleImage(&imgListToggle, grpChips), "imgToggleChips");

    // Left edges of the eight columns, 32 pixels apart. A chip is 29 wide, which leaves gaps of 3.
    static constexpr int columns[8] = {11, 43, 75, 107, 139, 171, 203, 235};
    // The place in the array is what numbers a chip: txtColor[i] is chip i + 1 for the keys, the
    // clicks and the object name alike. With i = 10 the chip falls in column 2 of the second row,
    // at x 75 and y 47.
    for (int i = 0; i < 16; ++i) {
        auto* chip = new TStaticText(grpChips);
        chip->setObjectName(QStringLiteral("txtColor%1").arg(i + 1));
        chip->setFont(DesignFont("Arial", 9));
        chip->SetColor(0x00FFFFFF);
        chip->SetFontColor(0x00000000);
        // Chip 1 starts with the border that SelectChip gives the current chip, the others with
        // the one it gives a chip being left.
        chip->SetBorderStyle(i == 0 ? TStaticBorderStyle::sbsSingle : TStaticBorderStyle::sbsSunken);
        chip->setFocusPolicy(Qt::ClickFocus);
        // Chip 9 starts one pixel further left and is one pixel wider, so its right edge, 10 + 30,
        // still lines up with that of chip 1 above it, 11 + 29.
        if (i == 8)
            chip->setGeometry(10, 47, 30, 30);
        else
            chip->setGeometry(columns[i % 8], i < 8 ? 15 : 47, 29, 30);
        txtColor[i] = chip;
    }
    lblCtrlH = Named(new TStaticText(grpChips), "lblCtrlH");
    lblCtrlH->setFont(DesignFont("Arial", 9));
    lblCtrlH->setWordWrap(false);
    lblCtrlH->SetFontColor(clNavy);
    lblCtrlH->SetCaption("Use Ctrl+G to grab a Color, keys F1, F2.. select color chips");
    lblCtrlH->setGeometry(10, 80, 254, 12);
}

void TfrmMain::CreateColorPanel()
{
    grpColor = Named(new TGroupPanel(" Color ", this), "grpColor");
    grpColor->setFont(DesignFont("Arial", 11));
    grpColor->resize(274, 58);
    imgToggleColor = Named(new TToggleImage(&imgListToggle, grpColor), "imgToggleColor");

    txtColorCurrent = Named(new TStaticText(grpColor), "txtColorCurrent");
    txtColorCurrent->setFont(DesignFont("Arial", 9));
    txtColorCurrent->SetColor(0x00FFFFFF);
    txtColorCurrent->SetFontColor(0x00000000);
    txtColorCurrent->SetBorderStyle(TStaticBorderStyle::sbsSunken);
    txtColorCurrent->setGeometry(10, 14, 109, 37);
    cmdSnap = FlatButton(grpColor, "cmdSnap", {120, 14, 49, 19}, "Web&Snap", "Change the color to be the nearest web safe value");
    cmdSnap->setVisible(false);
    txtDecRGB = EditBox(grpColor, "txtDecRGB", {170, 14, 59, 17}, TEntryKind::ekDecimal);
    cmdCopyDec = FlatButton(grpColor, "cmdCopyDec", {230, 14, 35, 17}, "C&opy", "Copy the decimal color to the clipboard");
    cmdHash = FlatButton(grpColor, "cmdHash", {152, 34, 17, 17}, "#", "Adds a '#' to the hex color when copied");
    cmdHash->setCheckable(true);
    txtRGB = EditBox(grpColor, "txtRGB", {170, 34, 59, 17}, TEntryKind::ekHex);
    cmdCopy = FlatButton(grpColor, "cmdCopy", {230, 34, 35, 17}, "&Copy", "Copy the Hex color to the clipboard");
    txtToken = Named(new TStaticText(grpColor), "txtToken");
    txtToken->setGeometry(193, 60, 0, 0);
    txtToken->hide();
}

void TfrmMain::CreateMixerPanel()
{
    grpMixer = Named(new TGroupPanel(" Mixer ", this), "grpMixer");
    grpMixer->setFont(DesignFont("Arial", 11));
    grpMixer->resize(274, 195);
    imgToggleMixer = Named(new TToggleImage(&imgListToggle, grpMixer), "imgToggleMixer");

    pagesMixer = Named(new QTabWidget(grpMixer), "pagesMixer");
    pagesMixer->setFont(DesignFont("Arial", 9));
    pagesMixer->setTabPosition(QTabWidget::West);
    // Narrow tabs, so all four fit down the left side as they do at design; the pages share the pickers' face.
    pagesMixer->setStyleSheet(
        "QTabWidget::pane { border: 1px solid palette(mid); padding: 1px 1px 1px 0px; margin-left: -1px;"
        " background: palette(button); }"
        "QTabBar::tab { padding: 5px 1px; border: 1px solid palette(mid); background: palette(button); }"
        "QTabBar::tab:selected { border-right: none; }"
        "QTabBar::tab:hover:!selected { background: palette(light); color: rgb(0, 0, 128); }");
    pagesMixer->setGeometry(4, 15, 265, 175);
    // The pages are made without a parent; addTab hands them to the tab widget, which owns them
    // from then on.
    tabHex = Named(new QWidget, "tabHex");
    tabRainbow = Named(new QWidget, "tabRainbow");
    tabRainbow->setFont(DesignFont("Arial", 11));
    tabHue = Named(new QWidget, "tabHue");
    tabSliders = Named(new TSliderGroup, "tabSliders");
    pagesMixer->addTab(tabHex, "Hex");
    pagesMixer->addTab(tabRainbow, "Rainbow");
    pagesMixer->addTab(tabHue, "Hue");
    pagesMixer->addTab(tabSliders, "Sliders");
    // The tab widget's currentChanged is not connected yet, so this choice does not run
    // ShowMixerPage.
    pagesMixer->setCurrentWidget(tabHex);
    CreateMixerPickers();

    const QFont arial11 = DesignFont("Arial", 11);
    // A sibling of the tab widget and made after it, so it lies over the pages and belongs to no
    // single tab.
    panColorValues = Named(new QWidget(grpMixer), "panColorValues");
    panColorValues->setGeometry(25, 21, 184, 30);
    static constexpr const char* captions[6] = {"Hue", "Sat", "Val", "Red", "Grn", "Blue"};
    static constexpr const char* captionNames[6] = {"lblHueTitle", "lblSatTitle", "lblValTitle",
                                                    "lblRedTitle", "lblGrnTitle", "lblBlueTitle"};
    static constexpr int captionX[6] = {7, 39, 69, 99, 129, 160};
    // At y = -3 these captions become children of grpMixer, not of panColorValues, so hiding or
    // moving the panel would leave them where they are.
    for (int i = 0; i < 6; ++i) PanelLabel(panColorValues, captionNames[i], {captionX[i], -3}, captions[i], arial11);
    // Hue, saturation and value are display boxes and get no change handler in ConnectFields; the
    // red, green and blue boxes after them are entry fields that recolour the current chip.
    txtHue = EditBox(panColorValues, "txtHue", {4, 11, 25, 17}, TEntryKind::ekDisplay);
    txtSaturation = EditBox(panColorValues, "txtSaturation", {35, 11, 25, 17}, TEntryKind::ekDisplay);
    txtValue = EditBox(panColorValues, "txtValue", {66, 11, 25, 17}, TEntryKind::ekDisplay);
    txtDecR = EditBox(panColorValues, "txtDecR", {97, 11, 25, 18}, TEntryKind::ekComponent);
    txtDecG = EditBox(panColorValues, "txtDecG", {128, 11, 25, 18}, TEntryKind::ekComponent);
    txtDecB = EditBox(panColorValues, "txtDecB", {159, 11, 25, 18}, TEntryKind::ekComponent);

    panCMYK = Named(new QWidget(grpMixer), "panCMYK");
    panCMYK->setGeometry(220, 124, 39, 56);
    static constexpr const char* rowCaptions[4] = {"C:", "M:", "Y:", "B:"};
    static constexpr const char* rowNames[4] = {"lblCTitle", "lblMTitle", "lblYTitle", "lblBTitle"};
    static constexpr const char* valueNames[4] = {"lblCyan", "lblMagenta", "lblYellow", "lblBlack"};
    static constexpr const char* percentNames[4] = {"lblCPercent", "lblMPercent", "lblYPercent", "lblBPercent"};
    TValueLabel* values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The rows start at -3, 13, 29 and 45. Only the first is negative, so the "C:" row lands
        // on grpMixer while the other three are children of panCMYK.
        const int y = -3 + 16 * i;
        CmykLabels << PanelLabel(panCMYK, rowNames[i], {0, y}, rowCaptions[i], arial11);
        values[i] = PanelLabel<TValueLabel>(panCMYK, valueNames[i], {12, y}, "100", arial11);
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Fixed, so a shorter number stays right-aligned against the percent sign: the value
        // starts at 12 and ends at 12 + 18 = 30, where the sign begins.
        values[i]->setFixedWidth(18);
        CmykLabels << values[i] << PanelLabel(panCMYK, percentNames[i], {30, y}, "%", arial11);
    }
    // The order follows rowCaptions, so a change to the rows has to be made here as well.
    lblCyan = values[0];
    lblMagenta = values[1];
    lblYellow = values[2];
    lblBlack = values[3];

    StaticText6 = Named(new TStaticText(grpMixer), "StaticText6");
    StaticText6->setGeometry(193, 60, 0, 0);
    StaticText6->hide();
}

// Last, so it lies over every other child of the window.
void TfrmMain::CreateReadOut()
{
    ReadOut = new TReadOut(this);
    // Needs the color and mixer panels to be complete, since it takes the widgets by pointer and
    // CmykLabels is filled by CreateMixerPanel.
    ReadOut->AddSwatch(txtColorCurrent);
    for (TEditBox* field : {txtDecRGB, txtRGB, txtHue, txtSaturation, txtValue, txtDecR, txtDecG, txtDecB})
        ReadOut->AddField(field);
    ReadOut->AddLabels(CmykLabels);
    // The list only carries the labels from one builder to the other; the label widgets themselves
    // live on.
    CmykLabels.clear();
}

void TfrmMain::CreateMagnifyPanel()
{
    grpMagnify = Named(new TGroupPanel(" Magnify ", this), "grpMagnify");
    grpMagnify->setFont(DesignFont("MS Sans Serif", 11));
    grpMagnify->resize(274, 201);
    imgToggleMagnify = Named(new TToggleImage(&imgListToggle, grpMagnify), "imgToggleMagnify");

    const QFont arial11 = DesignFont("Arial", 11);
    panMagnifyTop = Named(new QWidget(grpMagnify), "panMagnifyTop");
    panMagnifyTop->setGeometry(1, 15, 270, 20);
    bevMagnify = Named(new QFrame(panMagnifyTop), "bevMagnify");
    bevMagnify->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevMagnify->setLineWidth(1);
    bevMagnify->setGeometry(0, 18, 270, 2);

    txtHiLite = Swatch(panMagnifyTop, "txtHiLite", {9, 1, 13, 13}, "Change HiLite Color");
    chkHiLite = Named(new QCheckBox("Hi-&Lite", panMagnifyTop), "chkHiLite");
    chkHiLite->setFont(arial11);
    chkHiLite->setToolTip("Show HiLite in Magnification Area");
    chkHiLite->setChecked(true);
    chkHiLite->setGeometry(22, 0, 50, 16);
    txtGrid = Swatch(panMagnifyTop, "txtGrid", {79, 1, 13, 13}, "Change Grid Color");
    chkGrid = Named(new QCheckBox("&Grid", panMagnifyTop), "chkGrid");
    chkGrid->setFont(arial11);
    chkGrid->setToolTip("Show Grid in Magnification Area");
    chkGrid->setChecked(false);
    chkGrid->setGeometry(92, 0, 42, 16);
    auto* stripStyle = new TStripStyle(this);
    lblPoint = Label(panMagnifyTop, "lblPoint", {142, 0}, "Point 1", arial11);
    lblPoint->resize(32, 14);
    // The fallback face's "1" has a foot that would end a pixel past the box; a narrower space keeps it inside.
    if (arial11.family() != QLatin1String("Arial")) {
        QFont pointFont = arial11;
        pointFont.setWordSpacing(-1);
        lblPoint->setFont(pointFont);
    }
    lblPoint->setToolTip("Magnifier Color Sample Size in Pixels");
    trkPoint = Named(new QSlider(Qt::Horizontal, panMagnifyTop), "trkPoint");
    trkPoint->setRange(0, 2);
    trkPoint->setValue(0);
    trkPoint->setPageStep(1);
    trkPoint->setFocusPolicy(Qt::ClickFocus);
    trkPoint->setTickPosition(QSlider::TicksBelow);
    trkPoint->setTickInterval(1);
    trkPoint->setGeometry(173, 0, 23, 16);
    lblZoom = Label(panMagnifyTop, "lblZoom", {202, 0}, "x10", arial11);
    lblZoom->resize(18, 14);
    lblZoom->setToolTip("Magnification Factor");
    trkZoom = Named(new QSlider(Qt::Horizontal, panMagnifyTop), "trkZoom");
    trkZoom->setRange(1, 36);
    trkZoom->setValue(6);
    trkZoom->setTickInterval(5);
    trkZoom->setTickPosition(QSlider::TicksBelow);
    trkZoom->setPageStep(20);
    trkZoom->setFocusPolicy(Qt::ClickFocus);
    trkZoom->setGeometry(219, 0, 50, 16);
    // One style object serves all four controls. setStyle takes no ownership of it, so it has to
    // outlive them.
    for (QWidget* c : std::initializer_list<QWidget*>{chkHiLite, chkGrid, trkPoint, trkZoom}) c->setStyle(stripStyle);

    pntMagnify = Named(new TMagnifier(Platform, grpMagnify), "pntMagnify");
    // The grey shows only through both steps together: auto fill paints the background in the
    // Window colour, which is set here for this widget alone.
    QPalette pal = pntMagnify->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pntMagnify->setPalette(pal);
    pntMagnify->setAutoFillBackground(true);
    pntMagnify->setGeometry(1, 35, 270, 164);
    // These values repeat the starting states of the controls above: "x10", "Point 1", HiLite
    // checked and Grid unchecked. No handler is connected yet to pass them on, so a new default
    // has to be set in both places. The zoom slider's 6 beside a magnification of 10 shows that it
    // holds a position, not the factor itself.
    pntMagnify->SetMagnification(10);
    pntMagnify->SetPointSize(1);
    pntMagnify->SetHiLiteColor(clMaroon);
    pntMagnify->SetHiLite(true);
    pntMagnify->SetGridColor(clNavy);
    pntMagnify->SetGrid(false);
    pntMagnify->SetSmooth(false);
}

void TfrmMain::CreateStatusBar()
{
    statusBar = Named(new TStaticText(this), "statusBar");
    QFont font = DesignFont("Arial", 11);
    font.setItalic(true);
    font.setUnderline(true);
    statusBar->setFont(font);
    statusBar->SetFontColor(clNavy);
    statusBar->setWordWrap(false);
    statusBar->SetBorderStyle(TStaticBorderStyle::sbsSunken);
    // Set after SetBorderStyle, so that this frame is the one that stands.
    statusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // a status panel's bevel is one pixel
    statusBar->SetCaption("More Graphic Arts tools at tintoral.example.org");
    statusBar->setCursor(Qt::PointingHandCursor);
    statusBar->setToolTip("Click to find more Graphic Arts tools");
    // The height of 17 is written again in LayoutPanels, which reserves that much at the bottom;
    // the two have to agree.
    statusBar->resize(274, 17);
}

void TfrmMain::ConnectHandlers()
{
    for (TToggleImage* t : ToggleImages()) {
        // Every panel has its toggle at the same spot, so the position and tooltip are set here
        // once and not in the builders.
        t->move(56, 2);
        t->setToolTip("Click to Toggle Panel");
        t->OnClick = [this](QObject* s) { imgTogglerClick(s); };
    }
    // All chips share one handler; txtColorClick works out the chip's number from the sender's
    // place in the array.
    for (TStaticText* chip : txtColor) chip->OnClick = [this](QObject* s) { txtColorClick(s); };
    txtHiLite->OnClick = [this](QObject* s) { txtHiLiteClick(s); };
    txtGrid->OnClick = [this](QObject* s) { txtGridClick(s); };
    statusBar->OnClick = [this](QObject* s) { statusBarClick(s); };
    lblCtrlH->OnClick = [this](QObject* s) { lblCtrlHClick(s); };

    // activated comes only from a choice made by the user, so filling the list or setting its
    // index in code does not run the handler. The toggled, valueChanged and currentChanged signals
    // below also fire for changes made in code.
    connect(cboPalettes, &QComboBox::activated, this, [this] { cboPalettesChange(cboPalettes); });
    connect(cmdNew, &QToolButton::clicked, this, [this] { cmdNewClick(cmdNew); });
    connect(cmdEdit, &QToolButton::clicked, this, [this] { cmdEditClick(cmdEdit); });
    connect(cmdDelete, &QToolButton::clicked, this, [this] { cmdDeleteClick(cmdDelete); });
    connect(cmdSnap, &QToolButton::clicked, this, [this] { cmdSnapClick(cmdSnap); });
    connect(cmdCopyDec, &QToolButton::clicked, this, [this] { cmdCopyDecClick(cmdCopyDec); });
    connect(cmdCopy, &QToolButton::clicked, this, [this] { cmdCopyClick(cmdCopy); });
    connect(chkHiLite, &QCheckBox::toggled, this, [this] { chkHiLiteClick(chkHiLite); });
    connect(chkGrid, &QCheckBox::toggled, this, [this] { chkGridClick(chkGrid); });
    connect(trkPoint, &QSlider::valueChanged, this, [this] { trkPointChange(trkPoint); });
    connect(trkZoom, &QSlider::valueChanged, this, [this] { trkZoomChange(trkZoom); });
    connect(pagesMixer, &QTabWidget::currentChanged, this, [this](int index) { ShowMixerPage(index); });
    connect(timTintoral, &QTimer::timeout, this, [this] { timTintoralTimer(timTintoral); });
    ConnectFields();
    ConnectSwatches();
    ConnectView();
    ConnectPaletteMenu();
}

void TfrmMain::ShowMixerPage(int index)
{
    // An index without a page gives null, which matches none of the tabs, so no page handler runs;
    // pagesMixerChange is called in every case.
    QWidget* page = pagesMixer->widget(index);
    if (page == tabHex) tabHexShow(tabHex);
    else if (page == tabRainbow) tabRainbowShow(tabRainbow);
    else if (page == tabHue) tabHueShow(tabHue);
    else if (page == tabSliders) tabSlidersShow(tabSliders);
    pagesMixerChange(pagesMixer);
}

void TfrmMain::LayoutPanels()
{
    // A 1-pixel inner border; four panels docked to the top, the status bar to the bottom, Magnify in between.
    const int w = qMax(0, width() - 2);
    int y = 1;
    // Each panel keeps its present height and pushes down those after it. At the design heights of
    // 41, 97, 58 and 195 they start at 1, 42, 139 and 197, and y ends at 392.
    for (TGroupPanel* box : {grpPalettes, grpChips, grpColor, grpMixer}) {
        box->setGeometry(1, y, w, box->height());
        y += box->height();
    }
    // Leaves the bar's 17 pixels and the one-pixel border: a height of 620 puts the bar at 602,
    // and with y at 392 Magnify gets 210.
    const int statusTop = height() - 1 - 17;
    statusBar->setGeometry(1, statusTop, w, 17);
    // In a window shorter than the stacked panels the difference turns negative, so the height
    // stops at 0.
    grpMagnify->setGeometry(1, y, w, qMax(0, statusTop - y));

    // Read after the panel has its new geometry, so that the strip and the magnifier are fitted to
    // the new size.
    const QRect dock = grpMagnify->DockRect();
    // The strip takes the top 20 pixels and the magnifier the rest: a dock 184 high gives 20 and
    // 164. Below 20 the strip shrinks with the dock and the magnifier's height is 0.
    panMagnifyTop->setGeometry(dock.left(), dock.top(), dock.width(), qMin(20, dock.height()));
    bevMagnify->setGeometry(0, 18, dock.width(), 2);
    pntMagnify->setGeometry(dock.left(), dock.top() + 20, dock.width(), qMax(0, dock.height() - 20));
}
