// The settings dialog on Qt's offscreen platform: its controls, link labels,
// tab order, showing, welcome message, results and the catalogue's tree view,
// with a provider the test controls behind a host of the test's own.

#include "CatalogueView.h"
#include "DialogTestHost.h"
#include "HardwareProvider.h"
#include "LocalNamespaces.h"
#include "Pictures.h"
#include "ScriptedBoxes.h"
#include "TForm2.h"
#include "TempDir.h"
#include "TestProvider.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using TKind = TShownBox::TKind;

// The fixture gives each test a fresh temporary directory, scripted message boxes, a host and a
// provider whose hardware and sensors the test sets directly. Every dialog is built through
// Create, so it uses that host, those boxes and a recorder of opened web addresses.
class SettingsDialogTest : public testing::Test {
protected:
    // The provider gets two pieces of hardware with four sensors. The catalogue built from them
    // has 8 nodes: two groups, two hardware nodes and four sensors. The tree tests rely on the
    // "Amperes" sensor being of a type the dialog does not know.
    void SetUp() override
    {
        // The service shares the fixture's provider, so sensors or hardware added to Provider
        // later are seen on the next rebuild.
        Host.Service = std::make_shared<TWbemService>(TestHardwareNamespace, Provider);
        // The ini path points into the temporary directory and the file is not created here. Tests
        // that must not see the welcome message write it themselves.
        Host.Ini = Dir / "tellvane.ini";
        Host.Boxes = &Boxes;
        Provider->AddHardware("/cpu/0", "Processor A", "Cpu");
        Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 10, "/cpu/0");
        Provider->SetSensor("/cpu/0/load/1", "CPU Core #1", "Load", 10, "/cpu/0");
        Provider->SetSensor("/cpu/0/x/0", "Odd", "Amperes", 1, "/cpu/0");
        Provider->AddHardware("/ram", "Memory", "Memory");
        Provider->SetSensor("/ram/data/0", "Used Memory", "Data", 3, "/ram");
    }

    // `effects` is captured by value, so each dialog keeps the desktop effects it was created
    // with. Opening a web address only appends it to Opened, so the link tests can check the order
    // of the clicks.
    std::unique_ptr<TForm2> Create(TDesktopEffects effects = {})
    {
        TForm2Services services;
        services.Host = &Host;
        services.Boxes = &Boxes;
        services.DesktopEffects = [effects] { return effects; };
        services.OpenWebAddress = [this](const std::string& address) { Opened.push_back(address); };
        auto dialog = std::make_unique<TForm2>(std::move(services));
        // The host keeps a non-owning pointer to the dialog. Each call to Create replaces it with
        // the newest dialog, which the caller owns through the returned pointer.
        Host.Dialog = dialog.get();
        return dialog;
    }

    // Shows the dialog modally and runs `whileOpen` inside its loop, which is
    // to close it; the result.
    static int RunModal(TForm2& dialog, const std::function<void()>& whileOpen)
    {
        // A zero-delay single shot runs only once the modal loop of ShowModal is spinning. Because
        // the dialog is the context object, the call is dropped if the dialog is gone first.
        // `whileOpen` is copied into the lambda because it runs after this call has started to
        // wait.
        QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
            whileOpen();
            // If `whileOpen` forgot to close the dialog, done(-1) ends the loop, so the test fails
            // instead of hanging.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.done(-1);
            }
        });
        return dialog.ShowModal();
    }

    // Members are destroyed in reverse order. Boxes and the directory therefore outlive the host,
    // which points at Boxes and names the ini file inside the directory.
    TempDir Dir;
    ScriptedBoxes Boxes;
    TestHost Host;
    // The provider is created before SetUp runs and is shared with every service that SetUp or a
    // test builds over it.
    std::shared_ptr<TTableProvider> Provider = std::make_shared<TTableProvider>();
    std::vector<std::string> Opened;
};

// --- the surface ---

struct TPlace {
    // Geometry is relative to the parent widget, so controls inside a group or page are given in
    // that container's coordinates.
    QWidget* Control;
    QRect Geometry;
    const char* Caption; // nothing to check when null
};

// Labels give their text, buttons (checkboxes and radio buttons included) their text, and group
// boxes their title. Any other control, such as a combo box, gives an empty string, which is why
// such entries carry a null Caption.
QString CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return {};
}

TEST_F(SettingsDialogTest, ControlsSitWhereTheDesignPutsThemWithTheirCaptions)
{
    auto dialog = Create();
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    // The size and the minimum-equals-maximum check together pin the dialog to one size that
    // cannot be changed by dragging.
    EXPECT_EQ(dialog->size(), QSize(649, 583));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a fixed border";
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->font().pixelSize(), 11);
    ASSERT_EQ(dialog->PageControl1->count(), 4);
    EXPECT_EQ(dialog->PageControl1->tabText(0), "Monitors");
    EXPECT_EQ(dialog->PageControl1->tabText(1), "Sensors");
    EXPECT_EQ(dialog->PageControl1->tabText(2), "Experimental");
    EXPECT_EQ(dialog->PageControl1->tabText(3), "Machine") << "the machine watched, added after the three";

    const TForm2& d = *dialog;
    // Each entry lists a control, its exact rectangle within its parent and its caption. The '&'
    // in a caption marks its keyboard mnemonic and is part of the text compared.
    const std::vector<TPlace> places{
        {d.Button3, {8, 551, 105, 25}, "&Reset All"},
        {d.Button1, {485, 551, 75, 25}, "&OK"},
        {d.Button2, {566, 551, 75, 25}, "&Cancel"},
        {d.PageControl1, {8, 8, 633, 537}, nullptr},
        {d.ComboBox1, {8, 27, 217, 21}, nullptr},
        {d.ComboBox10, {367, 27, 121, 21}, nullptr},
        {d.GpuTempComboBox, {494, 91, 122, 21}, nullptr},
        {d.ComboBox5, {8, 280, 217, 21}, nullptr},
        {d.ComboBox8, {24, 361, 201, 21}, nullptr},
        {d.ComboBox20, {240, 361, 121, 21}, nullptr},
        {d.Button4, {367, 278, 112, 25}, "Sync All &Metrics"},
        {d.GroupBox1, {367, 307, 249, 75}, "Metric Mode:"},
        {d.RadioButton1, {17, 22, 222, 17}, "Show &1 Disk Diagram with 1 or 2 Metrics"},
        {d.ComboBox21, {8, 424, 353, 21}, nullptr},
        {d.Label22, {8, 451, 353, 30},
         "To monitor system sound activity you have to select a loopback interface (e.g. \"Sound Mix\", \"What U "
         "Hear\"). Not all sound cards support it. "},
        {d.GroupBox2, {367, 405, 100, 92}, "..."},
        {d.TrackBar1, {19, 15, 42, 73}, nullptr},
        {d.Memo1, {473, 411, 143, 85}, nullptr},
        {d.TreeView1, {8, 27, 409, 418}, nullptr},
        {d.Label17, {8, 451, 608, 30},
         "If you don't see any sensors listed above, please make sure that the kernel's hardware monitoring drivers "
         "are loaded (the \"sensors-detect\" tool finds them). You can download the tools from the link below."},
        {d.Edit2, {432, 91, 184, 21}, nullptr},
        {d.Memo3, {432, 310, 184, 85}, nullptr},
        {d.Button5, {432, 209, 103, 25}, "Select Metric &1"},
        {d.Button8, {541, 401, 75, 25}, "Clear"},
        {d.Label34, {432, 27, 184, 43},
         "You can select up to 2 additional metrics from the tree on the left to be monitored on main windows."},
        {d.Panel2, {24, 224, 345, 121}, nullptr},
        {d.Label38, {26, 387, 583, 30},
         "This option will add two more CPU Load diagrams (for CCD1 and CCD2) with bars for each CPU core to show "
         "the current load. Please note that no historical information will be shown."},
        {d.Label36, {8, 451, 608, 30},
         "Auto-Detect color theme will automatically adjust this Application colors to follow the desktop's global "
         "setting: Appearance -> Colors -> Color scheme  [Light or Dark]"},
    };
    for (const TPlace& place : places) {
        // The trace names each control by its caption and class, so a failing rectangle says which
        // of the many entries it belongs to.
        SCOPED_TRACE(CaptionOf(place.Control).toStdString() + " " + place.Control->metaObject()->className());
        EXPECT_EQ(place.Control->geometry(), place.Geometry);
        if (place.Caption) {
            EXPECT_EQ(CaptionOf(place.Control), QString::fromUtf8(place.Caption));
        }
    }

    // Captions without a size of their own: their top-left corner and text.
    const std::vector<std::tuple<QLabel*, QPoint, const char*>> labels{
        {d.Label7, {494, 8}, "Maximum Temperature:"},
        {d.DiskAltLabel, {367, 261}, "Metric 2:"},
        {d.Label6, {494, 261}, "Metric Format:"},
        {d.Label27, {8, 337}, "3:"},
        {d.Label21, {8, 405}, "Sound:"},
        {d.Label24, {8, 482}, "Uses addon BASS library:"},
        {d.Label8, {8, 8}, "List of Hardware and Sensor data received from the system:"},
        {d.Label25, {8, 482}, "Download from:"},
        {d.Label33, {433, 264}, "Metric 2:"},
        {d.Label35, {8, 8}, "These features are EXPERIMENTAL and may not work properly:"},
        {d.StaticText1, {26, 58}, "To control the setting go to your desktop's settings -> Desktop Effects -> Blur:"},
        {d.Label37, {8, 482},
         "Transparent color theme will require at least one of the above \"Add ...\" options to be activated."},
    };
    // Only the corner is compared, because the size of these labels follows their text.
    for (const auto& [label, corner, text] : labels) {
        EXPECT_EQ(label->pos(), corner) << text;
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    EXPECT_TRUE(d.Label21->font().bold());
    EXPECT_TRUE(d.Label23->font().bold());
    EXPECT_FALSE(d.Label24->font().bold());
    EXPECT_EQ(d.cbTest1->text(), "Add ACRYLIC-BLUR-BEHIND support");
    EXPECT_EQ(d.cbTest2->text(), "Add ACCENT-COLOR-BACKGROUND support");
    EXPECT_EQ(d.CheckBox2->text(), "Show Utilization Bars (CPU load) for all CPU cores ");
    EXPECT_TRUE(d.cbTest1->font().bold());
    EXPECT_EQ(d.cbTest2->pos(), QPoint(8, 194));

    // Contents and starting states.
    const QStringList maxima{"100", "95", "90", "85", "80", "75", "70"};
    // Both temperature lists hold the same seven maxima, from 100 down to 70 in steps of five, and
    // cannot be typed into.
    for (const QComboBox* combo : {d.CpuTempComboBox, d.GpuTempComboBox}) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, maxima);
        EXPECT_FALSE(combo->isEditable());
    }
    EXPECT_EQ(d.ComboBox17->currentText(), "bytes / Kb / Mb");
    EXPECT_EQ(d.ComboBox17->itemText(0), "Mbit / Gbit");
    EXPECT_EQ(d.ComboBox22->currentText(), "bytes / Kb / Mb");
    EXPECT_EQ(d.ComboBox22->itemText(0), "Original values");
    EXPECT_TRUE(d.RadioButton2->isChecked());
    EXPECT_FALSE(d.RadioButton1->isChecked());
    EXPECT_EQ(d.TrackBar1->minimum(), 0);
    EXPECT_EQ(d.TrackBar1->maximum(), 20);
    EXPECT_EQ(d.TrackBar1->value(), 9) << "level 9: position 11 from the top";
    EXPECT_EQ(d.TrackBar1->orientation(), Qt::Vertical);
    EXPECT_EQ(d.TrackBar1->tickInterval(), 3);
    EXPECT_EQ(d.TrackBar1->tickPosition(), QSlider::TicksBothSides);
    EXPECT_TRUE(d.Memo1->isReadOnly());
    EXPECT_TRUE(d.Edit2->isReadOnly());
    EXPECT_TRUE(d.Edit2->font().bold());
    // The welcome timer is idle until the dialog is shown. Its 500 ms interval is the half second
    // the welcome tests wait for.
    EXPECT_FALSE(d.Timer1->isActive());
    EXPECT_EQ(d.Timer1->interval(), 500);
    // Four disk bars: the controls of one diagram are hidden, never beside the sync button.
    EXPECT_TRUE(d.Button4->isVisibleTo(dialog.get()));
    EXPECT_FALSE(d.DiskAltComboBox->isVisibleTo(dialog.get()));
    EXPECT_TRUE(d.ComboBox6->isVisibleTo(dialog.get()));
}

// What the text of a picture covers: the columns that hold ink (a pixel darker
// than mid grey) and the number of such pixels.
struct TInk {
    int Width = 0;
    int Pixels = 0;
};
// Columns are scanned left to right, so `first` is set once at the leftmost inked column and
// `last` ends at the rightmost. For example, ink only in columns 3 to 7 gives a width of 7 - 3 + 1
// = 5. A picture with no dark pixel gives width 0 and 0 pixels.
TInk InkOf(const QImage& picture)
{
    TInk ink;
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                ++ink.Pixels;
                if (first < 0) first = x;
                last = x;
            }
    ink.Width = first < 0 ? 0 : last - first + 1;
    return ink;
}

TEST_F(SettingsDialogTest, BoldTextsAreDrawnBold)
{
    // The headings of the first column, as drawn, are wider and heavier than
    // the same texts in the dialog's regular face: wider spacing alone (a bold
    // face whose strokes are regular) is not bold.
    auto dialog = Create();
    // The dialog is shown and events are processed so that the labels have their real sizes and
    // fonts before they are grabbed.
    dialog->show();
    QApplication::processEvents();
    int headings = 0;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // Only visible bold labels with text are compared. Empty or hidden ones would grab as
        // blank pictures and prove nothing.
        if (!label->font().bold() || label->text().isEmpty() || !label->isVisibleTo(dialog.get())) continue;
        // The reference label has the same text and palette but the dialog's regular font, and
        // adjustSize makes it exactly as large as that text.
        QLabel regular(label->text());
        regular.setFont(dialog->font());
        regular.setPalette(label->palette());
        regular.adjustSize();
        const TInk drawn = InkOf(label->grab().toImage());
        const TInk plain = InkOf(regular.grab().toImage());
        const std::string text = label->text().toStdString();
        EXPECT_GT(drawn.Width, plain.Width) << text;
        // A quarter more ink is required, in integer arithmetic. For example, a regular drawing
        // with 40 dark pixels needs more than 50 in the bold one.
        EXPECT_GT(drawn.Pixels, plain.Pixels * 5 / 4) << text << ": " << drawn.Pixels << " dark pixels, " << plain.Pixels << " regular";
        ++headings;
    }
    EXPECT_GE(headings, 6) << "Processor:, Video Card:, Memory:, Network:, Storage:, Sound:";
}

// WCAG's contrast ratio of two colours (1 to 21).
double Contrast(QRgb a, QRgb b)
{
    // Each channel is converted from sRGB to linear light, with the straight segment below
    // 0.03928. The channels are then weighted by the eye's sensitivity to red, green and blue.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio puts the lighter luminance on top, so the argument order does not matter. Black on
    // white gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in `area` of a picture: its most frequent colour is
// the background, the pixel that stands out most from it is the text.
double TextContrast(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[picture.pixel(x, y) & 0xFFFFFF];
    // The most frequent colour is taken as the background. On a tie, max_element keeps the first,
    // which is the lowest colour value in the map's order.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    // Starting at 1.0 means an area of a single colour reports no contrast rather than failing.
    double best = 1.0;
    for (const auto& [colour, count] : counts) best = std::max(best, Contrast(colour, background));
    return best;
}

TEST_F(SettingsDialogTest, EveryTextIsReadableInEveryTheme)
{
    struct Theme {
        const char* Name;
        QColor Window, Text;
    };
    const QPalette desktop = QApplication::palette();
    const Theme themes[] = {
        {"Light", desktop.color(QPalette::Window), desktop.color(QPalette::WindowText)},
        {"Dark", QColor(0x1F, 0x1F, 0x1F), Qt::white},
        {"Transparent on a light desktop", QColor(0xE6, 0xE6, 0xE6), Qt::black},
        {"Transparent on a dark desktop", QColor(0x1F, 0x1F, 0x1F), Qt::white},
    };
    // Both desktop effects are offered, so the experimental checkboxes are enabled. Disabled
    // controls are skipped below, and these would otherwise never be checked.
    auto dialog = Create({true, true});
    WriteFileText(Host.Ini, "[PC]\r\n"); // no welcome message
    for (const Theme& theme : themes) {
        // The same dialog is recoloured for each theme, then hidden at the end of the round, so
        // every theme starts from a fresh show.
        dialog->SetColours(theme.Window, theme.Text);
        dialog->show();
        QApplication::processEvents();
        int checked = 0;
        for (QWidget* page : {dialog->TabSheet1, dialog->TabSheet2, dialog->TabSheet3}) {
            dialog->PageControl1->setCurrentWidget(page);
            QApplication::processEvents();
            // The whole dialog is grabbed once per page, and each text's contrast is measured in
            // that picture at the widget's place.
            const QImage picture = dialog->grab().toImage();
            for (QWidget* widget : dialog->findChildren<QWidget*>()) {
                if (!widget->isVisible() || !widget->isEnabled()) continue;
                // On the second and third pages, widgets inside the page control but outside the
                // current page are left out. Widgets outside the page control, such as the buttons
                // along the bottom, are checked on every page.
                if (page != dialog->TabSheet1 && widget->window() == dialog.get() && !page->isAncestorOf(widget) &&
                    dialog->PageControl1->isAncestorOf(widget))
                    continue;
                QString text;
                if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
                if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
                if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
                if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) text = memo->toPlainText();
                if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
                // Only controls showing some non-blank text are measured. Blank areas have nothing
                // to read and would score a contrast of 1.
                if (text.trimmed().isEmpty()) continue;
                const QRect area(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
                // The widget's rectangle is clipped to the picture, so a control reaching past the
                // dialog's edge is measured only where it was drawn.
                const double contrast = TextContrast(picture, area.intersected(picture.rect()));
                EXPECT_GE(contrast, 4.5) << theme.Name << ": \"" << text.toStdString() << "\" ("
                                         << widget->metaObject()->className() << ")";
                ++checked;
            }
        }
        // More than 40 texts must be measured per theme. This catches a run in which widgets were
        // skipped wholesale, for instance because they were not visible.
        EXPECT_GT(checked, 40) << theme.Name;
        dialog->hide();
    }
}

TEST_F(SettingsDialogTest, TabRunsSectionBySectionLeftToRightThenTheBottomRow)
{
    WriteFileText(Host.Ini, "[PC]\r\n");
    auto dialog = Create();
    const TForm2& d = *dialog;
    dialog->show();
    dialog->activateWindow();
    // Focus and key events need an active window, so the test waits for the window manager before
    // sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Showing the dialog puts the focus on ComboBox1, the first control of the first section.
    ASSERT_EQ(QApplication::focusWidget(), d.ComboBox1);
    // The controls of the one-diagram mode are hidden and skipped; Tab enters
    // the mode group once, at its first button (the arrows move inside it).
    const std::vector<QWidget*> expected{
        d.ComboBox9,  d.ComboBox10, d.CpuTempComboBox, d.ComboBox2,   d.ComboBox11, d.ComboBox12,  d.GpuTempComboBox,
        d.ComboBox3,  d.ComboBox13, d.ComboBox14,      d.ComboBox4,   d.ComboBox15, d.ComboBox16,  d.ComboBox17,
        d.ComboBox5,  d.ComboBox6,  d.ComboBox7,       d.ComboBox8,   d.DiskComboBox, d.ComboBox18, d.ComboBox19,
        d.ComboBox20, d.Button4,    d.RadioButton1,    d.CheckBox1,   d.ComboBox21, d.TrackBar1,   d.Memo1,
        d.Button3,    d.Button1,    d.Button2};
    std::vector<QWidget*> visited;
    // Tab is pressed exactly as often as there are expected stops, so the last press must land on
    // Cancel.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    // Widgets are compared as class and position strings rather than pointers, so a mismatch shows
    // which control got the focus instead of two addresses. A null focus reads "none".
    const auto names = [](const std::vector<QWidget*>& widgets) {
        std::string out;
        for (const QWidget* w : widgets) out += (w ? std::string(w->metaObject()->className()) + "@" + std::to_string(w->x()) + "," + std::to_string(w->y()) : "none") + " ";
        return out;
    };
    EXPECT_EQ(names(visited), names(expected));
    dialog->reject();
}

// The keys users expect of a tabbed dialog change its pages, from whatever
// control has the focus: Ctrl+Tab and Ctrl+PageDown forward, Ctrl+Shift+Tab
// and Ctrl+PageUp back, round from the last page to the first.
TEST_F(SettingsDialogTest, CtrlTabAndCtrlPageDownChangePagesFromAnyControl)
{
    WriteFileText(Host.Ini, "[PC]\r\n");
    auto dialog = Create();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Each key is pressed once per page, so every sequence wraps round once.
    QTabWidget& pages = *dialog->PageControl1;
    const int count = pages.count();
    ASSERT_GE(count, 3);
    struct TStep {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int move;
    };
    for (const TStep& step : {TStep{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1},
                              TStep{"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, 1},
                              TStep{"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                              TStep{"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, -1}}) {
        // The focus widget is read afresh before every press, because changing the page can move
        // the focus into the new page.
        for (int press = 0; press < count; ++press) {
            const int before = pages.currentIndex();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << step.keys;
            QTest::keyClick(focus, step.key, step.modifiers);
            // Adding `count` before the modulo keeps the result non-negative when going back. With
            // four pages, from page 0 with move -1: (0 - 1 + 4) % 4 = 3, the last page.
            EXPECT_EQ(pages.currentIndex(), (before + step.move + count) % count)
                << step.keys << " from " << focus->metaObject()->className() << " on page " << before;
        }
    }
    dialog->reject();
}

TEST_F(SettingsDialogTest, ModeButtonsShowTheControlsOfTheirDiskMode)
{
    auto dialog = Create();
    const TForm2& d = *dialog;
    // click() emits the button's signals, unlike setChecked alone, so the dialog's mode handler
    // runs.
    dialog->RadioButton1->click();
    // In the one-diagram mode, the second metric and its format appear in place of the sync button
    // and the third disk's controls, and CheckBox1 is disabled. The controls shared by both modes
    // stay visible.
    for (const QWidget* one : std::initializer_list<const QWidget*>{d.DiskAltLabel, d.DiskAltComboBox, d.Label6, d.ComboBox22})
        EXPECT_TRUE(one->isVisibleTo(dialog.get()));
    for (const QWidget* four : std::initializer_list<const QWidget*>{d.Button4, d.ComboBox7, d.ComboBox19, d.Label28})
        EXPECT_FALSE(four->isVisibleTo(dialog.get()));
    EXPECT_FALSE(d.CheckBox1->isEnabled());
    EXPECT_TRUE(d.ComboBox5->isVisibleTo(dialog.get()));
    EXPECT_TRUE(d.DiskComboBox->isVisibleTo(dialog.get()));
    // Going back to the four-bar mode undoes each of those changes.
    dialog->RadioButton2->click();
    EXPECT_FALSE(d.DiskAltComboBox->isVisibleTo(dialog.get()));
    EXPECT_TRUE(d.Button4->isVisibleTo(dialog.get()));
    EXPECT_TRUE(d.CheckBox1->isEnabled());
}

// A web address that does not fit loses its scheme, "www." and last slash,
// then its path, and only then letters at its end: never its middle.
TEST(WebAddress, ShortensFromItsEndKeepingWhereItLeads)
{
    const QString address = QStringLiteral("https://www.freedesktop.org/wiki/Software/PulseAudio/");
    const auto letters = [](const QString& text) { return static_cast<int>(text.size()); };
    struct Case { int room; const char* shown; };
    for (const Case& c : {Case{-1, "https://www.freedesktop.org/wiki/Software/PulseAudio/"},
                          Case{53, "https://www.freedesktop.org/wiki/Software/PulseAudio/"},
                          Case{52, "freedesktop.org/wiki/Software/PulseAudio"},
                          Case{40, "freedesktop.org/wiki/Software/PulseAudio"},
                          Case{39, "freedesktop.org"},
                          Case{15, "freedesktop.org"},
                          Case{14, "freedesktop.o\u2026"},
                          Case{0, "\u2026"}})
        EXPECT_EQ(ShortestAddressFitting(address, c.room, letters).toStdString(), c.shown) << c.room;
}

TEST_F(SettingsDialogTest, LinkLabelsStandEightPixelsRightOfTheirLabelsAndOpenTheirAddresses)
{
    auto dialog = Create();
    const TForm2& d = *dialog;
    // Each link's left edge follows from its label's right edge, so a longer caption pushes the
    // link right instead of overlapping it.
    EXPECT_EQ(d.WebLabel1->x(), d.Label24->x() + d.Label24->width() + 8);
    EXPECT_EQ(d.WebLabel2->x(), d.Label25->x() + d.Label25->width() + 8);
    // Both links share the row of their labels, which stand at y 482 in the label list above.
    EXPECT_EQ(d.WebLabel1->y(), 482);
    EXPECT_EQ(d.WebLabel2->y(), 482);
    EXPECT_EQ(d.WebLabel1->Address(), "https://www.freedesktop.org/wiki/Software/PulseAudio/");
    EXPECT_EQ(d.WebLabel2->Address(), "https://github.com/lm-sensors/lm-sensors");
    EXPECT_EQ(d.WebLabel2->text(), d.WebLabel2->Address()) << "the text is the address";
    // The sound link ends before the level group; cut, it shows the whole address as its tooltip.
    EXPECT_LE(d.WebLabel1->x() + d.WebLabel1->width(), d.GroupBox2->x());
    if (d.WebLabel1->text() != d.WebLabel1->Address()) {
        EXPECT_EQ(d.WebLabel1->toolTip(), d.WebLabel1->Address());
    }
    for (const TWebLabel* link : {d.WebLabel1, d.WebLabel2}) {
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->foregroundRole(), QPalette::Link);
        EXPECT_NE(link->palette().color(QPalette::Link), link->palette().color(QPalette::WindowText));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    // Clicks go through the dialog's OpenWebAddress service, which the fixture records, so the
    // order in Opened must match the order of the clicks.
    QTest::mouseClick(dialog->WebLabel2, Qt::LeftButton);
    QTest::mouseClick(dialog->WebLabel1, Qt::LeftButton);
    EXPECT_EQ(Opened, (std::vector<std::string>{"https://github.com/lm-sensors/lm-sensors",
                                                "https://www.freedesktop.org/wiki/Software/PulseAudio/"}));
}

TEST_F(SettingsDialogTest, ExperimentalBoxesFollowWhatTheDesktopOffers)
{
    struct TCase {
        TDesktopEffects Effects;
        bool Blur, Accent;
    };
    // Each experimental box is enabled only when the desktop offers its effect. The effects are
    // passed at creation, so each case builds a new dialog.
    for (const TCase& c : {TCase{{false, false}, false, false}, TCase{{true, false}, true, false},
                           TCase{{false, true}, false, true}}) {
        auto dialog = Create(c.Effects);
        EXPECT_EQ(dialog->cbTest1->isEnabled(), c.Blur);
        EXPECT_EQ(dialog->cbTest2->isEnabled(), c.Accent);
    }
}

// The share of pixels where two pictures of one size differ.
double DifferingShare(const QImage& a, const QImage& b)
{
    // A size mismatch or an empty first picture counts as differing everywhere, so a missing
    // pixmap cannot pass as similar.
    if (a.size() != b.size() || a.isNull()) return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    // For example, the 253 by 91 switch picture has 23023 pixels, so a share under 0.02 allows
    // about 460 differing ones.
    return static_cast<double>(differing) / (a.width() * a.height());
}

// The Experimental page's pictures hold no pixels until that page is first
// shown, and then their SVGs drawn at their sizes. (Qt draws a font's glyphs
// the first time with slightly other edges than later, so a few text pixels
// may differ from a picture drawn again now; a wrong or empty picture differs
// nearly everywhere.)
TEST_F(SettingsDialogTest, ExperimentalPicturesAreDrawnWhenTheirPageIsFirstShown)
{
    WriteFileText(Host.Ini, "[PC]\r\n"); // no welcome message
    auto dialog = Create({true, true});
    struct TCase {
        QLabel* Label;
        const char* Picture;
        QSize Size;
    };
    const TCase cases[] = {{dialog->Image1, "transparency-switch", {253, 91}},
                           {dialog->Image4, "arrow-right", {32, 32}},
                           {dialog->Image5, "arrow-right", {32, 32}},
                           {dialog->Image6, "accent-colour", {309, 124}}};
    dialog->show();
    QApplication::processEvents();
    // Before the Experimental page is shown, each of its labels must hold a null pixmap.
    for (const TCase& c : cases) EXPECT_TRUE(c.Label->pixmap().isNull()) << c.Picture << " drawn before its page showed";
    dialog->PageControl1->setCurrentWidget(dialog->TabSheet3);
    QApplication::processEvents();
    for (const TCase& c : cases) {
        // The expected picture is drawn now from the same SVG name and size. A few glyph edges may
        // differ, as the comment above says, hence the tolerance instead of equality.
        const QImage expected = Picture(QString::fromLatin1(c.Picture), c.Size).toImage();
        EXPECT_LT(DifferingShare(c.Label->pixmap().toImage(), expected), 0.02) << c.Picture;
        // Shown where and as a label given its picture at once shows it.
        QLabel atOnce(c.Label->parentWidget());
        atOnce.setGeometry(c.Label->geometry());
        atOnce.setPixmap(c.Label->pixmap());
        EXPECT_EQ(c.Label->grab().toImage(), atOnce.grab().toImage()) << c.Picture;
    }
    // The accent picture shows its upper 119 rows, as it always did.
    EXPECT_EQ(dialog->Image6->size(), QSize(309, 119));
    dialog->hide();
}

// --- showing, the welcome message and the results ---

TEST_F(SettingsDialogTest, ShowingSelectsMonitorsFocusesTheProcessorAndRebuildsTheCatalogue)
{
    auto dialog = Create();
    // The dialog is left on another page with Button5 enabled, so the checks inside the modal loop
    // prove that showing resets both.
    dialog->PageControl1->setCurrentIndex(2);
    dialog->Button5->setEnabled(true);
    bool checked = false;
    RunModal(*dialog, [&] {
        checked = true;
        EXPECT_EQ(dialog->PageControl1->currentWidget(), dialog->TabSheet1);
        EXPECT_EQ(dialog->focusWidget(), dialog->ComboBox1);
        EXPECT_FALSE(dialog->Button5->isEnabled());
        EXPECT_FALSE(dialog->Button7->isEnabled());
        // The catalogue is rebuilt once on showing and has 8 nodes: two groups, their two pieces
        // of hardware and four sensors.
        EXPECT_EQ(Host.Rebuilds, 1);
        EXPECT_EQ(dialog->TreeView1->Catalogue().Nodes().size(), 8u);
        EXPECT_TRUE(dialog->Timer1->isActive());
        // The welcome timer runs, but it has not fired yet at this first turn of the modal loop.
        EXPECT_TRUE(Boxes.Shown.empty()) << "the welcome message waits for the timer";
        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(dialog->frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(dialog->frameGeometry().center().y() - screen.center().y()), 1);
        dialog->reject();
    });
    // The flag shows that the checks inside the loop really ran, since a lambda that never ran
    // would raise no failure.
    EXPECT_TRUE(checked);
    // Every showing rebuilds from the provider's present state.
    Provider->AddHardware("/gpu/0", "Card", "GpuAmd");
    RunModal(*dialog, [&] { dialog->reject(); });
    EXPECT_EQ(Host.Rebuilds, 2);
    EXPECT_GE(dialog->TreeView1->Catalogue().FindGroupNode("GpuAmd"), 0);
}

TEST_F(SettingsDialogTest, WelcomeMessageShowsOnlyWhileTheDialogIsOpen)
{
    // Cancelled within half a second of its opening: no message comes after it.
    auto dialog = Create();
    // The dialog is rejected before the 500 ms timer fires. Waiting 800 ms afterwards would reveal
    // a message arriving late from a timer still running.
    RunModal(*dialog, [&] { dialog->reject(); });
    QTest::qWait(800);
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_FALSE(dialog->Timer1->isActive());
}

TEST_F(SettingsDialogTest, WelcomeMessageShowsHalfASecondAfterEachOpeningUntilTheFileExists)
{
    const std::string asIs = "Welcome to the configuration settings!\r\n\r\n"
                             "First make sure you select all the items in the first column (in bold). Then select the metrics for "
                             "each of them on the right, according to the field labels. Some of them have additional settings, "
                             "mainly related to the visual appearance.\r\n\r\n"
                             "If the options are empty, please refer to the Sensors sheet for assistance how to load the kernel's "
                             "hardware monitoring drivers, which are actually providing all the sensor information.\r\n\r\n"
                             "Hope you will enjoy using this application! :)";
    // The machine's one processor and its memory are chosen by the first
    // opening: the welcome says so before asking for it. With two
    // processors to choose from, it asks as written.
    std::string chosen = asIs;
    // The extra sentence goes just before "First make sure", with its own trailing space, into an
    // otherwise unchanged text.
    chosen.insert(chosen.find("First make sure"),
                  "The first column is already chosen for this computer: check it, and change what you like. ");
    for (const bool secondProcessor : {false, true}) {
        SCOPED_TRACE(secondProcessor ? "two processors" : "one processor");
        // On the second pass the provider gains a second processor. That pass expects the
        // unchanged text, because with two processors the first column is not chosen for the user.
        if (secondProcessor) Provider->AddHardware("/cpu/1", "Processor B", "Cpu");
        Boxes.Shown.clear();
        auto dialog = Create();
        RunModal(*dialog, [&] {
            // QTRY polls while processing events, so the timer can fire inside this modal loop.
            // Five seconds leaves ample margin over the half second.
            QTRY_VERIFY_WITH_TIMEOUT(!Boxes.Shown.empty(), 5000);
            dialog->reject();
        });
        ASSERT_EQ(Boxes.Shown.size(), 1u);
        EXPECT_EQ(Boxes.Shown[0].Kind, TKind::Message);
        EXPECT_EQ(Boxes.Shown[0].Title, "Tellvane");
        EXPECT_EQ(Boxes.Shown[0].Text, secondProcessor ? asIs : chosen);
        EXPECT_FALSE(dialog->Timer1->isActive()) << "once per opening";
    }

    // With the file, the timer runs out without a message.
    auto dialog = Create();
    // The ini file is written after the dialog is created but before it is shown. The file is
    // looked for when the timer fires, so no message is shown even though the timer runs out.
    WriteFileText(Host.Ini, "[PC]\r\n");
    Boxes.Shown.clear();
    RunModal(*dialog, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->Timer1->isActive(), 5000);
        dialog->reject();
    });
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(SettingsDialogTest, EscTheCloseBoxAndCancelGiveTheCancelResultOkTheOkResult)
{
    auto dialog = Create();
    WriteFileText(Host.Ini, "[PC]\r\n");
    // One dialog serves every way out, so each way is also tested on a dialog that has been opened
    // and closed before.
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Esc", [&] { QTest::keyClick(dialog->ComboBox1, Qt::Key_Escape); }},
        {"close box", [&] { dialog->close(); }},
        {"&Cancel", [&] { dialog->Button2->click(); }},
    };
    for (const auto& [name, way] : ways) {
        // Every way must both end the modal loop with Rejected and leave the dialog hidden.
        EXPECT_EQ(RunModal(*dialog, way), QDialog::Rejected) << name;
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
    // The memory's one sensor is chosen for used and free; OK asks for two.
    EXPECT_EQ(RunModal(*dialog, [&] {
                  dialog->ComboBox14->setCurrentIndex(-1);
                  dialog->Button1->click();
              }),
              QDialog::Accepted);
    // OK is the default button, so Enter in the dialog accepts it.
    EXPECT_TRUE(dialog->Button1->isDefault());
}

TEST_F(SettingsDialogTest, FailingRebuildShowsTheErrorAndTheDialogOpensWithWhatWasRead)
{
    auto dialog = Create();
    Provider->FailFrom(2); // the hardware is read, the sensors fail
    bool opened = false;
    RunModal(*dialog, [&] {
        opened = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_TRUE(opened);
    // The failure is reported once as an error box carrying the provider's message, and the dialog
    // still opens.
    const auto errors = Boxes.OfKind(TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "the provider failed");
    const TSensorCatalogue& catalogue = dialog->TreeView1->Catalogue();
    // With only the hardware read, the catalogue holds the two groups and their two pieces of
    // hardware, and the first position is the Cpu group.
    EXPECT_EQ(catalogue.Nodes().size(), 4u) << "two groups with their hardware, no sensors";
    EXPECT_EQ(catalogue.NodeAt(0)->Text, "Cpu");
    // Redrawing is suspended while the tree is rebuilt, so it must be turned back on after a
    // rebuild that threw.
    EXPECT_TRUE(dialog->TreeView1->updatesEnabled()) << "redrawing resumes after a failure";
}

// The dialog asks only what the refresh thread has read (the window's thread
// reads no file): before its first reading the page says so, and the tree is
// filled in once the reading is there, without a read of the dialog's own.
TEST_F(SettingsDialogTest, BeforeTheFirstReadingThePageSaysSoAndTheTreeFillsInWhenItComes)
{
    // A provider over a captured machine's files replaces the test provider. The dialog's service
    // is told to answer only from samples it already holds.
    auto machine = std::make_shared<THardwareProvider>(fs::path(TELLVANE_FIXTURES) / "vm-debian12-2cpu-virtio-no-hwmon");
    Host.Service = std::make_shared<TWbemService>(TestHardwareNamespace, machine);
    Host.Service->AnswerFromHeldSamples();
    // A second service over the same machine plays the refresh thread. It is this service's cycle
    // and query that take the first reading.
    TWbemService refresh(TestHardwareNamespace, machine);
    auto dialog = Create();
    bool filled = false;
    RunModal(*dialog, [&] {
        EXPECT_EQ(dialog->Label17->text(), "The sensors are being read…");
        EXPECT_TRUE(dialog->TreeView1->Catalogue().Nodes().empty());
        // No processor sample has been taken yet, which shows that opening the dialog did not read
        // the hardware itself.
        EXPECT_EQ(machine->SamplesTaken(THardwareSource::Processor), 0) << "the dialog read the hardware";
        refresh.BeginCycle();
        refresh.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/cpu/0/load/0\"");
        // The tree is polled for up to three seconds until the sensor the refresh service read
        // appears in it.
        filled = QTest::qWaitFor([&] { return dialog->TreeView1->Catalogue().FindNodeById("/cpu/0/load/0") >= 0; }, 3000);
        EXPECT_EQ(dialog->Label17->text(), QString::fromUtf8(SensorsAdvice)) << "the advice of the page once the tree stands";
        dialog->reject();
    });
    EXPECT_TRUE(filled) << "the tree was not filled in";
    EXPECT_TRUE(Boxes.OfKind(TKind::Error).empty());
}

// --- the tree view ---

TEST_F(SettingsDialogTest, SelectingANodeExpandsItAndClosesTheBranchOpenBefore)
{
    auto dialog = Create();
    // The dialog is never shown here, so the host is asked directly and the catalogue is filled
    // without a modal loop. The ASSERT below stops the test if it stayed empty.
    Host.GetWmiOptions();
    TCatalogueTreeView& tree = *dialog->TreeView1;
    const TSensorCatalogue& catalogue = tree.Catalogue();
    const int core = catalogue.FindNodeById("/cpu/0/load/1");
    const int cpu = catalogue.FindNodeById("/cpu/0");
    const int memory = catalogue.FindNodeById("/ram");
    // A negative position means the id was not found. Position 0 is the Cpu group, so a found
    // sensor lies above it.
    ASSERT_GT(core, 0);
    // Positions are mapped to model indexes through the catalogue's node, since expansion is a
    // property of the view's indexes.
    const auto expanded = [&](int position) { return tree.isExpanded(tree.Model().IndexOf(catalogue.NodeAt(position))); };

    // Selecting a sensor expands its hardware and the group above it, and enables both buttons, as
    // the sensor's type is known.
    tree.SelectPosition(core);
    EXPECT_EQ(tree.SelectedPosition(), core);
    EXPECT_TRUE(expanded(cpu));
    EXPECT_TRUE(expanded(0)) << "the group above it";
    EXPECT_TRUE(dialog->Button5->isEnabled()) << "a sensor of a known type";
    EXPECT_TRUE(dialog->Button7->isEnabled());

    // Selecting memory collapses the processor's branch, group included, and disables Button5
    // because a hardware node is not a metric.
    tree.SelectPosition(memory);
    EXPECT_TRUE(expanded(memory));
    EXPECT_FALSE(expanded(cpu)) << "the branch open before closes";
    EXPECT_FALSE(expanded(0));
    EXPECT_FALSE(dialog->Button5->isEnabled()) << "a hardware node";

    tree.SelectPosition(catalogue.FindNodeById("/cpu/0/x/0"));
    EXPECT_FALSE(dialog->Button5->isEnabled()) << "a sensor of an unknown type";
    EXPECT_FALSE(expanded(memory));
    // Selecting the Cpu group collapses the processor hardware beneath it, because that node was
    // the one selected before.
    tree.SelectPosition(0);
    EXPECT_FALSE(dialog->Button7->isEnabled()) << "a group node";
    EXPECT_TRUE(expanded(0));
    EXPECT_FALSE(expanded(cpu)) << "the node selected before closes, also below the new one";
}

TEST_F(SettingsDialogTest, AClickedNodeIsSelectedAndKeptInViewWhenTheBranchAboveCloses)
{
    // Real clicks: the press selects the row under the pointer; the branch
    // open before closes after that, and the row stays in view.
    for (int i = 0; i < 30; ++i)
        Provider->SetSensor("/cpu/0/clock/" + std::to_string(i + 1), "CPU Core #" + std::to_string(i + 1), "Clock", 1, "/cpu/0");
    auto dialog = Create();
    dialog->show();
    dialog->PageControl1->setCurrentWidget(dialog->TabSheet2);
    Host.GetWmiOptions();
    QApplication::processEvents();
    TCatalogueTreeView& tree = *dialog->TreeView1;
    const TSensorCatalogue& catalogue = tree.Catalogue();
    const auto indexOf = [&](const char* id) { return tree.Model().IndexOf(catalogue.NodeAt(catalogue.FindNodeById(id))); };
    // Each row is scrolled into view and its centre is checked to lie in the viewport before the
    // real mouse click, so a miss is reported as such and not as a wrong selection.
    const auto click = [&](const QModelIndex& index) {
        tree.scrollTo(index);
        const QRect row = tree.visualRect(index);
        ASSERT_TRUE(tree.viewport()->rect().contains(row.center())) << "the row is in view before the click: "
            << index.data().toString().toStdString() << " at " << row.y() << " in " << tree.viewport()->height();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row.center());
    };

    // The group, the hardware and the sensor are clicked in turn, opening the processor's branch
    // step by step down to its first load sensor.
    click(tree.Model().IndexOf(catalogue.NodeAt(catalogue.FindGroupNode("Cpu"))));
    click(indexOf("/cpu/0"));
    click(indexOf("/cpu/0/load/0"));
    ASSERT_EQ(tree.Selected(), catalogue.NodeAt(catalogue.FindNodeById("/cpu/0/load/0")));
    // The memory's branch opened by its arrow, below the processor's long one.
    tree.expand(indexOf("/ram").parent());
    tree.expand(indexOf("/ram"));
    click(indexOf("/ram/data/0"));

    ASSERT_NE(tree.Selected(), nullptr) << "the click was thrown away";
    EXPECT_EQ(tree.Selected()->Data->Id, "/ram/data/0");
    EXPECT_TRUE(dialog->Button5->isEnabled());
    EXPECT_TRUE(dialog->Button7->isEnabled());
    // The click selects the memory sensor first. Only then does the processor's branch close, and
    // the selected row must still lie wholly in view.
    EXPECT_FALSE(tree.isExpanded(indexOf("/cpu/0"))) << "the branch open before closed";
    const QRect row = tree.visualRect(indexOf("/ram/data/0"));
    EXPECT_TRUE(tree.viewport()->rect().contains(row)) << "the selected row is in view";
}

TEST_F(SettingsDialogTest, TreeIsReadOnlyIndentedWithButtonFaceAndKeepsItsSelectionVisible)
{
    auto dialog = Create();
    Host.GetWmiOptions();
    const TCatalogueTreeView& tree = *dialog->TreeView1;
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tree.indentation(), 19);
    // The tree's background uses the button face colour.
    EXPECT_EQ(tree.palette().color(QPalette::Base), tree.palette().color(QPalette::Button));
    // The inactive highlight equals the active one, so the selection stays visible when the tree
    // loses focus.
    EXPECT_EQ(tree.palette().color(QPalette::Inactive, QPalette::Highlight),
              tree.palette().color(QPalette::Active, QPalette::Highlight));
    const QModelIndex first = tree.model()->index(0, 0);
    EXPECT_FALSE(tree.model()->flags(first).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(first.data().toString(), "Cpu");
    // A sensor's text with its type and its type's icon.
    const TCatalogueNode* total = tree.Catalogue().NodeAt(tree.Catalogue().FindNodeById("/cpu/0/load/0"));
    const QModelIndex index = dialog->TreeView1->Model().IndexOf(total);
    EXPECT_EQ(index.data().toString(), "CPU Total (Load)");
    // Comparing cache keys requires the icon for this sensor to be the very icon that
    // CatalogueIcon returns, not just a similar picture.
    EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), CatalogueIcon(4).cacheKey());
    // Each index carries its node's catalogue position in a custom role, which the model test
    // below uses to check row order.
    EXPECT_EQ(index.data(TCatalogueModel::PositionRole).toInt(), tree.Catalogue().PositionOf(total));
}

TEST(CatalogueIcons, FifteenPicturesOfSixteenPixels)
{
    // Each icon must render at 16 by 16 with at least one pixel that is not fully transparent. The
    // inner loops stop at the first such pixel.
    for (int i = 0; i < CatalogueIconCount; ++i) {
        const QImage image = CatalogueIcon(i).pixmap(16, 16).toImage();
        SCOPED_TRACE(i);
        EXPECT_EQ(image.size(), QSize(16, 16));
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << "the picture is missing";
    }
    // An index one past the last gives a null icon.
    EXPECT_TRUE(CatalogueIcon(CatalogueIconCount).isNull());
}

// The model over a captured machine's catalogue holds to every rule of item
// models (parents, rows, indexes), also across rebuilds.
TEST(CatalogueModel, CapturedMachineTreeIsAConsistentItemModel)
{
    const auto namespaces =
        LocalNamespaces(fs::path(TELLVANE_FIXTURES) / "mixed-2pkg-coretemp-nct6779-applesmc-8cpu");
    const auto service = TWbemLocator(namespaces).ConnectServer("localhost", TestHardwareNamespace, "", "");
    // The list is static because a message handler is a plain function pointer. A lambda without
    // captures converts to one and can reach only static data.
    static QStringList complaints;
    complaints.clear();
    // The tester's Warning mode reports broken rules as log messages in the "qt.modeltest"
    // category. Only these are collected, and other messages are dropped while this handler is
    // installed.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QByteArray(context.category) == "qt.modeltest") complaints << text;
    });
    TCatalogueModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // The catalogue is rebuilt three times under the tester's watch, so the model's reset signals
    // and row counts are checked across rebuilds as well as on first fill.
    for (int round = 0; round < 3; ++round) model.Rebuild([&](TSensorCatalogue& c) { BuildCatalogue(c, *service); });
    ASSERT_GT(model.rowCount(), 0);
    int visited = 0;
    // The walk is depth first, parents before children. Each row's parent must be the index it was
    // reached from, and positions must count up in visiting order, so catalogue positions run in
    // the same pre-order.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex child = model.index(row, 0, parent);
            EXPECT_EQ(child.parent(), parent);
            EXPECT_EQ(child.data(TCatalogueModel::PositionRole).toInt(), visited) << "rows in position order";
            ++visited;
            walk(child);
        }
    };
    walk({});
    // Visiting exactly as many rows as the catalogue has nodes shows that each node appears once
    // in the model.
    EXPECT_EQ(visited, static_cast<int>(model.Catalogue().Nodes().size()));
    // The previous handler is restored before the final check, so later tests' messages are not
    // swallowed.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();
}

} // namespace
