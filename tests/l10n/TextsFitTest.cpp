// Every language's texts fit where they are shown: the window's captions,
// readings and panel texts, its menus, and the settings dialog's pages, each
// measured in the fonts the gadget uses against its control's rectangle. A
// table over the languages, English first as the measure of the layout.

#include "FakeDesktop.h"
#include "FleetWindow.h"
#include "LocaleNumberStyle.h"
#include "NumberStyle.h"
#include "ClockPanel.h"
#include "ScriptedBoxes.h"
#include "SettingsDialogDriver.h"
#include "ShellTestMain.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TempDir.h"
#include "TestProvider.h"
#include "Texts.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class TextsFit : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The locale of the language's country, as a user of it has: the
        // numbers and dates beside the translated words follow it.
        const std::string language = GetParam();
        QLocale::setDefault(language == "en" ? QLocale(QLocale::English, QLocale::UnitedStates)
                                             : QLocale(QString::fromStdString(language)));
        if (language != "en") {
            ASSERT_TRUE(Translation.load(QStringLiteral(TELLVANE_QM_DIR "/tellvane_%1.qm").arg(QString::fromStdString(language))))
                << "no compiled translation of " << language;
            Translator = [this](const char* english) -> std::optional<std::string> {
                const QString text = Translation.translate(Tellvane::TextContext, english);
                return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
            };
            Tellvane::SetTranslator(Translator);
        }
        Namespaces->Register(TestHardwareNamespace, Provider);
        TForm1Services services;
        services.ExecutablePath = Dir / "tellvane";
        services.ComputerName = [] { return std::optional<std::string>("TESTPC"); };
        services.Namespaces = Namespaces;
        services.Boxes = &Boxes;
        services.Run = &Run;
        services.Now = [] { return QDateTime(QDate(2026, 7, 1), QTime(14, 5, 9)); };
        services.TrayAvailable = [] { return true; };
        services.TrayIconPossible = [] { return true; };
        services.Desktop = &Desktop;
        services.AutostartFolder = [this] { return Dir / "autostart"; };
        Form = std::make_unique<TForm1>(std::move(services));
        Dialog = CreateSettingsDialog(*Form, Boxes);
    }
    void TearDown() override { Tellvane::SetTranslator(nullptr); }

    // A reading as the collectors make it, in this language.
    static std::string Pattern(const char* english, std::initializer_list<TFormatArg> args)
    {
        return FormatPattern(TNumberStyle{",", "."}, Tellvane::Tr(english), args);
    }

    QTranslator Translation;
    Tellvane::TTranslator Translator;
    TempDir Dir;
    ScriptedBoxes Boxes;
    TRunState Run;
    FakeDesktop Desktop;
    std::shared_ptr<TTableProvider> Provider = std::make_shared<TTableProvider>();
    std::shared_ptr<TWbemNamespaces> Namespaces = std::make_shared<TWbemNamespaces>();
    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TForm2> Dialog;
};

// A control's text without its accelerator marks, for the messages.
std::string Plain(QString text) { return text.remove(QLatin1Char('&')).toStdString(); }

TEST_P(TextsFit, TheWindowsTextsAreShownWholeWithTypicalReadings)
{
    TForm1& f = *Form;
    // Readings of a typical machine (the names come from its hardware), the
    // panels' own texts, and the lines and clock of the top.
    f.UpdateOsGUI(Pattern("Computer: %s (%s)", {"desktop", "Debian"}), Pattern("OS: %s (%s)", {"Debian GNU/Linux 12", "6.1.0"}),
                  Pattern("Users: %s, Processes: %s, Status: %s", {"2", "312", "OK"}));
    f.Label1->SetCaption(QStringLiteral("CPU Total: 12 %"));
    f.Label2->SetCaption(QStringLiteral("GPU Core: 3 %"));
    f.Label3->SetCaption(QStringLiteral("Core (Tctl): 45 °C"));
    f.Label4->SetCaption(QStringLiteral("GPU Core: 41 °C"));
    f.Label7->SetCaption(QString::fromStdString(Pattern("%s↓%s ↑%s", {Tellvane::Tr("Net: "), "1.2 Kb", "0.5 Kb"})));
    f.Label6->SetCaption(QString::fromStdString(Pattern("IO: %s", {"12.3 Kb ⁞ 4.1 Kb"})));
    f.Label5->SetCaption(QString::fromStdString(Pattern("Mem: %s of %s", {"5.2 Gb", "16 Gb"})));
    f.Label20->SetCaption(Tellvane::QTr("Sound:"));
    f.Label8->SetCaption(Tellvane::QTr("Time: %1").arg(QStringLiteral("14:05:09")));
    f.Label26->SetCaption(QString::fromStdString(Pattern("Week: #%s of %s (%.1n%%)", {"27", "53", 50.9})));
    // The longest month's date, in the locale's own words.
    f.Label11->SetCaption(QLocale().toString(QDate(2026, 9, 30), QLocale::LongFormat));
    f.Label31->SetCaption(Tellvane::QTr("CPU: All Cores - CCD1 / CCD2"));
    f.Label15->SetCaption(Tellvane::QTr("Download"));
    f.Label16->SetCaption(Tellvane::QTr("Upload"));
    f.FitTexts();
    f.PlaceWeekLabel();
    // (The window's own labels have no meta-object of their own: found as labels.)
    for (QLabel* any : f.findChildren<QLabel*>()) {
        auto* label = dynamic_cast<TAutoLabel*>(any);
        if (!label || label->Caption().isEmpty() || label->Caption() == QStringLiteral("...")) continue;
        EXPECT_FALSE(label->Elided()) << "cut: " << label->Caption().toStdString() << " shows as " << label->text().toStdString();
        EXPECT_LE(label->x() + label->width(), f.width()) << label->Caption().toStdString();
    }
    // The sound panel's texts wrap within its two lines.
    for (const char* state : {"Default Input sound device", "Error: No sound server answers; waiting for it",
                              "Error: The sound server went away; waiting for it", "Error: Can't initiate recording",
                              "Error: Can't initialize device", "Error: Incorrect version of BASS", "libbass.so not found in App folder"}) {
        f.Label21->setText(Tellvane::QTr(state));
        EXPECT_LE(f.Label21->heightForWidth(f.Label21->width()), f.Label21->height()) << Plain(f.Label21->text());
    }
    f.Label21->setText(Tellvane::QTr("Default Input sound device (%1 is missing)").arg(QStringLiteral("USB Mic")));
    EXPECT_LE(f.Label21->heightForWidth(f.Label21->width()), f.Label21->height()) << Plain(f.Label21->text());
}

TEST_P(TextsFit, EachMenuGivesEveryCommandItsOwnAccessKey)
{
    for (QMenu* menu : Form->findChildren<QMenu*>()) {
        std::map<QChar, std::string> keys;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const QString text = action->text();
            ASSERT_FALSE(text.isEmpty());
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(mark, 0) << Plain(text) << " has no access key";
            const QChar key = text[mark + 1].toLower();
            EXPECT_TRUE(keys.emplace(key, Plain(text)).second)
                << Plain(text) << " and " << keys[key] << " share the access key " << QString(key).toStdString();
        }
        // A menu is as wide as its longest command: it must stay on a small screen.
        EXPECT_LE(menu->sizeHint().width(), 400) << Plain(menu->title());
    }
}

// The fleet window's columns hold their titles and the numbers of a typical
// fleet in every language (the machine's name and its alerts, texts of any
// length, are elided with the whole text in their tooltip).
TEST_P(TextsFit, TheFleetWindowsColumnsHoldTheirTitlesAndNumbers)
{
    TFleetWindowServices services;
    services.Server = "127.0.0.1:1"; // nothing is read: the view is the test's
    services.NumberStyle = CaptureNumberStyle();
    TFleetWindow window(std::move(services));
    auto view = std::make_shared<TFleetView>();
    TFleetRow row;
    row.Instance = "nas:9100";
    row.Job = "node";
    row.Health = "down"; // the longest state, after "stale"
    row.ScrapeIntervalSeconds = 15;
    row.LoadPercent = 100;
    row.HottestCelsius = 105;
    row.MemoryUsedBytes = 1023.9 * 1024 * 1024 * 1024;
    row.MemoryTotalBytes = 1023.9 * 1024 * 1024 * 1024;
    row.DownBytesPerSecond = 1023.9 * 1024 * 1024;
    row.UpBytesPerSecond = 1023.9 * 1024 * 1024;
    row.BusiestDiskPercent = 100;
    row.UptimeSeconds = 999 * 86400 + 23 * 3600;
    view->Rows = {row, row};
    view->Rows[1].Instance = "pi:9100";
    view->Rows[1].Health = "up";
    view->Rows[1].SampleAgeSeconds = 1000; // stale
    view->Trends.resize(2);
    window.Model->SetView(view);
    const QFontMetrics metrics(window.Table->font());
    const int sortMark = window.style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    for (int c = 0; c < FleetColumnCount; ++c) {
        const auto column = static_cast<TFleetColumn>(c);
        const int room = window.Table->columnWidth(c);
        EXPECT_LE(metrics.horizontalAdvance(FleetColumnTitle(column)) + sortMark + 8, room) << FleetColumnTitle(column).toStdString();
        if (column == TFleetColumn::Machine || column == TFleetColumn::Alerts) continue;
        for (int r = 0; r < window.Model->rowCount(); ++r) {
            const QString text = window.Model->index(r, c).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, room) << text.toStdString();
        }
    }
    EXPECT_FALSE(window.windowTitle().isEmpty());
}

// The room a control's text needs and the room it has, in the control's font
// and style: a button's text between its margins, a check box's beside its
// indicator, a label's on its line (or, wrapping, the height of its lines).
// Nothing for a control without text.
struct TNeed {
    std::string Text;
    int Need = 0;
    int Room = 0;
};

std::optional<TNeed> NeedOf(QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    QStyle* style = widget->style();
    if (auto* box = qobject_cast<QCheckBox*>(widget); box && !box->text().isEmpty())
        return TNeed{Plain(box->text()),
                     style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                         metrics.horizontalAdvance(QString::fromStdString(Plain(box->text()))),
                     box->width()};
    if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->text().isEmpty())
        return TNeed{Plain(button->text()),
                     metrics.horizontalAdvance(QString::fromStdString(Plain(button->text()))) +
                         2 * style->pixelMetric(QStyle::PM_ButtonMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth),
                     button->width()};
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty() && label->pixmap().isNull()) {
        if (label->wordWrap()) return TNeed{Plain(label->text()), label->heightForWidth(label->width()), label->height()};
        return TNeed{Plain(label->text()), metrics.horizontalAdvance(label->text()), label->contentsRect().width()};
    }
    return std::nullopt;
}

TEST_P(TextsFit, TheSettingsDialogsTextsFitTheirControlsOnEveryPage)
{
    ASSERT_NE(Dialog->PageControl1, nullptr);
    QTabBar* tabs = Dialog->PageControl1->tabBar();
    EXPECT_LE(tabs->sizeHint().width(), Dialog->PageControl1->width()) << "the page tabs";
    // The English dialog beside it: where the English text itself takes a
    // pixel more than its control (a check box's last letter reaching into
    // the control's edge), a translation may take as much.
    Tellvane::TTranslator translation = std::exchange(Translator, nullptr);
    Tellvane::SetTranslator(nullptr);
    const std::unique_ptr<TForm2> english = CreateSettingsDialog(*Form, Boxes);
    Tellvane::SetTranslator(translation);
    Form->Form2 = Dialog.get();
    const QList<QWidget*> controls = Dialog->findChildren<QWidget*>();
    const QList<QWidget*> englishControls = english->findChildren<QWidget*>();
    ASSERT_EQ(controls.size(), englishControls.size());
    int measured = 0;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const std::optional<TNeed> need = NeedOf(controls[i]);
        if (!need) continue;
        ++measured;
        const std::optional<TNeed> englishNeed = NeedOf(englishControls[i]);
        const int room = std::max(need->Room, englishNeed ? englishNeed->Need : 0);
        EXPECT_LE(need->Need, room) << "\"" << need->Text << "\" needs " << need->Need << " pixels, its control has " << need->Room;
    }
    EXPECT_GT(measured, 20) << "the dialog's controls were measured";
    // A web address beside its label is whole, or shortened from its end
    // (what it shows is a piece of it), never cut in its middle.
    for (const TWebLabel* link : {Dialog->WebLabel1, Dialog->WebLabel2}) {
        QString shown = link->text();
        if (shown.endsWith(QChar(0x2026))) shown.chop(1);
        EXPECT_TRUE(link->Address().contains(shown)) << link->text().toStdString();
    }

    // A label sized to its text ends within its page and before the control
    // beside it on its row (where the English one does).
    const auto overlaps = [](const QWidget* label, const QWidget* other) {
        return other != label && other->parentWidget() == label->parentWidget() && !other->isHidden() &&
               other->geometry().intersects(label->geometry());
    };
    for (qsizetype i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls[i]);
        if (!label || label->wordWrap() || label->text().isEmpty() || label->isHidden()) continue;
        if (auto* parent = label->parentWidget()) {
            EXPECT_LE(label->geometry().right(), parent->width() - 1) << "\"" << Plain(label->text()) << "\" leaves its page";
        }
        for (qsizetype j = 0; j < controls.size(); ++j) {
            if (!overlaps(controls[i], controls[j]) || overlaps(englishControls[i], englishControls[j])) continue;
            const auto* other = qobject_cast<QLabel*>(controls[j]);
            ADD_FAILURE() << "\"" << Plain(label->text()) << "\" runs into " << controls[j]->metaObject()->className() << " "
                          << (other ? Plain(other->text()) : std::string());
        }
    }
}

// Numbers and dates keep following the locale beside the translated words:
// the week's share with the locale's decimal mark and percent sign, a
// reading's thousands with its group mark, the date in its words; the units
// the window writes are the language's words.
TEST_P(TextsFit, NumbersAndDatesFollowTheLocaleBesideTheTranslatedWords)
{
    const QLocale locale;
    const TNumberStyle style = CaptureNumberStyle();
    const std::map<std::string, std::string> weeks{{"en", "Week: #27 of 53 (50.9%)"},
                                                   {"de", "Woche: #27 von 53 (50,9\u00A0%)"},
                                                   {"fr", "Semaine : #27 sur 53 (50,9\u00A0%)"},
                                                   {"es", "Semana: #27 de 53 (50,9%)"},
                                                   {"ru", "Неделя: #27 из 53 (50,9\u00A0%)"}};
    EXPECT_EQ(WeekText(style, TIsoWeek{27, 53, 2026}), weeks.at(GetParam()));
    // The memory's reading: each %s of the translated pattern takes the
    // number as the locale writes it.
    QString expected = Tellvane::QTr("Mem: %s of %s");
    for (const QString& number : {locale.toString(12345.6, 'f', 1), locale.toString(65536.0, 'f', 0)})
        expected.replace(expected.indexOf(QStringLiteral("%s")), 2, number);
    EXPECT_EQ(QString::fromStdString(FormatPattern(style, Tellvane::Tr("Mem: %s of %s"),
                                                   {FormatValue(style, "%.1n", 12345.6), FormatValue(style, "%.0n", 65536)})),
              expected);

    // The network's and the disks' units, a clock's and a load's reading.
    struct Units { std::string Bytes, Size, Bits, Rate, Clock, Load; };
    const std::map<std::string, Units> units{
        {"en", {"0 bytes", "1.5 Mb", "336 bps", "7.8 Kbps", "2,096 MHz", "96%"}},
        {"de", {"0 Bytes", "1,5 Mb", "336 bit/s", "7,8 Kbit/s", "2.096 MHz", "96\u00A0%"}},
        {"fr", {"0 octets", "1,5 Mo", "336 bit/s", "7,8 kbit/s", "2\u202F096 MHz", "96\u00A0%"}},
        {"es", {"0 bytes", "1,5 Mb", "336 bps", "7,8 Kbps", "2.096 MHz", "96%"}},
        {"ru", {"0 байт", "1,5 Мб", "336 бит/с", "7,8 Кбит/с", "2\u00A0096 МГц", "96\u00A0%"}}};
    const Units& want = units.at(GetParam());
    EXPECT_EQ(FormatSize(style, true, true, 0), want.Bytes);
    EXPECT_EQ(FormatSize(style, true, true, 1572864), want.Size);
    EXPECT_EQ(BitRateText(style, 336), want.Bits);
    EXPECT_EQ(BitRateText(style, 8000), want.Rate);
    EXPECT_EQ(FormatValue(style, "%.0n MHz", 2096), want.Clock);
    EXPECT_EQ(FormatValue(style, "%.0n%%", 96), want.Load);
}

// The first question a new user meets is in their language, naming the
// window by its title in that language (English: the text of today).
TEST_P(TextsFit, TheFirstRunQuestionSpeaksTheLanguage)
{
    Form->ShowMainWindow();
    const std::vector<TShownBox> questions = Boxes.OfKind(TShownBox::TKind::Question);
    ASSERT_EQ(questions.size(), 1u);
    const std::map<std::string, std::string> starts{{"en", "Hello! Looks like \"My Computer - Hardware Status\""},
                                                    {"de", "Hallo! \"Mein Computer - Hardware-Status\""},
                                                    {"fr", "Bonjour ! \"Mon ordinateur - État du matériel\""},
                                                    {"es", "¡Hola! Parece que \"Mi equipo - Estado del hardware\""},
                                                    {"ru", "Здравствуйте! Похоже, \"Мой компьютер - состояние оборудования\""}};
    EXPECT_TRUE(questions[0].Text.starts_with(starts.at(GetParam()))) << questions[0].Text;
    EXPECT_EQ(questions[0].Title, "Tellvane") << "the program's name stays";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, testing::Values("en", "de", "fr", "es", "ru"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
