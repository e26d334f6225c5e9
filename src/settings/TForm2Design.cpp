// The dialog's design: every control at its place and size, in device-independent
// pixels relative to its page, with its caption, content and starting state.

#include "InterfaceFont.h"
#include "Pictures.h"
#include "TForm2.h"
#include "Translations.h"

#include <QApplication>
#include <QFrame>
#include <QFontMetrics>
#include <QPalette>
#include <QRegularExpression>
#include <QShortcut>

#include <utility>

namespace {

// Pixel size of the dialog's font (set at 232), shared by the bold labels, bold check boxes and
// metric fields so that bold and plain text use the same size.
constexpr int FontPixels = 11;
// Height of every combo made by MakeCombo. The section and column helpers place a combo 19 pixels
// below its label's top, so a captioned combo spans 40 pixels downward.
constexpr int ComboHeight = 21;

// Places the label by its top-left corner, then sizes it to its translated text. Its width
// therefore follows the language and, when bold, the heavier font.
QLabel* MakeLabel(QWidget* parent, int left, int top, const char* text, bool bold = false)
{
    // The text is translated here, so callers pass the untranslated key (Tellvane::Tn at most call
    // sites).
    auto* label = new QLabel(Tellvane::QTr(text), parent);
    if (bold) label->setFont(InterfaceFont(FontPixels, true));
    label->move(left, top);
    // Runs after the optional bold font is set, so the measured size counts the bold glyphs.
    label->adjustSize();
    return label;
}

// A label of fixed size whose text wraps inside it.
QLabel* MakeWrappedLabel(QWidget* parent, int left, int top, int width, int height, const char* text)
{
    auto* label = new QLabel(Tellvane::QTr(text), parent);
    // Plain text: a note may quote what a server answered (a proxy's <html> page).
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left, top, width, height);
    return label;
}

// A drop-down list that accepts no typing.
QComboBox* MakeCombo(QWidget* parent, int left, int top, int width, const QStringList& items = {})
{
    auto* combo = new QComboBox(parent);
    // Items are added to an empty combo, so QComboBox selects the first one. Callers that want
    // another start, as at 293 and 299, set the index afterwards.
    combo->setEditable(false);
    combo->setGeometry(left, top, width, ComboHeight);
    combo->addItems(items);
    return combo;
}

QPushButton* MakeButton(QWidget* parent, int left, int top, int width, int height, const char* caption)
{
    auto* button = new QPushButton(Tellvane::QTr(caption), parent);
    button->setGeometry(left, top, width, height);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, int left, int top, int width, const char* caption, bool bold = false)
{
    auto* box = new QCheckBox(Tellvane::QTr(caption), parent);
    if (bold) box->setFont(InterfaceFont(FontPixels, true));
    // A check box is 17 pixels tall, the same height as the radio buttons in GroupBox1.
    box->setGeometry(left, top, width, 17);
    return box;
}

void MakeSeparator(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // A sunken horizontal line is drawn as two rows of pixels, so the frame is 2 tall.
    line->setGeometry(left, top, width, 2);
}

// Marks a widget to be drawn in the button-face colour (see TForm2::SetColours).
void UseButtonFace(QWidget* widget) { widget->setProperty(ButtonFaceProperty, true); }

// Read-only, flat, in the button-face colour.
QPlainTextEdit* MakeMemo(QWidget* parent, int left, int top, int width, int height)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setTabChangesFocus(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setGeometry(left, top, width, height);
    UseButtonFace(memo);
    return memo;
}

QLineEdit* MakeMetricField(QWidget* parent, int left, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFont(InterfaceFont(FontPixels, true));
    // 184 pixels wide, the same as the memos and the Sensors page's right column (432 to 616).
    edit->setGeometry(left, top, 184, 21);
    UseButtonFace(edit);
    return edit;
}

// A picture drawn from its SVG when it is first shown: the dialog is built at
// the start but seldom opened, and its pictures (the Experimental page's) would
// otherwise hold half a megabyte of pixels for the whole run.
// The words the pictures of the page "Experimental" show, as a desktop's
// settings name them; drawn in the user's language.
[[maybe_unused]] constexpr const char* PictureWords[] = {
    Tellvane::Tn("Desktop Effects"), Tellvane::Tn("Blur"),         Tellvane::Tn("Blurs what lies behind windows"),
    Tellvane::Tn("On"),              Tellvane::Tn("Colors"),       Tellvane::Tn("Accent color"),
    Tellvane::Tn("Apply accent color to title bars and"), Tellvane::Tn("window borders")};

// Holds the picture's name and size until the label is first shown. showEvent then draws the
// picture once and keeps the pixmap. Until that first show, the label has no pixmap at all.
class TPictureLabel final : public QLabel {
public:
    TPictureLabel(QWidget* parent, QString picture, QSize size)
        : QLabel(parent), FPicture(std::move(picture)), FSize(size)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!FPicture.isEmpty()) {
            // The translator turns each word the picture asks for back into a UTF-8 key and
            // translates it. The keys are the ones listed in PictureWords.
            setPixmap(Picture(FPicture, FSize, [](const QString& words) { return Tellvane::QTr(words.toUtf8().constData()); }));
            // An empty name marks the picture as drawn. Later shows, such as returning to the
            // Experimental page, keep the pixmap and skip the redraw.
            FPicture.clear();
        }
        QLabel::showEvent(event);
    }

private:
    QString FPicture; // empty once drawn
    QSize FSize;
};

QLabel* MakePicture(QWidget* parent, int left, int top, int width, int height, const char* picture)
{
    // The size captured here is the one the picture is drawn at. A later setGeometry (as at 381)
    // changes the label's box but not this size.
    auto* image = new TPictureLabel(parent, QString::fromLatin1(picture), QSize(width, height));
    image->setGeometry(left, top, width, height);
    return image;
}

// A white panel with a flat border.
QWidget* MakePanel(QWidget* parent, int left, int top, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setLineWidth(1);
    // Without autoFillBackground, the white Window colour set below would not be painted behind
    // the panel's children.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, Qt::white);
    // With QFrame's default plain shadow, the Box line is drawn in the WindowText colour, so this
    // grey is the panel's border.
    colours.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));
    panel->setPalette(colours);
    panel->setGeometry(left, top, width, height);
    return panel;
}

// A link label; its left edge is set at creation, beside its label.
TWebLabel* MakeWebLabel(QWidget* parent, int top, const char* address)
{
    auto* link = new TWebLabel(parent);
    link->SetAddress(QString::fromLatin1(address));
    link->move(0, top);
    return link;
}

// Items of both Maximum Temperature combos, from 100 down to 70 in steps of 5. As the first item
// added, "100" starts selected.
const QStringList TemperatureMaxima{"100", "95", "90", "85", "80", "75", "70"};

} // namespace

// The underlined font is copied from the label's current font, so only the underline changes.
TWebLabel::TWebLabel(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // In the link colour of the dialog's palette (see TForm2::SetColours).
    setForegroundRole(QPalette::Link);
    setCursor(Qt::PointingHandCursor);
}

// Both setters call Present, so the shown text always reflects the latest address and the latest
// room together.
void TWebLabel::SetAddress(const QString& address)
{
    FAddress = address;
    Present();
}

void TWebLabel::SetRoom(int width)
{
    FRoom = width;
    Present();
}

// Shortens the address to fit FRoom using this label's own font metrics, shows the result, and
// resizes the label to that text.
void TWebLabel::Present()
{
    const QFontMetrics metrics(font());
    const QString shown = ShortestAddressFitting(FAddress, FRoom, [&](const QString& text) { return metrics.horizontalAdvance(text); });
    setText(shown);
    // The tooltip carries the full address only when the shown text was shortened; when the whole
    // address fits, the tooltip is empty.
    setToolTip(shown == FAddress ? QString() : FAddress);
    // Resizing to the shown text keeps the clickable area the width of the text itself.
    adjustSize();
}

QString ShortestAddressFitting(const QString& address, int room, const std::function<int(const QString&)>& width)
{
    // A negative room means no limit, so the address is returned whole.
    if (room < 0 || width(address) <= room) return address;
    // Without its scheme, "www." and the last slash, then its host alone:
    // a reader still knows where it leads. What is left is cut at its end,
    // never in the middle of the host.
    QString bare = address;
    bare.remove(QRegularExpression(QStringLiteral("^[a-z]+://")));
    if (bare.startsWith(QLatin1String("www."))) bare.remove(0, 4);
    // Only one trailing slash is removed.
    if (bare.endsWith(QLatin1Char('/'))) bare.chop(1);
    if (width(bare) <= room) return bare;
    // Everything before the first slash, so a port written after the host stays in.
    const QString host = bare.section(QLatin1Char('/'), 0, 0);
    if (width(host) <= room) return host;
    // Drops characters from the end until the text plus the ellipsis fits. At 7 pixels per
    // character and room 50, "example.org" becomes "exampl…". If not even one character fits, only
    // the ellipsis is returned.
    QString cut = host;
    const QString ellipsis(QChar(0x2026));
    while (!cut.isEmpty() && width(cut + ellipsis) > room) cut.chop(1);
    return cut + ellipsis;
}

void TWebLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, then the callback if one is set. The callback fires on any
    // mouse button's release over the label.
    QLabel::mouseReleaseEvent(event);
    if (OnClick) OnClick();
}

// Builds all four pages and the bottom row. Colours and tab order come last because both need
// every control to exist.
void TForm2::CreateElements()
{
    setWindowTitle(Tellvane::QTr("Settings"));
    // A fixed dialog border that stays on top of other windows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(InterfaceFont(FontPixels));
    // The bottom row at y 551 (25 tall) and the tab widget ending at 545 are laid out for this
    // fixed client size.
    setFixedSize(Form2ClientWidth, Form2ClientHeight);

    // Bottom row.
    Button3 = MakeButton(this, 8, 551, 105, 25, Tellvane::Tn("&Reset All"));
    Button1 = MakeButton(this, 485, 551, 75, 25, Tellvane::Tn("&OK"));
    Button2 = MakeButton(this, 566, 551, 75, 25, Tellvane::Tn("&Cancel"));
    // OK is the default button, so Enter in the dialog presses it.
    Button1->setDefault(true);
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(8, 8, 633, 537);
    // The pages are created without a parent; addTab reparents them into the tab widget.
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet1, Tellvane::QTr("Monitors"));
    PageControl1->addTab(TabSheet2, Tellvane::QTr("Sensors"));
    PageControl1->addTab(TabSheet3, Tellvane::QTr("Experimental"));
    // The keys of a tabbed dialog, whichever control has the focus (the
    // lists and the tree would take them for themselves): Ctrl+Tab and
    // Ctrl+PageDown to the next page, Ctrl+Shift+Tab and Ctrl+PageUp back,
    // round at either end.
    const auto turnPage = [this](int by) {
        // The page count is read when the key is pressed, so the Machine page added later is
        // included. Adding the count before the modulo keeps the index non-negative: from page 0
        // of 4, going back by one gives (0 - 1 + 4) % 4 = 3, the last page.
        const int pages = PageControl1->count();
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + by + pages) % pages);
    };
    // The shortcuts are children of the dialog. With QShortcut's default window context, they fire
    // whichever child holds the focus.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        new QShortcut(keys, this, [turnPage] { turnPage(1); });
    // Ctrl+Shift+Tab can arrive as Backtab or as Tab with Shift, so both forms are registered.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        new QShortcut(keys, this, [turnPage] { turnPage(-1); });

    // --- Page "Monitors": five sections, each a bold heading over its
    // hardware combo and up to three labelled columns.
    QWidget* page = TabSheet1;
    // The lines fall between the five section rows. The one at 398 sits above the Sound area,
    // below the taller storage section (261 to 382).
    for (const int top : {62, 126, 190, 254, 398}) MakeSeparator(page, 8, top, 608);
    // Makes a bold heading and, 19 pixels below it, a 217-wide hardware combo at the left edge.
    // Only the combo is returned; the heading is not kept.
    const auto section = [page](int labelTop, const char* heading) {
        MakeLabel(page, 8, labelTop, heading, true);
        return MakeCombo(page, 8, labelTop + 19, 217);
    };
    // Returns both the caption and the combo, so callers that keep the caption (Label7,
    // DiskAltLabel, Label6) can take it with std::tie.
    const auto column = [page](int left, int width, int labelTop, const char* caption, const QStringList& items = {}) {
        QLabel* label = MakeLabel(page, left, labelTop, caption);
        QComboBox* combo = MakeCombo(page, left, labelTop + 19, width, items);
        return std::pair{label, combo};
    };
    ComboBox1 = section(8, Tellvane::Tn("Processor:"));
    ComboBox9 = column(240, 121, 8, Tellvane::Tn("Load:")).second;
    ComboBox10 = column(367, 121, 8, Tellvane::Tn("Temperature:")).second;
    std::tie(Label7, CpuTempComboBox) = column(494, 122, 8, Tellvane::Tn("Maximum Temperature:"), TemperatureMaxima);

    ComboBox2 = section(72, Tellvane::Tn("Video Card:"));
    ComboBox11 = column(240, 121, 72, Tellvane::Tn("Load:")).second;
    ComboBox12 = column(367, 121, 72, Tellvane::Tn("Temperature:")).second;
    GpuTempComboBox = column(494, 122, 72, Tellvane::Tn("Maximum Temperature:"), TemperatureMaxima).second;

    ComboBox3 = section(136, Tellvane::Tn("Memory:"));
    ComboBox13 = column(240, 121, 136, Tellvane::Tn("Used:")).second;
    ComboBox14 = column(367, 121, 136, Tellvane::Tn("Free:")).second;

    ComboBox4 = section(200, Tellvane::Tn("Network:"));
    ComboBox15 = column(240, 121, 200, Tellvane::Tn("Upload:")).second;
    ComboBox16 = column(367, 121, 200, Tellvane::Tn("Download:")).second;
    // The items are translated here because the combo receives finished strings, not keys.
    ComboBox17 = column(494, 122, 200, Tellvane::Tn("Metric Format:"), {Tellvane::QTr("Mbit / Gbit"), Tellvane::QTr("bytes / Kb / Mb")}).second;
    // Starts on "bytes / Kb / Mb" instead of the first item.
    ComboBox17->setCurrentIndex(1);

    ComboBox5 = section(261, Tellvane::Tn("Storage:"));
    DiskComboBox = column(240, 121, 261, Tellvane::Tn("Metric:")).second;
    std::tie(DiskAltLabel, DiskAltComboBox) = column(367, 121, 261, Tellvane::Tn("Metric 2:"));
    std::tie(Label6, ComboBox22) = column(494, 122, 261, Tellvane::Tn("Metric Format:"), {Tellvane::QTr("Original values"), Tellvane::QTr("bytes / Kb / Mb")});
    ComboBox22->setCurrentIndex(1);
    // Rows 2 to 4 hold extra storage devices, 27 pixels apart. Their combos start at 24 to leave
    // room for the number label.
    Label26 = MakeLabel(page, 8, 310, "2:");
    ComboBox6 = MakeCombo(page, 24, 307, 201);
    ComboBox18 = MakeCombo(page, 240, 307, 121);
    Label27 = MakeLabel(page, 8, 337, "3:");
    ComboBox7 = MakeCombo(page, 24, 334, 201);
    ComboBox19 = MakeCombo(page, 240, 334, 121);
    Label28 = MakeLabel(page, 8, 364, "4:");
    ComboBox8 = MakeCombo(page, 24, 361, 201);
    ComboBox20 = MakeCombo(page, 240, 361, 121);
    Button4 = MakeButton(page, 367, 278, 112, 25, Tellvane::Tn("Sync All &Metrics"));
    GroupBox1 = new QGroupBox(Tellvane::QTr("Metric Mode:"), page);
    GroupBox1->setGeometry(367, 307, 249, 75);
    RadioButton1 = new QRadioButton(Tellvane::QTr("Show &1 Disk Diagram with 1 or 2 Metrics"), GroupBox1);
    RadioButton1->setGeometry(17, 22, 222, 17);
    RadioButton2 = new QRadioButton(Tellvane::QTr("Show &4 Disk Bars:"), GroupBox1);
    RadioButton2->setGeometry(17, 45, 121, 17);
    // Radio buttons inside one group box exclude each other, so the dialog starts in the four-bar
    // mode.
    RadioButton2->setChecked(true);
    // Coordinates are relative to GroupBox1, placing the box just right of RadioButton2 on the
    // same row.
    CheckBox1 = MakeCheckBox(GroupBox1, 144, 45, 95, Tellvane::Tn("Delay &Fall-off"));

    // Sound.
    Label21 = MakeLabel(page, 8, 405, Tellvane::Tn("Sound:"), true);
    ComboBox21 = MakeCombo(page, 8, 424, 353);
    Label22 = MakeWrappedLabel(page, 8, 451, 353, 30,
                               Tellvane::Tn("To monitor system sound activity you have to select a loopback interface (e.g. "
                               "\"Sound Mix\", \"What U Hear\"). Not all sound cards support it. "));
    Label24 = MakeLabel(page, 8, 482, Tellvane::Tn("Uses addon BASS library:"));
    WebLabel1 = MakeWebLabel(page, 482, SoundServerAddress);
    GroupBox2 = new QGroupBox(QStringLiteral("..."), page);
    GroupBox2->setGeometry(367, 405, 100, 92);
    TrackBar1 = new QSlider(Qt::Vertical, GroupBox2);
    // By the labels at 338 to 340, level 10 sits beside "- 100". The starting value of 9 is
    // therefore one step below it.
    TrackBar1->setGeometry(19, 15, 42, 73);
    // The value is the level: 20 (boost 200) at the top beside "- 200", 0 at
    // the bottom, so that the up key, the wheel and the groove's fill all
    // raise the boost. Its position counted from the top is 20 - level.
    TrackBar1->setRange(0, 20);
    TrackBar1->setTickPosition(QSlider::TicksBothSides);
    TrackBar1->setTickInterval(3);
    TrackBar1->setValue(9);
    Label30 = MakeLabel(GroupBox2, 61, 19, "- 200");
    Label31 = MakeLabel(GroupBox2, 61, 44, "- 100");
    Label32 = MakeLabel(GroupBox2, 61, 69, "- 0");
    Memo1 = MakeMemo(page, 473, 411, 143, 85);

    // --- Page "Sensors".
    page = TabSheet2;
    Label8 = MakeLabel(page, 8, 8, Tellvane::Tn("List of Hardware and Sensor data received from the system:"));
    TreeView1 = new TCatalogueTreeView(page);
    TreeView1->setGeometry(8, 27, 409, 418);
    Label17 = MakeWrappedLabel(page, 8, 451, 608, 30, SensorsAdvice);
    Label25 = MakeLabel(page, 8, 482, Tellvane::Tn("Download from:"));
    WebLabel2 = MakeWebLabel(page, 482, SensorToolsAddress);
    Label23 = MakeLabel(page, 432, 8, Tellvane::Tn("Custom Metrics:"), true);
    Label34 = MakeWrappedLabel(page, 432, 27, 184, 43,
                               Tellvane::Tn("You can select up to 2 additional metrics from the tree on the left to be monitored "
                               "on main windows."));
    Label29 = MakeLabel(page, 432, 72, Tellvane::Tn("Metric 1:"));
    Edit2 = MakeMetricField(page, 432, 91);
    Memo2 = MakeMemo(page, 432, 118, 184, 85);
    Button5 = MakeButton(page, 432, 209, 103, 25, Tellvane::Tn("Select Metric &1"));
    Button6 = MakeButton(page, 541, 209, 75, 25, Tellvane::Tn("Clear"));
    MakeSeparator(page, 432, 254, 184);
    Label33 = MakeLabel(page, 433, 264, Tellvane::Tn("Metric 2:"));
    Edit3 = MakeMetricField(page, 432, 283);
    Memo3 = MakeMemo(page, 432, 310, 184, 85);
    Button7 = MakeButton(page, 432, 401, 103, 25, Tellvane::Tn("Select Metric &2"));
    Button8 = MakeButton(page, 541, 401, 75, 25, Tellvane::Tn("Clear"));
    MakeSeparator(page, 432, 444, 184);

    // --- Page "Experimental".
    page = TabSheet3;
    Label35 = MakeLabel(page, 8, 8, Tellvane::Tn("These features are EXPERIMENTAL and may not work properly:"));
    cbTest1 = MakeCheckBox(page, 8, 35, 400, Tellvane::Tn("Add ACRYLIC-BLUR-BEHIND support"), true);
    StaticText1 = MakeLabel(page, 26, 58, Tellvane::Tn("To control the setting go to your desktop's settings -> Desktop Effects -> Blur:"));
    Panel1 = MakePanel(page, 24, 82, 345, 95);
    // The pictures are children of the panels, so their coordinates count from each panel's
    // corner. They are drawn only when the Experimental page is first shown.
    Image4 = MakePicture(Panel1, 8, 31, 32, 32, "arrow-right");
    Image1 = MakePicture(Panel1, 88, 2, 253, 91, "transparency-switch");
    cbTest2 = MakeCheckBox(page, 8, 194, 400, Tellvane::Tn("Add ACCENT-COLOR-BACKGROUND support"), true);
    Panel2 = MakePanel(page, 24, 224, 345, 121);
    Image5 = MakePicture(Panel2, 2, 44, 32, 32, "arrow-right");
    // Drawn at 309 by 124 from the size captured here, although the geometry at 381 then makes the
    // label 119 tall.
    Image6 = MakePicture(Panel2, 35, 0, 309, 124, "accent-colour");
    // The panel's border stays drawn over the picture's lower edge.
    Image6->setGeometry(35, 1, 309, 119);
    CheckBox2 = MakeCheckBox(page, 8, 364, 400, Tellvane::Tn("Show Utilization Bars (CPU load) for all CPU cores "), true);
    Label38 = MakeWrappedLabel(page, 26, 387, 583, 30,
                               Tellvane::Tn("This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for "
                               "each CPU core to show the current load. Please note that no historical information "
                               "will be shown."));
    MakeSeparator(page, 8, 442, 608);
    Label36 = MakeWrappedLabel(page, 8, 451, 608, 30,
                               Tellvane::Tn("Auto-Detect color theme will automatically adjust this Application colors to follow "
                               "the desktop's global setting: Appearance -> Colors -> Color scheme  [Light or Dark]"));
    Label37 = MakeLabel(page, 8, 482,
                        Tellvane::Tn("Transparent color theme will require at least one of the above \"Add ...\" options to be "
                        "activated."));

    // --- Page "Machine".
    TabSheet4 = new QWidget;
    // Added after the other three pages, so it is the fourth tab, and its controls come after the
    // Experimental page's in the tab order.
    PageControl1->addTab(TabSheet4, Tellvane::QTr("Machine"));
    page = TabSheet4;
    ServerLabel = MakeLabel(page, 8, 8, Tellvane::Tn("Machine to watch:"), true);
    ServerEdit = new QLineEdit(page);
    ServerEdit->setGeometry(8, 27, 400, 21);
    ServerEdit->setPlaceholderText(Tellvane::QTr("this computer"));
    ServerHelp = MakeWrappedLabel(page, 8, 56, 608, 58,
                                  Tellvane::Tn("Leave it empty to watch this computer. To watch another machine, give the address of "
                                  "the Prometheus node_exporter it runs: http://HOST:PORT or https://HOST:PORT (port "
                                  "9100 when left out). A user name and password for it are read from your ~/.netrc. "
                                  "After OK the sensors and every diagram come from that machine."));
    ServerCaLabel = MakeLabel(page, 8, 122, Tellvane::Tn("Certificate authority file (https, optional):"));
    ServerCaEdit = new QLineEdit(page);
    ServerCaEdit->setGeometry(8, 141, 400, 21);
    ServerCaEdit->setPlaceholderText(Tellvane::QTr("the system's certificates"));
    ServerNote = MakeWrappedLabel(page, 8, 172, 608, 30, "");
    InstanceLabel = MakeLabel(page, 8, 212, Tellvane::Tn("Instance (a Prometheus server watches several machines):"));
    InstanceComboBox = new QComboBox(page);
    InstanceComboBox->setGeometry(8, 231, 400, 21);
    // Starts disabled. ShowInstances enables it once a Prometheus server's list holds at least one
    // entry.
    InstanceComboBox->setEnabled(false);
    InstanceNote = MakeWrappedLabel(page, 8, 260, 608, 44,
                                    Tellvane::Tn("The address of a Prometheus server lists here the node_exporters it watches; "
                                    "its diagrams then start with the last 100 seconds."));
    // Single-shot after 600 ms. ServerChoiceChanged restarts it on each change, so it fires only
    // once the address has stopped changing for that long.
    InstanceTimer = new QTimer(this);
    InstanceTimer->setSingleShot(true);
    InstanceTimer->setInterval(600);
    // Repeats every 100 ms. AskInstances starts it, and InstancesPolled stops it once the
    // background answer is ready.
    InstancePoll = new QTimer(this);
    InstancePoll->setInterval(100);
    // Single-shot; InstancesPolled restarts it after each answer while the dialog is visible.
    InstanceRefresh = new QTimer(this);
    InstanceRefresh->setSingleShot(true);
    InstanceRefresh->setInterval(InstanceRefreshMs);

    Timer1 = new QTimer(this);
    // Repeats every 500 ms; it is not started here.
    Timer1->setInterval(500);

    // Marked before SetColours runs, so that call colours the tree along with the memos and metric
    // fields.
    UseButtonFace(TreeView1);
    const QPalette desktop = QApplication::palette();
    // Starts from the application palette's window and text colours.
    SetColours(desktop.color(QPalette::Window), desktop.color(QPalette::WindowText));
    SetTabOrder();
}

// Sets the order Tab moves through: the Monitors page first, then the Sensors, Experimental and
// Machine pages, then the bottom row.
void TForm2::SetTabOrder()
{
    // Section by section, left to right; in the storage section the extra
    // device combos before the metric combos, then the mode group, the sound
    // combo, the level group and the device information.
    const std::vector<QWidget*> monitors{
        ComboBox1,  ComboBox9,    ComboBox10,   CpuTempComboBox, ComboBox2,  ComboBox11,      ComboBox12,
        GpuTempComboBox, ComboBox3, ComboBox13, ComboBox14,      ComboBox4,  ComboBox15,      ComboBox16,
        ComboBox17, ComboBox5,    ComboBox6,    ComboBox7,       ComboBox8,  DiskComboBox,    ComboBox18,
        ComboBox19, ComboBox20,   DiskAltComboBox, Button4,      ComboBox22, RadioButton1,    RadioButton2,
        CheckBox1,  ComboBox21,   TrackBar1,    Memo1};
    // Then the pages "Sensors" and "Experimental", and the bottom row. Tab
    // skips the controls of the pages not shown.
    std::vector<QWidget*> chain = monitors;
    // The Machine page's three fields come after the Experimental check boxes and before Reset
    // All, OK and Cancel.
    chain.insert(chain.end(), {TreeView1, Edit2, Memo2, Button5, Button6, Edit3, Memo3, Button7, Button8, cbTest1,
                               cbTest2, CheckBox2, ServerEdit, ServerCaEdit, InstanceComboBox, Button3, Button1, Button2});
    // Each call puts the second widget right after the first; chaining neighbours in order builds
    // the whole sequence. The 50 widgets take 49 calls.
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}
