// The main window on Qt's offscreen platform: start-up, lifecycle, layout and
// text panels, with the settings file in a temporary folder and a provider the
// test controls.

#include "CycleTicks.h"
#include "DesktopNotifications.h"
#include "FakeDesktop.h"
#include "Pictures.h"
#include "ScriptedBoxes.h"
#include "SettingsDialogDriver.h"
#include "SettingsFile.h"
#include "TaskbarEntry.h"
#include "ShellTestMain.h"
#include "TForm1.h"
#include "TempDir.h"
#include "TestProvider.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>
#include <QTest>
#include <QTimer>
#include <QLocale>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using TKind = TShownBox::TKind;

// Create's ComputerName returns this same name, so WriteIni, ReadKey and the window all work in
// one section; keys under any other section, such as the ELSEWHERE ones below, belong to another
// computer and are not read.
constexpr const char* Section = "TESTPC";

// Newer locale data (Qt 6.8) parts the time from "PM" with a narrow no-break
// space, older data with a plain blank: both are the clock's right text.
QString PlainBlanks(QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); }

// Each test gets a new temporary folder, a table provider registered under the hardware namespace,
// scripted message boxes, a fixed moment for the clock and a fake desktop. The window takes its
// services when it is constructed, so a test changes these members before calling Create and reads
// the results through the window's public members and the settings file.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fixed English (United States) default gives the clock, date and week texts the tests
        // compare, such as "Time: 2:05:09 PM"; tests that need other locales set them later in
        // their own body.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Registered before any window exists, so the window's connection to the hardware
        // namespace finds Provider, and sensors a test adds to Provider afterwards are answered
        // through it.
        Namespaces->Register(TestHardwareNamespace, Provider);
    }

    // The settings file sits in Dir beside the name ExecutablePath ends in; tests that move
    // ExecutablePath below a regular file build their expected path by hand rather than through
    // Ini().
    fs::path Ini() const { return Dir / "tellvane.ini"; }
    // Replaces the whole file with one section. Keys carry their own "\r\n" ends; an empty string
    // leaves only the header, which still counts as a configured file, so the first-run question
    // stays away.
    void WriteIni(const std::string& keys) { WriteFileText(Ini(), std::string("[") + Section + "]\r\n" + keys); }
    std::string ReadKey(std::string_view key) const
    {
        // Reads back through the program's own ini reader in the same section; "<missing>" as the
        // default tells an absent key apart from one written with an empty value.
        return TIniFile(Ini(), [] { return std::string(Section); }).ReadString(key, "<missing>");
    }

    // A null namespaces pointer falls back to the fixture's Namespaces, and the tray check
    // defaults to a platform that can show an icon.
    std::unique_ptr<TForm1> Create(std::shared_ptr<const TWbemNamespaces> namespaces = nullptr)
    {
        return Create(namespaces, [] { return true; });
    }
    std::unique_ptr<TForm1> Create(std::function<bool()> trayIconPossible) { return Create(nullptr, std::move(trayIconPossible)); }
    // The overload that does the work: every other Create ends here, so all windows in these tests
    // share the same Boxes, Run, Desktop and Notices.
    std::unique_ptr<TForm1> Create(std::shared_ptr<const TWbemNamespaces> namespaces, std::function<bool()> trayIconPossible)
    {
        TForm1Services services;
        services.ExecutablePath = ExecutablePath;
        services.ComputerName = [] { return std::optional<std::string>(Section); };
        services.Namespaces = namespaces ? namespaces : Namespaces;
        services.Boxes = &Boxes;
        services.Run = &Run;
        // Read at each call, not copied: a test that changes Now or RealTime after Create moves
        // the clock the window sees at its next tick.
        services.Now = [this] { return RealTime ? QDateTime::currentDateTime() : Now; };
        // Also read at each call, so a tray that appears after creation reaches the window at its
        // next show or hide.
        services.TrayAvailable = [this] { return TrayAvailable; };
        services.TrayIconPossible = std::move(trayIconPossible);
        services.Desktop = &Desktop;
        // The autostart entry is written below Dir, so the menu's startup option never touches the
        // real session.
        services.AutostartFolder = [this] { return Dir / "autostart"; };
        // Taken as a value at creation, unlike the lambdas around it: a change to PositionKnown
        // after Create does not reach the window.
        services.PositionKnown = PositionKnown;
        services.Notifications = &Notices;
        // The alerts read this steady clock; the alert test moves Clock by hand to place each
        // hand-over in time.
        services.Clock = [this] { return Clock; };
        // An empty TTickSource is not passed on, so the services keep their own tick source unless
        // a test sets one.
        if (Tick) services.Tick = Tick;
        return std::make_unique<TForm1>(std::move(services));
    }

    // The settings dialog, created right after the window as the program entry does.
    std::unique_ptr<TForm2> CreateDialog(TForm1& form) { return CreateSettingsDialog(form, Boxes); }

    // The application ends: the exit command, then the window's destruction step.
    static void Exit(TForm1& form)
    {
        // The exit command comes first; the destruction step then writes the window's keys, so
        // tests read the file only after both calls.
        form.Close1Click();
        form.FormDestroy();
    }

    // Declared first, so it is destroyed last: the temporary folder is removed only after the
    // other members are gone.
    TempDir Dir;
    // Only its folder matters: the settings file and the autostart entry are named after it, and
    // pointing it below a regular file makes every write fail.
    fs::path ExecutablePath = Dir / "tellvane";
    // Records each box the window asks for instead of showing it; Answers and WhileAsking script
    // how the boxes are answered and what happens while one is up.
    ScriptedBoxes Boxes;
    // Shared by every window a test creates; tests assign a new TRunState to start as a new
    // process would, so a question already asked in one run is asked again.
    TRunState Run;
    std::shared_ptr<TTableProvider> Provider = std::make_shared<TTableProvider>();
    std::shared_ptr<TWbemNamespaces> Namespaces = std::make_shared<TWbemNamespaces>();
    // A fixed moment in the afternoon: the clock tests' expected texts, such as 2:05:09 PM and
    // week 27, are derived from it.
    QDateTime Now{QDate(2026, 7, 1), QTime(14, 5, 9)};
    bool RealTime = false; // the window's clock reads the time of day, not Now
    TTickSource Tick; // the refresh cycles' milliseconds; unset: the real ones
    bool TrayAvailable = true;
    bool PositionKnown = true;
    // Answer is the appearance read at start; Change delivers a later change; Reads counts how
    // often the window asked.
    FakeDesktop Desktop;
    // The notifications the window sent, and the alerts' clock.
    struct TRecorder : INotifications {
        std::vector<TNotice> Sent;
        // Keeps every notice in order instead of showing it, so the alert test can compare each
        // one and count that a crossing sends only one.
        void Notify(const TNotice& notice) override { Sent.push_back(notice); }
    } Notices;
    // Starts at the steady clock's epoch; the alert test moves it per hand-over.
    std::chrono::steady_clock::time_point Clock{};
};

// The three timers' states as one value, so a failed EXPECT_EQ prints all three together through
// PrintTo.
struct TTimersRunning {
    bool Timer1, Timer2, Timer4;
    bool operator==(const TTimersRunning&) const = default;
};

TTimersRunning TimersOf(const TForm1& form)
{
    // Timer1 drives the clock, Timer2 the bars' glide and Timer4 the sound meter, as the tests
    // below use them.
    return {form.Timer1->isActive(), form.Timer2->isActive(), form.Timer4->isActive()};
}

// Found by gtest through argument-dependent lookup in this namespace, so failure messages show
// named states instead of raw bytes.
void PrintTo(const TTimersRunning& t, std::ostream* os)
{
    *os << "{Timer1 " << t.Timer1 << ", Timer2 " << t.Timer2 << ", Timer4 " << t.Timer4 << "}";
}

// --- lifecycle ---

TEST_F(MainWindowTest, TimersAndMarkFollowCreatedShownMinimizedEnding)
{
    // An empty key list still writes the section header: the file exists and no first-run question
    // interrupts the test.
    WriteIni("");
    auto form = Create();
    // Created but not shown: only the clock runs, and the window is still hidden.
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, false, false})) << "created";
    EXPECT_FALSE(form->isVisible());

    // Showing starts the animation and sound timers beside the clock and leaves the minimized mark
    // at 0.
    form->ShowMainWindow();
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, true, true})) << "shown";
    EXPECT_EQ(form->MinimizedMark(), 0);

    // The menu's Hide/Show toggles: the first call minimizes, stopping the animation and sound
    // timers while the clock goes on, and sets the mark to 1.
    form->ShowHide1Click();
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, false, false})) << "minimized";
    EXPECT_EQ(form->MinimizedMark(), 1);
    EXPECT_FALSE(form->WindowShown());

    // The second call restores, with the same three timers running as after the first show.
    form->ShowHide1Click();
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, true, true})) << "restored";
    EXPECT_EQ(form->MinimizedMark(), 0);
    EXPECT_TRUE(form->WindowShown());

    Exit(*form);
    // After the exit every timer is off, the window is hidden and it reports that it is
    // terminating.
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{false, false, false})) << "ending";
    EXPECT_TRUE(form->Terminating());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, WindowManagersMinimizeAndRestoreAreTheApplicationsEvents)
{
    // The title bar's button and the task bar change the window's state directly.
    WriteIni("");
    // Minimizing through setWindowState stands for the window manager's title bar or task bar: the
    // mark and timers must follow as they do for the menu command.
    auto form = Create();
    form->ShowMainWindow();
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(form->MinimizedMark(), 1);
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, false, false}));
    form->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form->MinimizedMark(), 0);
    EXPECT_EQ(TimersOf(*form), (TTimersRunning{true, true, true}));
}

// Whether Timer2 runs after the first show depends only on DiskDiagram and CpuBars.
TEST_F(MainWindowTest, AnimationTimerRunsOnlyWithSomethingToAnimate)
{
    struct Case {
        const char* keys;
        bool timer2;
    };
    // Only DiskDiagram=1 with CpuBars=0 leaves nothing to glide: the disk diagram is not animated,
    // the four disk bars exist only with DiskDiagram=0, and the core bars only with CpuBars=1.
    for (const Case& c : {Case{"DiskDiagram=0\r\nCpuBars=0\r\n", true}, Case{"DiskDiagram=1\r\nCpuBars=0\r\n", false},
                          Case{"DiskDiagram=1\r\nCpuBars=1\r\n", true}, Case{"DiskDiagram=0\r\nCpuBars=1\r\n", true}}) {
        WriteIni(c.keys);
        // A new window per case, since the keys are read when the window is constructed.
        auto form = Create();
        form->ShowMainWindow();
        EXPECT_EQ(form->Timer2->isActive(), c.timer2) << c.keys;
    }
}

TEST_F(MainWindowTest, FirstRunQuestionIsAskedOnceAndTheFileExistsAfterExit)
{
    // No settings file exists here: the start counts as a first run.
    auto form = Create();
    form->ShowMainWindow();
    // Three minimize and restore rounds: none of them may ask the question again.
    for (int i = 0; i < 3; ++i) {
        form->MinimizeApplication();
        form->RestoreApplication();
    }
    const auto questions = Boxes.OfKind(TKind::Question);
    // Exactly one question in the whole run, whatever is shown or hidden afterwards.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Title, "Tellvane");
    EXPECT_EQ(questions[0].Text,
              "Hello! Looks like \"My Computer - Hardware Status\" has not been configured yet. Do you want to do "
              "it now?\r\n\r\nIf you choose \"No\" now, you can always do it later from the Menu | Settings.");
    // The first-run question is centred, unlike the exit question, which is placed at the window.
    EXPECT_TRUE(questions[0].Place.IsCentred());
    // Answered No: the defaults stay.
    EXPECT_EQ(form->Setup(), TWmiSettings{});

    Exit(*form);
    // Answering No writes nothing at once; the file appears only when the exit writes the window's
    // keys.
    ASSERT_TRUE(fs::exists(Ini()));
    // DX is the outer width: the frame's width, not the client area's.
    EXPECT_EQ(ReadKey("DX"), std::to_string(form->frameGeometry().width()));

    // The next run finds the file and asks nothing.
    TRunState nextRun;
    // A new run state, as a new process would have, so a question not asked again proves the file
    // prevents it, not a flag of this run.
    Run = nextRun;
    // Boxes from the first window are cleared so the next check sees only the second start.
    Boxes.Shown.clear();
    auto next = Create();
    next->ShowMainWindow();
    EXPECT_TRUE(Boxes.Shown.empty());
}

// "No" to the first question (or the settings cancelled): the rows still show
// this machine, with the choices the settings offer a first run, and the file
// written at exit keeps them for the next start.
TEST_F(MainWindowTest, AFirstRunAnsweredNoShowsTheObviousChoicesAndKeepsThem)
{
    // One processor and memory with the sensors the settings offer first, and no video card.
    Provider->AddHardware("/cpu/0", "Processor A", "Cpu");
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 25, "/cpu/0");
    Provider->SetSensor("/cpu/0/temperature/0", "Core (Tctl)", "Temperature", 45, "/cpu/0");
    Provider->AddHardware("/ram", "Memory", "Memory");
    Provider->SetSensor("/ram/data/0", "Memory Used", "Data", 3, "/ram");
    Provider->SetSensor("/ram/data/1", "Memory Available", "Data", 5, "/ram");
    // The system namespace gets its own empty provider, so the start connects to both namespaces.
    Namespaces->Register(TestSystemNamespace, std::make_shared<TTableProvider>());
    // Two ways to the same end: No at once, or Yes and then Cancel in the settings dialog.
    for (const bool yesThenCancel : {false, true}) {
        SCOPED_TRACE(yesThenCancel ? "Yes, then Cancel" : "No");
        // Removing the file and resetting Run makes each pass a first run again.
        fs::remove(Ini());
        Run = TRunState();
        // The first question answered No or Yes according to the pass.
        Boxes.Answers = {yesThenCancel};
        auto form = Create();
        auto dialog = CreateDialog(*form);
        // Cancels the dialog as soon as it is up; the rows must then show the same choices as
        // after No.
        if (yesThenCancel) WhenDialogShows(*dialog, [&] { dialog->reject(); });
        form->ShowMainWindow();
        // The choices arrive a little after the show, so the test waits up to 5 s for the CPU load
        // identifier before comparing them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Setup().sidCPUload.empty(); }, 5000));
        EXPECT_EQ(form->Setup().sidCPUload, "/cpu/0/load/0");
        EXPECT_EQ(form->Setup().sidCPUtemp, "/cpu/0/temperature/0");
        EXPECT_EQ(form->Setup().sidRAMused, "/ram/data/0");
        EXPECT_EQ(form->Setup().sidRAMfree, "/ram/data/1");
        // The machine has no video card, so its identifiers stay empty rather than pointing at
        // another sensor.
        EXPECT_TRUE(form->Setup().sidGPUload.empty()) << "nothing where the machine has nothing";
        // The refresh cycles show it.
        (void)QTest::qWaitFor([&] { return form->Label1->text() == "CPU Total: 25%"; }, 30000);
        EXPECT_EQ(form->Label1->text(), "CPU Total: 25%");
        Exit(*form);
        // The exit's write keeps the chosen identifiers, so the next start reads them back.
        EXPECT_EQ(ReadKey("CPUload"), "/cpu/0/load/0");
    }
    // The next start shows the same and asks nothing.
    Run = TRunState();
    Boxes.Shown.clear();
    auto next = Create();
    next->ShowMainWindow();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(next->Setup().sidRAMfree, "/ram/data/1");
}

TEST_F(MainWindowTest, FileOfAnotherComputerCountsAsConfigured)
{
    // Only another computer's section: the file exists, so no question, but nothing in it belongs
    // to TESTPC, so the settings stay the defaults.
    WriteFileText(Ini(), "[ELSEWHERE]\r\nCPUload=/cpu/0/load/0\r\nCpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(form->Setup(), TWmiSettings{});
}

TEST_F(MainWindowTest, CloseWithMinimizeOnCloseMinimizesAndExitThenEnds)
{
    // AppMinOnClose makes closing the window minimize it instead.
    WriteIni("AppMinOnClose=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // close() returning false means the close was refused and turned into a minimize: the mark is
    // 1 and the sound timer stops.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->MinimizedMark(), 1);
    EXPECT_FALSE(form->Terminating());
    EXPECT_FALSE(form->Timer4->isActive());

    // A close while minimized is allowed.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->Terminating());
}

TEST_F(MainWindowTest, CloseWithoutTheOptionEndsTheApplication)
{
    WriteIni("");
    auto form = Create();
    form->ShowMainWindow();
    // Without the option the first close is accepted and the window ends.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->Terminating());
}

TEST_F(MainWindowTest, MinimizeToTrayRemovesTheTaskBarEntry)
{
    WriteIni("AppMinToTray=1\r\n");
    auto form = Create();
    // Shown once: never hidden and shown again for the type, which a window
    // manager still taking the window on can leave unmapped.
    struct THides : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide) ++Count;
            return false;
        }
    } hides;
    // The filter is installed only around the first show, so later changes are not counted.
    form->installEventFilter(&hides);
    form->ShowMainWindow();
    form->removeEventFilter(&hides);
    EXPECT_EQ(hides.Count, 0) << "the window was hidden while it was first shown";
    // With the option on, the window is shown with the Tool flag, which keeps it off the task bar.
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool)) << "no task-bar entry while the option is on";
    EXPECT_TRUE(form->isVisible());
    const QPoint place = form->pos();

    // trigger() flips the checkable item before its handler runs, so the handler sees the option
    // already off.
    form->MinimizeToTray1->trigger(); // the item toggles its check, then runs its handler
    EXPECT_FALSE(form->MinimizeToTray1->isChecked());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(form->isVisible());
    // Dropping the Tool flag keeps the window visible and where it was.
    EXPECT_EQ(form->pos(), place);
    // The minimize button stays in the window's flags after its type changes.
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << "the border stays";
}

TEST_F(MainWindowTest, APlatformWithoutAnyTrayGetsNoIconAndQtSaysNothing)
{
    // Qt's Wayland and offscreen platforms have neither X11's tray protocol
    // nor, here, a status-notifier host: an icon shown there only makes Qt warn.
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    // The real check is called here: false on the offscreen platform, which is why the window
    // below is made with a check that also says false.
    EXPECT_FALSE(TrayIconPossible());
    // Static because qInstallMessageHandler takes a plain function pointer: the lambda converts to
    // one only when it captures nothing, so it reaches the list only as a static.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings.push_back(text.toStdString());
    });
    WriteIni("");
    auto form = Create([] { return false; });
    // The previous handler is put back at once, so only messages printed while the window was
    // constructed are examined.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(form->TrayIcon1->isVisible());
    // No message may mention systemTrayWindowChanged, the warning an icon shown on such a platform
    // would cause.
    for (const std::string& warning : warnings) EXPECT_EQ(warning.find("systemTrayWindowChanged"), std::string::npos) << warning;
}

TEST_F(MainWindowTest, TrayIconShowsFromTheStartAndItsClickMinimizesOrRestores)
{
    WriteIni("AppMinToTray=1\r\n");
    auto form = Create();
    // AppMinToTray with a possible icon: the tray icon is visible already after construction,
    // before the window is shown.
    EXPECT_TRUE(form->TrayIcon1->isVisible());
    EXPECT_EQ(form->TrayIcon1->toolTip(), "My Computer - Hardware Status");
    EXPECT_EQ(form->TrayIcon1->contextMenu(), form->PopupMenu1) << "the right button opens the menu";
    form->ShowMainWindow();
    struct Click {
        QSystemTrayIcon::ActivationReason reason;
        int mark; // the minimized mark after it
    };
    // Trigger minimizes (mark 1), Context leaves the state alone (still 1), Trigger restores (0)
    // and minimizes again (1).
    for (const Click& c : {Click{QSystemTrayIcon::Trigger, 1}, Click{QSystemTrayIcon::Context, 1},
                           Click{QSystemTrayIcon::Trigger, 0}, Click{QSystemTrayIcon::Trigger, 1}}) {
        // The signal is emitted directly, as the platform's tray icon would emit it.
        emit form->TrayIcon1->activated(c.reason);
        EXPECT_EQ(form->MinimizedMark(), c.mark) << c.reason;
    }
}

TEST_F(MainWindowTest, WithoutASystemTrayMinimizingKeepsTheTaskBarEntry)
{
    // With nowhere else to restore it from, the window keeps its entry whatever the option says.
    WriteIni("AppMinToTray=1\r\n");
    // No tray at creation, so the option cannot take the task-bar entry away.
    TrayAvailable = false;
    auto form = Create();
    form->ShowMainWindow();
    // The option stays checked; only its effect is held back.
    EXPECT_TRUE(form->MinimizeToTray1->isChecked());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::Tool));
    form->ShowHide1Click();
    EXPECT_EQ(form->MinimizedMark(), 1);
    // Minimized without a tray, the window keeps its task-bar entry.
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::Tool));

    // A tray that appears later is used from the next show or hide on.
    TrayAvailable = true;
    // TrayAvailable is read through the lambda at each show or hide, so the tray that appeared now
    // takes effect at this restore.
    form->ShowHide1Click();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
}

TEST_F(MainWindowTest, EndRequestWhileTheFirstRunQuestionShowsClosesItAndExits)
{
    // SIGTERM or the session's end while the question waits, before the loop ran.
    auto form = Create();
    // Yes is scripted, but WhileAsking ends the session while the question is up, so the answer
    // never counts.
    Boxes.Answers = {true};
    Boxes.WhileAsking = [&] { form->EndSession(); };
    form->ShowMainWindow();
    // ClosedAll counts how often all open boxes were closed: once, by the end request.
    EXPECT_EQ(Boxes.ClosedAll, 1);
    EXPECT_TRUE(form->Terminating());
    EXPECT_FALSE(form->isVisible());
    // The sound timer would only start after the question; it stays off since the end came first.
    EXPECT_FALSE(form->Timer4->isActive()) << "nothing is started after the end was asked for";
    EXPECT_EQ(form->Setup(), TWmiSettings{}) << "answered as No: the settings stay";
    // Called by hand: the end request has already set the window to terminating, and the
    // destruction step writes its keys.
    form->FormDestroy();
    // "-1" is the value the Theme key has when Auto-detect is checked, as in the theme tests.
    EXPECT_EQ(ReadKey("Theme"), "-1") << "the window's keys are written as at Exit";
}

TEST_F(MainWindowTest, EndRequestWhileTheExitQuestionShowsEndsWithoutAnAnswer)
{
    WriteIni("");
    auto form = Create();
    form->ShowMainWindow();
    Boxes.WhileAsking = [&] { form->EndSession(); };
    // F10 asks the exit question, and the end request arrives while that box is up.
    form->FormKeyDown(Qt::Key_F10);
    EXPECT_EQ(Boxes.ClosedAll, 1);
    EXPECT_TRUE(form->Terminating());
}

TEST_F(MainWindowTest, MenuOpensTwoPixelsBelowItsButton)
{
    WriteIni("X=100\r\nY=50\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // ImageMenu spans y 8 to 23, so its lower edge is at 24 and two pixels below gives 26; its
    // left edge gives x 596. X and Y move the window, not this point in window coordinates.
    EXPECT_EQ(form->mapFromGlobal(form->PopupMenuPoint()), QPoint(596, 26));
}

TEST_F(MainWindowTest, EndOfSessionQueryRefusedWhileShownThenAllowed)
{
    WriteIni("AppMinOnClose=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // Shown with AppMinOnClose, the query is refused with 0 and the window minimizes; asked again
    // while minimized, it returns 1.
    EXPECT_EQ(form->QueryEndSession(), 0);
    EXPECT_EQ(form->MinimizedMark(), 1);
    EXPECT_EQ(form->QueryEndSession(), 1);

    // The session's end itself then ends the window.
    form->EndSession();
    EXPECT_TRUE(form->Terminating());
}

TEST_F(MainWindowTest, F10AsksAtTheWindowAndNoChangesNothing)
{
    WriteIni("X=40\r\nY=50\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // No to the exit question: nothing ends and the window stays shown.
    Boxes.Answers = {false};
    form->FormKeyDown(Qt::Key_F10);
    const auto questions = Boxes.OfKind(TKind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].Text, "Are you sure you want to exit Tellvane?");
    // The box is placed at the window's position plus 132 across and 32 down: 40 + 132 = 172 and
    // 50 + 32 = 82.
    EXPECT_EQ(questions[0].Place, TBoxPlace::TopLeftAt(40 + 132, 50 + 32));
    EXPECT_FALSE(form->Terminating());
    EXPECT_TRUE(form->WindowShown());

    Boxes.Answers = {true};
    // Yes ends the application.
    form->FormKeyDown(Qt::Key_F10);
    EXPECT_TRUE(form->Terminating());
}

// The menus name the window's keys beside Settings and Exit; a key pressed
// on the window acts as before, once: F10 still asks first.
TEST_F(MainWindowTest, TheMenuNamesTheWindowsKeysAndF10StillAsksFirst)
{
    WriteIni("");
    auto form = Create();
    form->ShowMainWindow();
    // The window is activated and awaited so QTest's key click goes to an active window, where its
    // shortcuts can fire.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // NativeText gives the key names as the menu shows them.
    EXPECT_EQ(form->Settings1->shortcut().toString(QKeySequence::NativeText), "F2");
    EXPECT_EQ(form->Close1->shortcut().toString(QKeySequence::NativeText), "F10");
    Boxes.Answers = {false};
    // A real key press can reach both the shortcut and the key handler; a single question shows it
    // acted once.
    QTest::keyClick(form.get(), Qt::Key_F10);
    EXPECT_EQ(Boxes.OfKind(TKind::Question).size(), 1u);
    EXPECT_FALSE(form->Terminating()) << "F10 ended the gadget without asking";
}

TEST_F(MainWindowTest, F2WhileMinimizedRestoresTheWindowFirst)
{
    WriteIni("");
    auto form = Create();
    form->ShowMainWindow();
    // Minimized before F2, so the settings must restore the window first.
    form->MinimizeApplication();
    form->FormKeyDown(Qt::Key_F2);
    EXPECT_EQ(form->MinimizedMark(), 0);
    EXPECT_TRUE(form->WindowShown());
}

// --- the settings dialog ---

TEST_F(MainWindowTest, F2OpensTheSettingsWithTheActiveSettingsAndTheMachinesCatalogue)
{
    // TermalMaxGpu=85 is read into GpuTermalMax; SoundLevel20 is changed in the dialog below.
    WriteIni("CPUload=/cpu/0/load/0\r\nSoundLevel20=4\r\nTermalMaxGpu=85\r\n");
    Provider->AddHardware("/cpu/0", "Processor A", "Cpu");
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 10, "/cpu/0");
    auto form = Create();
    auto dialog = CreateDialog(*form);
    form->ShowMainWindow();
    const TWmiSettings before = form->Setup();
    bool shown = false;
    // Runs while the dialog is modal, so the checks see the dialog's copy of the settings before
    // any answer.
    WhenDialogShows(*dialog, [&] {
        shown = true;
        EXPECT_EQ(dialog->TempSetup, form->Setup());
        EXPECT_EQ(dialog->TempSetup.GpuTermalMax, 85);
        const TSensorCatalogue& catalogue = dialog->TreeView1->Catalogue();
        // One hardware with one sensor yields three nodes; NodeAt(2) is the sensor's line, its
        // name with its type in brackets.
        ASSERT_EQ(catalogue.Nodes().size(), 3u);
        EXPECT_EQ(catalogue.NodeAt(2)->Text, "CPU Total (Load)");
        // The change is made in the dialog's copy only; Button2 then cancels, and the window must
        // not take the copy over.
        dialog->TempSetup.SoundLevel = 15;
        dialog->Button2->click();
    });
    form->FormKeyDown(Qt::Key_F2);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(dialog->isVisible());
    // The window's settings equal those taken before the dialog opened.
    EXPECT_EQ(form->Setup(), before) << "a cancel changes nothing";
    EXPECT_TRUE(Boxes.OfKind(TKind::Error).empty());
}

TEST_F(MainWindowTest, YesToTheFirstRunQuestionOpensTheSettings)
{
    auto form = Create();
    auto dialog = CreateDialog(*form);
    Boxes.Answers = {true};
    bool shown = false;
    WhenDialogShows(*dialog, [&] {
        shown = true;
        dialog->reject();
    });
    form->ShowMainWindow();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(form->WindowShown());
}

TEST_F(MainWindowTest, EndRequestsWhileTheSettingsShowCancelThemFirst)
{
    // Each end request is tried while the settings dialog is open.
    struct TCase {
        const char* Name;
        std::function<void(TForm1&)> End;
        bool Ends;
    };
    // Exit and the session's end both end the window; the session's end query only asks, gets 1
    // and leaves it running.
    const std::vector<TCase> cases{
        {"Exit", [](TForm1& f) { f.Close1Click(); }, true},
        {"SIGTERM or the session's end", [](TForm1& f) { f.EndSession(); }, true},
        {"the session's end query", [](TForm1& f) { EXPECT_EQ(f.QueryEndSession(), 1); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteIni("");
        auto form = Create();
        auto dialog = CreateDialog(*form);
        form->ShowMainWindow();
        bool stillOpen = true;
        WhenDialogShows(*dialog, [&] {
            c.End(*form);
            // Read inside the callback, right after the request, so it records whether the dialog
            // closed at once rather than after its modal loop.
            stillOpen = dialog->isVisible();
        });
        form->Settings1Click();
        EXPECT_FALSE(stillOpen) << "the dialog is cancelled at once";
        // Each request leaves the dialog rejected, as a Cancel would.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(form->Terminating(), c.Ends);
        // The window's pointer to this dialog is cleared: dialog is declared after form, so it is
        // destroyed first at the end of each pass.
        form->Form2 = nullptr;
    }
}

// A machine with a processor of two loads, memory and a disk.
void AddSmallMachine(TTableProvider& provider)
{
    // One processor with a total and a core load, memory with used and available, and a disk with
    // its activity.
    provider.AddHardware("/cpu/0", "Processor A", "Cpu");
    provider.SetSensor("/cpu/0/load/0", "CPU Total", "Load", 10, "/cpu/0");
    provider.SetSensor("/cpu/0/load/1", "CPU Core #1", "Load", 10, "/cpu/0");
    provider.AddHardware("/ram", "Memory", "Memory");
    provider.SetSensor("/ram/data/0", "Used Memory", "Data", 3, "/ram");
    provider.SetSensor("/ram/data/1", "Available Memory", "Data", 5, "/ram");
    provider.AddHardware("/disk/a", "Disk A", "Storage");
    provider.SetSensor("/disk/a/load/0", "Total Activity", "Load", 1, "/disk/a");
}

TEST_F(MainWindowTest, OkWritesEveryDialogKeyKeepsTheRestAndTheWindowFollows)
{
    AddSmallMachine(*Provider);
    // A section of another computer placed first, to check that the write leaves it whole and in
    // front.
    const std::string others = "[ELSEWHERE]\r\nCPUload=/x\r\n";
    // HandMade is a key the dialog knows nothing of; it must survive the dialog's write.
    WriteFileText(Ini(), others + "[TESTPC]\r\nX=40\r\nY=30\r\nHandMade=kept\r\n");
    auto form = Create();
    auto dialog = CreateDialog(*form);
    form->ShowMainWindow();
    const int height = form->height();
    // A stale memory total in slot 5's history; after OK it must read 0, worked out again.
    form->DiagData().Slot(form->PaintBox5->Tag)->DataB[1] = 16.0;
    // Without a recording, one sound tick stops Timer4; after OK it must run again.
    form->Timer4Timer(); // no recording: the sound tick ends
    ASSERT_FALSE(form->Timer4->isActive());
    WhenDialogShows(*dialog, [&] {
        // The dialog's controls are driven as a user would: two lists by their texts, then a tree
        // node added with Button5 and OK with Button1.
        dialog->ComboBox9->setCurrentIndex(dialog->ComboBox9->findText("CPU Total"));
        dialog->ComboBox13->setCurrentIndex(dialog->ComboBox13->findText("Used Memory"));
        dialog->TreeView1->SelectPosition(dialog->TreeView1->Catalogue().FindNodeById("/cpu/0/load/1"));
        dialog->Button5->click();
        dialog->Button1->click();
    });
    form->Settings1Click();
    EXPECT_TRUE(Boxes.OfKind(TKind::Error).empty());
    // The new settings are active at once: the CPU load from the list and Custom1 from the tree.
    EXPECT_EQ(form->Setup().sidCPUload, "/cpu/0/load/0");
    EXPECT_EQ(form->Setup().sidCustom1, "/cpu/0/load/1");
    // RAMfree is empty since no list chose it; HDD1 names the disk's load; TermalMaxCpu is the
    // default 100; X and HandMade keep their stored values.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"CPUload", "/cpu/0/load/0"}, {"RAMused", "/ram/data/0"}, {"RAMfree", ""}, {"HDD1", "/disk/a/load/0"},
             {"Custom1", "/cpu/0/load/1"}, {"TestLab", "0"}, {"SoundLevel20", "9"}, {"TermalMaxCpu", "100"},
             {"DiskHumanFormat", "1"}, {"X", "40"}, {"HandMade", "kept"}})
        EXPECT_EQ(ReadKey(key), value) << key;
    // rfind with position 0 finds the text only at the start: a starts-with check.
    EXPECT_EQ(ReadFileText(Ini()).rfind(others, 0), 0u) << "the other computer's section stays first and whole";
    // The core row's hint names the CPU load sensor's hardware.
    EXPECT_EQ(form->PaintBox8->Hint, "Processor A");
    EXPECT_EQ(form->DiagData().Slot(form->PaintBox5->Tag)->DataB[1], 0.0) << "the memory total is worked out again";
    // The custom row adds 112 pixels to the window.
    EXPECT_EQ(form->height(), height + 112) << "the custom row appears";
    EXPECT_TRUE(form->Timer4->isActive()) << "the meter starts again with the new settings";
    // The custom row's diagram is part of the shown window.
    EXPECT_TRUE(form->PaintBox6->isVisibleTo(form.get()));

    // OK without a change writes the same keys again.
    const std::string written = ReadFileText(Ini());
    // A second OK with nothing changed must give the same bytes and no second row.
    WhenDialogShows(*dialog, [&] { dialog->Button1->click(); });
    form->Settings1Click();
    EXPECT_EQ(ReadFileText(Ini()), written);
    EXPECT_EQ(form->height(), height + 112);
}

TEST_F(MainWindowTest, CancelAfterMovingTheSliderPutsTheLevelBackAndWritesNothing)
{
    WriteIni("SoundLevel20=9\r\n");
    auto form = Create();
    auto dialog = CreateDialog(*form);
    form->ShowMainWindow();
    const std::string before = ReadFileText(Ini());
    int levelWhileOpen = -1;
    WhenDialogShows(*dialog, [&] {
        // Moving the slider while the dialog is open changes the active level at once.
        dialog->TrackBar1->setValue(20);
        levelWhileOpen = form->Setup().SoundLevel;
        // Escape in the dialog cancels it.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    form->Settings1Click();
    EXPECT_EQ(levelWhileOpen, 20) << "the meter follows the slider at once";
    // The cancel puts the level back to the stored 9 and writes nothing.
    EXPECT_EQ(form->Setup().SoundLevel, 9);
    EXPECT_EQ(ReadFileText(Ini()), before);
}

TEST_F(MainWindowTest, FailedWriteAfterOkStopsThereWithItsMessage)
{
    AddSmallMachine(*Provider);
    // The settings folder is a regular file: nothing can be written below it.
    WriteFileText(Dir / "not-a-folder", "");
    // The folder of the settings file is a regular file, so the write after OK fails.
    ExecutablePath = Dir / "not-a-folder" / "tellvane";
    // Marks the question as asked, so no first-run question appears although no file exists.
    Run.FirstRunAsked = true;
    auto form = Create();
    auto dialog = CreateDialog(*form);
    form->ShowMainWindow();
    const int height = form->height();
    WhenDialogShows(*dialog, [&] {
        dialog->TreeView1->SelectPosition(dialog->TreeView1->Catalogue().FindNodeById("/cpu/0/load/1"));
        dialog->Button5->click();
        dialog->Button1->click();
    });
    // RunHandler runs the click as the window's event handlers do, so the failed write ends as one
    // error box instead of leaving the test.
    form->RunHandler([&] { form->Settings1Click(); });
    const auto errors = Boxes.OfKind(TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message names the full path of the file that could not be written.
    EXPECT_EQ(errors[0].Text, "Unable to write to " + (Dir / "not-a-folder" / "tellvane.ini").string());
    // The settings were made active before the write was tried.
    EXPECT_EQ(form->Setup().sidCustom1, "/cpu/0/load/1") << "the new settings are active";
    // The height is unchanged: the steps that add the custom row come after the write, which
    // failed.
    EXPECT_EQ(form->height(), height) << "the steps after the write did not run";
}

TEST_F(MainWindowTest, SettingsWithoutAProviderConnectionShowTheErrorAndAnEmptyTree)
{
    // An empty set of namespaces: the provider cannot be connected.
    auto form = Create(std::make_shared<TWbemNamespaces>());
    auto dialog = CreateDialog(*form);
    WriteIni("");
    // The start's own connection error is dropped, so only the one the settings show is counted.
    Boxes.Shown.clear();
    bool shown = false;
    WhenDialogShows(*dialog, [&] {
        shown = true;
        dialog->reject();
    });
    form->Settings1Click();
    EXPECT_TRUE(shown);
    const auto errors = Boxes.OfKind(TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "The sensor provider is not connected");
    // No connection, so the tree offers no sensors.
    EXPECT_TRUE(dialog->TreeView1->Catalogue().Empty());
}

TEST_F(MainWindowTest, ProviderFailureShowsItsTextAndOpensTheDesignWindow)
{
    // The window keys X, Y and Theme and the option CpuBars, none of which may be read.
    const std::string keys = "X=300\r\nY=200\r\nCpuBars=1\r\nTheme=1\r\n";
    WriteIni(keys);
    const auto none = std::make_shared<TWbemNamespaces>();
    std::string expected;
    // The expected text is taken from the same failing ConnectServer call, so the test holds no
    // copy of the locator's message.
    try {
        TWbemLocator(none).ConnectServer("localhost", TestHardwareNamespace, "", "");
    } catch (const std::exception& e) {
        expected = e.what();
    }
    ASSERT_FALSE(expected.empty());

    // The failure shows during construction, before the window is shown.
    auto form = Create(none);
    const auto errors = Boxes.OfKind(TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Title, "Tellvane");
    EXPECT_EQ(errors[0].Text, expected);

    EXPECT_FALSE(form->ProviderConnected());
    // The window's flags stay those of the design: no minimize button.
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << "step 7 did not run";
    EXPECT_TRUE(form->LogoImage->pixmap().isNull()) << "step 8 did not run";
    // Design texts stay: "..." and the caption "Processor".
    EXPECT_EQ(form->Label15->text(), "...");
    EXPECT_EQ(form->Label19->text(), "Processor");
    // 752 is 528 + 2 × 112: the design's height with both optional rows, kept because no settings
    // were applied.
    EXPECT_EQ(form->height(), 752) << "both rows of the design stay";
    EXPECT_EQ(form->pos(), QPoint(0, 0)) << "the file is not read";
    // CpuBars=1 in the file, but the defaults stay: nothing was read.
    EXPECT_FALSE(form->Setup().ShowCpuBars);
    EXPECT_EQ(form->Setup().SoundLevel, 9);
    EXPECT_EQ(form->TrayIcon1->toolTip(), "My Computer - Hardware Status");

    // Shown after the failure, the sound timer still starts.
    form->ShowMainWindow();
    EXPECT_TRUE(form->Timer4->isActive());
    Exit(*form);
    // The window's keys were never read, so the stored ones are kept.
    EXPECT_EQ(ReadFileText(Ini()), std::string("[TESTPC]\r\n") + keys);
}

TEST_F(MainWindowTest, ExitWritesTheWindowKeysInOrder)
{
    WriteIni("CPUload=/cpu/0/load/0\r\nAppMinToTray=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // A position and the minimize-on-close option changed while running, to see them written at
    // the exit.
    form->move(17, 23);
    form->MinimizeOnClose1->setChecked(true);
    // The outer size: the client area plus whatever frame the platform draws.
    const QRect frame = form->frameGeometry();
    // 628 × 528 is the client size without optional rows; the frame the platform adds can only
    // make it larger.
    EXPECT_GE(frame.width(), 628);
    EXPECT_GE(frame.height(), 528);
    Exit(*form);
    const std::string text = ReadFileText(Ini());
    // Keys already there keep their place and order; the window's keys follow in a fixed order.
    // Theme -1 stands for Auto-detect and Alerts 1 is its default on.
    EXPECT_EQ(text, "[TESTPC]\r\nCPUload=/cpu/0/load/0\r\nAppMinToTray=1\r\nX=17\r\nY=23\r\nDX=" +
                        std::to_string(frame.width()) + "\r\nDY=" + std::to_string(frame.height()) +
                        "\r\nTheme=-1\r\nAppMinOnClose=1\r\nAlerts=1\r\n");
}

TEST_F(MainWindowTest, APositionOffEveryScreenIsMovedOntoTheNearestAndStoredAtTheExit)
{
    // A monitor unplugged since the position was stored.
    WriteIni("X=3000\r\nY=2000\r\n");
    // The stored position lies off every screen.
    auto form = Create();
    // Before the show the window stands where the file says, even off screen.
    EXPECT_EQ(form->pos(), QPoint(3000, 2000)) << "placed where the file says until shown";
    form->ShowMainWindow();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Showing moves it onto the available area of the primary screen.
    EXPECT_TRUE(screen.contains(form->frameGeometry())) << "on " << screen.width() << "x" << screen.height();
    // The corrected position is not written at the show.
    EXPECT_EQ(ReadKey("X"), "3000") << "the file changes only at the exit";
    const QPoint shown = form->pos();
    Exit(*form);
    // The exit writes the position the window was shown at.
    EXPECT_EQ(ReadKey("X"), std::to_string(shown.x()));
    EXPECT_EQ(ReadKey("Y"), std::to_string(shown.y()));
}

TEST_F(MainWindowTest, APositionOnAScreenStaysWhereItIs)
{
    WriteIni("X=40\r\nY=30\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // A position already on screen is kept exactly.
    EXPECT_EQ(form->pos(), QPoint(40, 30));
}

TEST_F(MainWindowTest, WithoutAPositionFromTheWindowManagerTheStoredOneStays)
{
    // A native Wayland client is never told where its window is.
    WriteIni("X=-5000\r\nY=900\r\n");
    // PositionKnown false: the window cannot learn where it is, so the exit keeps the stored X and
    // Y.
    PositionKnown = false;
    auto form = Create();
    form->ShowMainWindow();
    Exit(*form);
    EXPECT_EQ(ReadKey("X"), "-5000");
    EXPECT_EQ(ReadKey("Y"), "900");
    EXPECT_EQ(ReadKey("Theme"), "-1") << "the other window keys are written";
}

TEST_F(MainWindowTest, WindowKeysOutsideTheirRangeReadAsTheirDefault)
{
    struct Case {
        const char* Keys;
        QPoint Position; // before the window is shown
        const char* Checked;
    };
    // X and Y are read only within -32768 to 32767; one beyond each end resets the position to
    // 0,0. Theme 1 is Dark; -2, 3 and any other value fall back to Auto-detect. Each pass also
    // checks that TermalMaxCpu=-5 reads as 100.
    for (const Case& c : {Case{"X=-32768\r\nY=32767\r\n", QPoint(-32768, 32767), "&Auto-detect"},
                          Case{"X=-32769\r\nY=32768\r\n", QPoint(0, 0), "&Auto-detect"},
                          Case{"Theme=1\r\n", QPoint(0, 0), "&Dark"},
                          Case{"Theme=-2\r\n", QPoint(0, 0), "&Auto-detect"},
                          Case{"Theme=3\r\nTestLab=1\r\n", QPoint(0, 0), "&Auto-detect"},
                          Case{"TermalMaxCpu=-5\r\n", QPoint(0, 0), "&Auto-detect"}}) {
        WriteIni(c.Keys);
        auto form = Create();
        EXPECT_EQ(form->pos(), c.Position) << c.Keys;
        // The checked theme item shows what the Theme key was read as.
        EXPECT_EQ(form->ThemeGroup->checkedAction()->text(), c.Checked) << c.Keys;
        // Every case, not only the last, reads the processor's scale as its default 100.
        EXPECT_EQ(form->Setup().CpuTermalMax, 100) << c.Keys;
    }
}

TEST_F(MainWindowTest, ThemeKeySelectsTheMenuItemAndIsWrittenBack)
{
    struct Case {
        const char* keys;
        const char* checked;
        const char* written;
    };
    // Theme 2 stays Transparent only with TestLab=1; without it, Light is checked and 0 written.
    // An unknown 7 or no key give Auto-detect, written as -1.
    for (const Case& c : {Case{"Theme=0\r\n", "&Light", "0"}, Case{"Theme=1\r\n", "&Dark", "1"},
                          Case{"Theme=2\r\nTestLab=0\r\n", "&Light", "0"},
                          Case{"Theme=2\r\nTestLab=1\r\n", "&Transparent", "2"},
                          Case{"Theme=7\r\n", "&Auto-detect", "-1"}, Case{"", "&Auto-detect", "-1"}}) {
        WriteIni(c.keys);
        auto form = Create();
        ASSERT_NE(form->ThemeGroup->checkedAction(), nullptr) << c.keys;
        EXPECT_EQ(form->ThemeGroup->checkedAction()->text(), c.checked) << c.keys;
        // A Light check also means the theme number the window uses is 0.
        if (std::string(c.checked) == "&Light") {
            EXPECT_EQ(form->ThemeNumber(), 0) << c.keys;
        }
        Exit(*form);
        // The Theme key is written at the exit from the checked item.
        EXPECT_EQ(ReadKey("Theme"), c.written) << c.keys;
    }
}

TEST_F(MainWindowTest, FailedExitWriteIsShownAndSkipsTheRemainingSteps)
{
    // The settings folder is a regular file: nothing can be written below it.
    WriteFileText(Dir / "not-a-folder", "");
    // The folder of the settings file is a regular file, so the exit's write fails.
    ExecutablePath = Dir / "not-a-folder" / "tellvane";
    auto form = Create();
    form->ShowMainWindow();
    form->Close1Click();
    // The destruction step runs through RunHandler, so its failure becomes an error box.
    form->RunHandler([&] { form->FormDestroy(); });
    const auto errors = Boxes.OfKind(TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "Unable to write to " + (Dir / "not-a-folder" / "tellvane.ini").string());
    // The clock still runs: the steps after the failed write did not run.
    EXPECT_TRUE(form->Timer1->isActive()) << "the clock is stopped only after the keys are written";
}

TEST_F(MainWindowTest, NoFailureToWriteLeavesAHandler)
{
    // The settings folder is a regular file: nothing can be written below it.
    WriteFileText(Dir / "not-a-folder", "");
    ExecutablePath = Dir / "not-a-folder" / "tellvane";
    // The same message is expected from each of the three failures below.
    const std::string message = "Unable to write to " + (Dir / "not-a-folder" / "tellvane.ini").string();
    auto form = Create();
    auto dialog = CreateDialog(*form);
    // The first-run question answered Yes, then OK.
    Boxes.Answers = {true};
    WhenDialogShows(*dialog, [&] { dialog->Button1->click(); });
    form->ShowMainWindow(); // an exception leaving it would fail the test here
    ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 1u);
    EXPECT_EQ(Boxes.OfKind(TKind::Error)[0].Text, message);
    EXPECT_TRUE(form->WindowShown());
    // The start went on after the failed write: the sound timer runs.
    EXPECT_TRUE(form->Timer4->isActive()) << "the start went on after the failed settings";

    // The menu's Settings and its OK, the start with the session: each reports and the gadget goes on.
    WhenDialogShows(*dialog, [&] { dialog->Button1->click(); });
    // The menu's Settings and OK fail the same way: a second error box.
    form->Settings1->trigger();
    EXPECT_EQ(Boxes.OfKind(TKind::Error).size(), 2u);
    // The startup entry is written below Dir, apart from the failing settings folder, and the
    // window goes on.
    form->RunonWindowsStartup1->trigger();
    EXPECT_FALSE(form->Terminating());

    // The exit asked from the menu shows the failure in the application's box.
    form->Close1->trigger();
    // FinishRun after the menu's exit performs the exit's write; its failure is the third box,
    // with the same text.
    form->FinishRun();
    ASSERT_EQ(Boxes.OfKind(TKind::Error).size(), 3u);
    EXPECT_EQ(Boxes.OfKind(TKind::Error)[2].Text, message);
}

TEST_F(MainWindowTest, AnEndRequestReportsAFailedWriteOnStandardErrorNotInABox)
{
    // A signal or the session's end: nobody is there to answer a box.
    WriteFileText(Dir / "not-a-folder", "");
    ExecutablePath = Dir / "not-a-folder" / "tellvane";
    // Marks the question as asked, so the start goes straight on.
    Run.FirstRunAsked = true;
    auto form = Create();
    form->ShowMainWindow();
    // An end request: the window is terminating, and the write comes at FinishRun.
    form->EndSession();
    EXPECT_TRUE(form->Terminating());
    // Standard error is captured around FinishRun only.
    testing::internal::CaptureStderr();
    form->FinishRun();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Boxes.OfKind(TKind::Error).empty());
    // The message is prefixed with the program's name and a colon and ends with a newline.
    EXPECT_EQ(said, "tellvane: Unable to write to " + (Dir / "not-a-folder" / "tellvane.ini").string() + "\n");
}

// --- layout ---

TEST_F(MainWindowTest, OptionalRowsSetTheClientHeightAndKeepTheCoreRowAtTheBottom)
{
    // Each case names the keys, the expected client height, which optional rows show, and where
    // the core row starts.
    struct Case {
        const char* keys;
        int height;
        bool customShown;
        bool coresShown;
        int coreRowTop;
    };
    // Hidden rows move too: the core row always sits 116 pixels above the bottom edge.
    for (const Case& c : {Case{"", 528, false, false, 412},
                          Case{"Custom1=/x\r\n", 640, true, false, 524},
                          Case{"Custom2=/x\r\n", 640, true, false, 524},
                          Case{"CpuBars=1\r\n", 640, false, true, 524},
                          Case{"Custom1=/x\r\nCpuBars=1\r\n", 752, true, true, 636}}) {
        WriteIni(c.keys);
        auto form = Create();
        EXPECT_EQ(form->size(), QSize(628, c.height)) << c.keys;
        // The custom row shows with either Custom1 or Custom2.
        EXPECT_EQ(!form->PaintBox6->isHidden(), c.customShown) << c.keys;
        EXPECT_EQ(!form->Label29->isHidden(), c.customShown) << c.keys;
        // The core bars and the marks between them show only with CpuBars.
        EXPECT_EQ(!form->PaintBox8->isHidden(), c.coresShown) << c.keys;
        EXPECT_EQ(!form->PaintBox13->isHidden(), c.coresShown) << c.keys;
        EXPECT_EQ(form->Image12->y(), c.coreRowTop) << c.keys;
        // The core diagram sits 34 below the row's top, e.g. 636 + 34 = 670, as the design table
        // below has it.
        EXPECT_EQ(form->PaintBox8->y(), c.coreRowTop + 34) << c.keys;
        // A two-pixel strip along the bottom edge, at the height minus 2.
        EXPECT_EQ(form->PaintBox11->geometry(), QRect(0, c.height - 2, 628, 2)) << c.keys;
        // Unlike the core row, the custom row is placed from the top and does not move.
        EXPECT_EQ(form->PaintBox6->y(), 559) << "the custom row keeps its distance to the top";
    }
}

TEST_F(MainWindowTest, DiskAreaIsOneDiagramOrFourBars)
{
    // One disk diagram: it reads slot 8 and has the diagrams' full size, with the other three bars
    // hidden.
    WriteIni("DiskDiagram=1\r\n");
    auto diagram = Create();
    EXPECT_EQ(diagram->DiskPaintBox1->Tag, 8);
    EXPECT_EQ(diagram->DiskPaintBox1->size(), QSize(300, 71));
    EXPECT_TRUE(diagram->DiskPaintBox2->isHidden());
    EXPECT_TRUE(diagram->DiskPaintBox4->isHidden());

    // Four bars: the first reads slot 7 and is 17 pixels high, with the others shown below it.
    WriteIni("DiskDiagram=0\r\n");
    auto bars = Create();
    EXPECT_EQ(bars->DiskPaintBox1->Tag, 7);
    EXPECT_EQ(bars->DiskPaintBox1->size(), QSize(300, 17));
    EXPECT_FALSE(bars->DiskPaintBox3->isHidden());
    EXPECT_EQ(bars->Label6->text(), "...");
    // The bar mode keeps "..." as the disk's reading and leaves Label14 empty.
    EXPECT_EQ(bars->Label14->text(), "");
}

TEST_F(MainWindowTest, ElementsSitWhereTheDesignPutsThem)
{
    // Both optional rows, so every element of the design is placed.
    WriteIni("Custom1=/x\r\nCpuBars=1\r\n");
    auto form = Create();
    struct Place {
        QWidget* element;
        QRect rect;
    };
    // The left column starts at 8 and the right at 320, each 300 wide; diagram rows are 71 high
    // and the disk bars 17, one pixel apart.
    for (const Place& p : {Place{form->Panel1, {0, 0, 628, 2}}, Place{form->LogoImage, {8, 8, 64, 64}},
                           Place{form->DMode, {574, 8, 16, 16}}, Place{form->ImageMenu, {596, 8, 16, 16}},
                           Place{form->PaintBox14, {618, 8, 2, 64}}, Place{form->Image8, {320, 12, 32, 32}},
                           Place{form->PaintBox1, {8, 112, 300, 71}}, Place{form->PaintBox2, {320, 112, 300, 71}},
                           Place{form->PaintBox3, {8, 224, 300, 71}}, Place{form->PaintBox4, {320, 224, 300, 71}},
                           Place{form->PaintBox10, {8, 336, 300, 71}}, Place{form->DiskPaintBox2, {320, 354, 300, 17}},
                           Place{form->DiskPaintBox3, {320, 372, 300, 17}},
                           Place{form->DiskPaintBox4, {320, 390, 300, 17}}, Place{form->PaintBox5, {8, 448, 300, 71}},
                           Place{form->PaintBox12, {320, 448, 300, 71}}, Place{form->Label21, {424, 414, 196, 28}},
                           Place{form->PaintBox6, {8, 559, 300, 71}}, Place{form->PaintBox7, {320, 559, 300, 71}},
                           Place{form->PaintBox8, {8, 670, 300, 71}}, Place{form->PaintBox13, {308, 670, 12, 71}},
                           Place{form->PaintBox9, {320, 670, 300, 71}}, Place{form->Image12, {8, 636, 32, 32}}})
        EXPECT_EQ(p.element->geometry(), p.rect) << p.element->metaObject()->className() << " at " << p.rect.x()
                                                 << "," << p.rect.y();
    // Each area's slot: 1 to 16 with 8 left out, which DiskPaintBox1 takes only in diagram mode.
    const std::vector<std::pair<TPaintBox*, int>> tags{
        {form->PaintBox1, 1}, {form->PaintBox2, 2},  {form->PaintBox3, 3},      {form->PaintBox4, 4},
        {form->PaintBox5, 5}, {form->PaintBox10, 6}, {form->DiskPaintBox1, 7},  {form->PaintBox12, 9},
        {form->PaintBox8, 10}, {form->PaintBox9, 11}, {form->PaintBox6, 12},    {form->PaintBox7, 13},
        {form->DiskPaintBox2, 14}, {form->DiskPaintBox3, 15}, {form->DiskPaintBox4, 16}};
    for (const auto& [box, tag] : tags) EXPECT_EQ(box->Tag, tag);
    // Right-aligned captions end at 308 and 620.
    for (TAutoLabel* label : {form->Label19, form->Label23, form->Label25, form->Label15, form->Label16,
                              form->Label17, form->Label28})
        EXPECT_EQ(label->RightEdge(), 308) << label->text().toStdString();
    for (TAutoLabel* label : {form->Label18, form->Label22, form->Label24, form->Label13, form->Label14,
                              form->Label29, form->Label32, form->Label33})
        EXPECT_EQ(label->RightEdge(), 620) << label->text().toStdString();
    EXPECT_EQ(form->Label24->text(), "Video Card");
    EXPECT_EQ(form->Label25->text(), "Processor");
    EXPECT_EQ(form->Label16->text(), "Upload");
    EXPECT_EQ(form->Label15->text(), "Download");
    // The logo is drawn at construction.
    EXPECT_FALSE(form->LogoImage->pixmap().isNull());
    // The window stays on top, with a minimize button but no maximize button.
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// A provider whose every query takes 300 ms, as a slow sensor driver's or a
// far machine's may; it counts those asked on the window's thread.
class SlowProvider : public TTableProvider {
public:
    // Counts each query by thread, then waits 300 ms before the table's answer.
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        // The pre-increment picks which counter to raise; both are atomic because the refresh
        // thread counts too.
        ++(std::this_thread::get_id() == FWindowThread ? OnWindowThread : Elsewhere);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return TTableProvider::Objects(className);
    }
    std::atomic<int> OnWindowThread{0}, Elsewhere{0};

private:
    // Taken when the provider is constructed, on the test's thread, which is also the window's.
    const std::thread::id FWindowThread = std::this_thread::get_id();
};

TEST_F(MainWindowTest, ASlowQueryNeverStallsTheWindowNotEvenInTheFirstCycle)
{
    WriteIni("CPUload=/cpu/0/load/0\r\n");
    auto slow = std::make_shared<SlowProvider>();
    slow->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 25, "/cpu/0");
    auto namespaces = std::make_shared<TWbemNamespaces>();
    // The slow provider answers the hardware namespace; the system one gets an ordinary empty
    // table.
    namespaces->Register(TestHardwareNamespace, slow);
    namespaces->Register(TestSystemNamespace, std::make_shared<TTableProvider>());
    auto form = Create(namespaces);
    // The connection succeeded, so the refresh thread exists.
    ASSERT_NE(form->RefreshThread(), nullptr);
    // Queries made while the window is constructed are allowed on its thread; only later ones
    // count against it.
    const int askedAtCreation = slow->OnWindowThread.load();
    // The window's ticks (the glide's 50 ms, the meter's 25 ms) stand for
    // every turn of its event loop: the longest gap between two is measured
    // from the window's creation, after which the first cycle starts, to the
    // second hand-over.
    QElapsedTimer elapsed;
    qint64 last = 0, longest = 0;
    int ticks = 0;
    QTimer tick;
    // A precise 25 ms tick stands for the window's own ticks: each gap measures how long the event
    // loop was busy.
    tick.setInterval(25);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = elapsed.elapsed();
        // The longest gap between two ticks seen so far, from the start of the measure.
        longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    });
    elapsed.start();
    tick.start();
    // Index 2 means two hand-overs have arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->DiagIndex() >= 2; }, 30000));
    EXPECT_EQ(slow->OnWindowThread.load(), askedAtCreation) << "a cycle asked on the window's thread";
    // At least two queries ran on the refresh thread, one for each cycle.
    EXPECT_GE(slow->Elsewhere.load(), 2);
    EXPECT_EQ(form->Label1->text(), "CPU Total: 25%");
    // More than ten ticks, so the gap measure covers a real stretch of time.
    EXPECT_GT(ticks, 10);
    // Any query on the window's thread would block it 300 ms, so a longest gap under 200 rules one
    // out.
    EXPECT_LT(longest, 200) << "the window waited on a refresh cycle's query";
    Exit(*form);
    // The exit also ends the refresh thread.
    EXPECT_TRUE(form->RefreshThread()->Ended());
}

TEST_F(MainWindowTest, HandOverSetsLabelsFromTheSlotsOfTheTags)
{
    WriteIni("");
    auto form = Create();
    // The slots are filled by hand, then handed over as a refresh cycle would.
    TWmiDataArray& data = form->DiagData();
    data.Slot(1)->DisplayText = "CPU Total: 12.0 %";
    data.Slot(5)->DisplayText = "Mem: 7.9 Gb of 16 Gb";
    data.Slot(5)->NameA = "Memory Used";
    data.Slot(6)->DisplayText = "↓1.5 Kbps ↑800 bps";
    data.Slot(7)->NameA = "Samsung SSD 980 PRO 1TB Total Activity";
    data.Slot(12)->DisplayText = "Fan #1: 900 RPM";
    data.Slot(12)->NameB = "Fan";
    form->PaintBox2->Tag = 0; // a tag that names no slot gives empty texts
    // The labels read the slots their areas' tags name: tag 1 for the processor, 5 for memory, 6
    // for the network, 7 for the disk, 12 for the custom row.
    form->UpdateWmiGUI();
    EXPECT_EQ(form->Label1->text(), "CPU Total: 12.0 %");
    // "Processor" has room beside the short reading, so it is not cut.
    EXPECT_EQ(form->Label19->text(), "Processor") << "a caption with room stays whole";
    EXPECT_EQ(form->Label2->text(), "");
    EXPECT_EQ(form->Label5->text(), "Mem: 7.9 Gb of 16 Gb");
    EXPECT_EQ(form->Label17->text(), "Memory Used");
    EXPECT_EQ(form->Label7->text(), "↓1.5 Kbps ↑800 bps");
    // In bar mode the disk's left label keeps "Disk Drives:" whatever the slot says.
    EXPECT_EQ(form->Label6->text(), "Disk Drives:");
    // The disk's long name does not fit beside "Disk Drives:": it is cut, whole in its tooltip.
    EXPECT_EQ(form->Label13->Caption(), "Samsung SSD 980 PRO 1TB Total Activity");
    EXPECT_TRUE(form->Label13->text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(form->Label13->toolTip(), "Samsung SSD 980 PRO 1TB Total Activity");
    EXPECT_EQ(form->Label13->RightEdge(), 620);
    // The cut name starts at least 4 pixels right of "Disk Drives:".
    EXPECT_GE(form->Label13->x(), form->Label6->RightEdge() + 4);
    // A network reading keeps its whole text; the legend gives way.
    EXPECT_EQ(form->Label7->text(), "↓1.5 Kbps ↑800 bps");
    EXPECT_GE(form->Label15->x(), form->Label7->RightEdge() + 4);
    // The hidden custom row is updated too.
    EXPECT_TRUE(form->Label27->isHidden());
    // Texts of the hidden row are set too, so showing it later needs no new hand-over.
    EXPECT_EQ(form->Label27->text(), "Fan #1: 900 RPM");
    EXPECT_EQ(form->Label28->text(), "Fan");
    EXPECT_EQ(form->Label28->RightEdge(), 308);

    // The three OS lines are set together; the second lands in Label10.
    form->UpdateOsGUI("Computer: a (b)", "OS: c (d)", "Users: 1, Processes: 2, Status: OK");
    EXPECT_EQ(form->Label10->text(), "OS: c (d)");
}

TEST_F(MainWindowTest, HandOverOfTheDiskDiagramShowsBothMetricNames)
{
    WriteIni("DiskDiagram=1\r\n");
    auto form = Create();
    // In diagram mode the disk area reads slot 8, with a name for each of its two histories.
    TProgressData& disk = *form->DiagData().Slot(8);
    disk.NameA = "Read Rate";
    disk.NameB = "Write Rate";
    disk.DisplayText = "IO: 1.5 Kb ⁞ 0 bytes";
    form->UpdateWmiGUI();
    // The first history's name goes to Label14, the second's to Label13, and the reading to
    // Label6.
    EXPECT_EQ(form->Label14->text(), "Read Rate");
    EXPECT_EQ(form->Label13->text(), "Write Rate");
    EXPECT_EQ(form->Label6->text(), "IO: 1.5 Kb ⁞ 0 bytes");
}

TEST_F(MainWindowTest, ClockShowsTimeEverySecondAndDateWeekFromTheFirstTickThenOnTheTenthCycle)
{
    WriteIni("");
    // Whatever the history position of the first tick (a start whose first
    // cycles came quickly, or a server's past, moves it past 1): the date
    // and the week show at once, not after up to ten cycles of "...".
    for (const std::int32_t index : {0, 1, 2, 57}) {
        SCOPED_TRACE(index);
        auto form = Create();
        // SetDiagIndex places the history position, which decides whether a tick rewrites the
        // date.
        form->SetDiagIndex(index);
        form->Timer1Timer();
        EXPECT_EQ(PlainBlanks(form->Label8->text()), "Time: 2:05:09 PM");
        EXPECT_EQ(form->Label11->text(), "Wednesday, July 1, 2026");
        // Week 27 of 53: 27 / 53 = 0.509, shown as 50.9%.
        EXPECT_EQ(form->Label26->text(), "Week: #27 of 53 (50.9%)");
    }
    auto form = Create();
    form->SetDiagIndex(2);
    // One tick at index 2 shows the first day.
    form->Timer1Timer();
    // A new day shows at once; the same day waits for the tenth cycle.
    Now = QDateTime(QDate(2026, 7, 2), QTime(0, 0, 1));
    form->Timer1Timer();
    // A new day is shown at once, without waiting for the tenth cycle.
    EXPECT_EQ(form->Label11->text(), "Thursday, July 2, 2026");
    // "kept" is a marker: if a tick rewrites the date, it disappears.
    form->Label11->SetCaption(QStringLiteral("kept"));
    form->SetDiagIndex(3);
    // Same day at index 3: the date is not rewritten.
    form->Timer1Timer();
    EXPECT_EQ(form->Label11->text(), "kept");
    form->SetDiagIndex(11);
    // At index 11 the date is rewritten from the clock.
    form->Timer1Timer();
    EXPECT_EQ(form->Label11->text(), "Thursday, July 2, 2026");

    // The time zone that Qt's long format carries is left out, in every locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    form->Timer1Timer();
    // In the German locale the time reads in 24-hour form with no zone: "00:00:01".
    EXPECT_EQ(form->Label8->text(), "Time: 00:00:01");
}

// The clock's text in each language is drawn whole in the clock's font (a
// narrow no-break space that the face lacks comes from a fallback face): no
// character of it is the empty box of a missing glyph.
TEST_F(MainWindowTest, TheClockDrawsEveryCharacterOfItsTextInEachLanguage)
{
    WriteIni("");
    auto form = Create();
    // Five locales, each with its own time and date words.
    for (const char* name : {"en_US", "de_DE", "fr_FR", "es_ES", "ru_RU"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // Index 11, so the date is rewritten at this tick in the new locale.
        form->SetDiagIndex(11);
        form->Timer1Timer();
        for (const TAutoLabel* label : {form->Label8, form->Label11}) {
            // One line laid out in the label's font gives the glyphs the shaper chose for the
            // text, fallback fonts included.
            QTextLayout layout(label->text(), label->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Glyph index 0 is a font's missing-glyph box, so none may appear.
            for (const QGlyphRun& run : layout.glyphRuns())
                for (const quint32 glyph : run.glyphIndexes())
                    EXPECT_NE(glyph, 0u) << name << ": a missing glyph in \"" << label->text().toStdString()
                                         << "\" (" << run.rawFont().familyName().toStdString() << ")";
        }
    }
}

TEST_F(MainWindowTest, TheClockShowsEverySecondOnItsOwnTickWhateverTheHandOversDo)
{
    WriteIni("");
    auto form = Create();
    // The clock runs from construction, before any show.
    ASSERT_TRUE(form->Timer1->isActive());
    // Hand-overs come unevenly: one late in the first second, none in the
    // second, one early in the third. Every second is shown all the same.
    QElapsedTimer elapsed;
    elapsed.start();
    std::set<QString> shown;
    bool first = false, second = false;
    // About 3.3 s: Now takes its second from the elapsed time, so 14:05:10 in the first second,
    // :11 in the second and :12 in the third.
    while (elapsed.elapsed() < 3300) {
        const qint64 t = elapsed.elapsed();
        Now = QDateTime(QDate(2026, 7, 1), QTime(14, 5, 10 + static_cast<int>(t / 1000)));
        // One hand-over at 900 ms, none in the second second, one at 2100 ms.
        if (t >= 900 && !first) {
            first = true;
            form->UpdateWmiGUI();
        }
        if (t >= 2100 && !second) {
            second = true;
            form->UpdateWmiGUI();
        }
        // Sampling every 20 ms collects every text the clock showed.
        QTest::qWait(20);
        shown.insert(PlainBlanks(form->Label8->text()));
    }
    for (const char* time : {"Time: 2:05:10 PM", "Time: 2:05:11 PM", "Time: 2:05:12 PM"})
        EXPECT_TRUE(shown.count(time)) << time << " was never shown";
    // The tick comes just after the turn of the second.
    EXPECT_LE(form->Timer1->remainingTime(), 1000 + ClockPastTheSecondMs);
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(MainWindowTest, AHandOverJustAfterTheSecondTurnsTheClockAndPutsItsTickOff)
{
    WriteIni("");
    auto form = Create();
    struct TCase {
        int Millisecond;
        bool Turns;
    };
    // Each case moves one second on: 21, 22, 23, 24.
    int second = 20;
    // Just after the turn (0 and ClockPastTheSecondMs - 1) a hand-over turns the clock; from
    // ClockPastTheSecondMs on it does not.
    for (const TCase c : {TCase{0, true}, {ClockPastTheSecondMs - 1, true}, {ClockPastTheSecondMs, false}, {600, false}}) {
        Now = QDateTime(QDate(2026, 7, 1), QTime(14, 5, ++second, c.Millisecond));
        // A 5 s wait: if the hand-over sets the tick anew, fewer than 1000 ms remain; if it leaves
        // it alone, more than 4000.
        form->Timer1->start(5000);
        form->UpdateWmiGUI();
        const QString shown = QStringLiteral("Time: 2:05:%1 PM").arg(second);
        EXPECT_EQ(PlainBlanks(form->Label8->text()) == shown, c.Turns) << c.Millisecond;
        // The tick waits for the next second's turn, never longer.
        if (c.Turns) EXPECT_LE(form->Timer1->remainingTime(), 1000 - c.Millisecond + ClockPastTheSecondMs);
        else EXPECT_GT(form->Timer1->remainingTime(), 4000) << "a later hand-over leaves the tick alone";
    }
}

// MeetClockAt gets the millisecond past the second, the misses so far and the shifts so far, and
// returns whether the clock turns, the new miss count and the shift for the cycles.
TEST(ClockMeeting, AHandOverTurnsTheClockOrMovesTheCyclesAfterMissingIt)
{
    struct TCase {
        int Millisecond, Misses, Shifts;
        TClockMeeting Meeting;
    };
    // A hand-over just past the turn turns the clock and clears the misses. Otherwise, before any
    // shift, the second miss shifts the cycles; at 505 the shift is HandOverAimMs - 505, at 506 a
    // further 1000 is added. After a shift, ClockMissesBeforeShift misses are needed.
    const TCase cases[] = {
        {0, 1, 0, {true, 0, 0}},
        {ClockPastTheSecondMs - 1, 5, 3, {true, 0, 0}},
        // The first miss is counted; the second moves the cycles.
        {600, 0, 0, {false, 1, 0}},
        {600, 1, 0, {false, 0, HandOverAimMs - 600 + 1000}},
        {300, 1, 0, {false, 0, HandOverAimMs - 300}},
        {505, 1, 0, {false, 0, HandOverAimMs - 505}},
        {506, 1, 0, {false, 0, HandOverAimMs - 506 + 1000}},
        // Once moved, ten misses in a row are needed.
        {300, 1, 1, {false, 2, 0}},
        {300, ClockMissesBeforeShift - 1, 1, {false, 0, HandOverAimMs - 300}},
        {ClockPastTheSecondMs, ClockMissesBeforeShift - 2, 4, {false, ClockMissesBeforeShift - 1, 0}},
    };
    for (const TCase& c : cases) {
        const TClockMeeting got = MeetClockAt(c.Millisecond, c.Misses, c.Shifts);
        // Fields are printed by hand because TClockMeeting has no printer for gtest.
        EXPECT_EQ(got, c.Meeting) << c.Millisecond << " ms, " << c.Misses << " misses, " << c.Shifts << " shifts: "
                                  << got.Turns << " " << got.Misses << " " << got.ShiftMs;
    }
}

TEST_F(MainWindowTest, TheRefreshCyclesMoveSoThatTheirHandOversTurnTheClock)
{
    WriteIni("CPUload=/cpu/0/load/0\r\n");
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 25, "/cpu/0");
    Namespaces->Register(TestSystemNamespace, std::make_shared<TTableProvider>());
    // Real time: the window's clock and the cycles run on the wall clock here.
    RealTime = true;
    // The cycles start half a second after a second turns: their hand-overs
    // come there until the window moves them.
    ASSERT_TRUE(QTest::qWaitFor([] { return std::abs(QTime::currentTime().msec() - 500) < 40; }, 3000));
    auto form = Create();
    // When each hand-over comes, in milliseconds past the second (-100 to
    // 899: a little early counts as early), seen within a millisecond.
    std::vector<int> phases;
    // The middle of the last six hand-overs.
    const auto recentMedian = [&phases] {
        // Only called with at least ten phases, as the short-circuit below and the ASSERT before
        // the final use ensure; recent[3] of six sorted values is the upper middle one.
        std::vector<int> recent(phases.end() - 6, phases.end());
        std::sort(recent.begin(), recent.end());
        return recent[recent.size() / 2];
    };
    // From 20 ms before the turn to 149 ms after it.
    const auto atTheTurn = [](int phase) { return phase >= -20 && phase < 150; };
    // Moved after the second hand-over that missed the clock, the later ones
    // come just after the turn. Where the window took a hand-over late (a
    // loaded machine, a slow build) the first move can miss the turn; the
    // next comes after ClockMissesBeforeShift more misses, so the window is
    // watched that much longer before it fails.
    const std::size_t enough = 10, longest = enough + ClockMissesBeforeShift + 2;
    std::int32_t index = form->DiagIndex();
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    // Checked every millisecond: a new index means a hand-over, whose phase is taken from the wall
    // clock at once.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (form->DiagIndex() == index) return;
        index = form->DiagIndex();
        // Milliseconds 900 to 999 map to -100 to -1: 950 gives (1050 % 1000) - 100 = -50, and 30
        // gives 130 - 100 = 30.
        phases.push_back((QTime::currentTime().msec() + 100) % 1000 - 100);
        // Stops once enough hand-overs have come and the recent middle lies at the turn, or at the
        // longest count.
        if ((phases.size() >= enough && atTheTurn(recentMedian())) || phases.size() == longest) loop.quit();
    });
    look.start(1);
    // A fallback quit after longest + 10 seconds keeps the test from hanging when hand-overs stop
    // coming.
    QTimer::singleShot(int(longest + 10) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_GE(phases.size(), enough);
    // A loaded machine puts some of them later: the middle one counts.
    const int median = recentMedian();
    std::ostringstream seen;
    for (int phase : phases) seen << phase << ' ';
    // All phases are printed on failure, to show where the hand-overs stood.
    EXPECT_TRUE(atTheTurn(median)) << "the hand-overs were not moved to the turn of the second: " << seen.str();
    Exit(*form);
}

TEST_F(MainWindowTest, DateAndWeekAreReadableWholeOnTheWindow)
{
    // The week sits beside the date where both fit, else under the date; both
    // stay whole and left of the wait strip, in the C and the en_US locale.
    WriteIni("");
    auto form = Create();
    // Index 1, so the first tick shows date and week at once.
    form->SetDiagIndex(1);
    Now = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
    // A long US date and the C locale's date, each checked for space.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        form->Timer1Timer();
        const QRect date = form->Label11->geometry();
        const QRect week = form->Label26->geometry();
        const std::string name = locale.name().toStdString();
        EXPECT_EQ(form->Label11->text(), locale.toString(Now.date(), QLocale::LongFormat)) << name;
        // Week 50 of 53: 50 / 53 = 0.943, shown as 94.3%.
        EXPECT_EQ(form->Label26->text(), "Week: #50 of 53 (94.3%)") << name;
        EXPECT_FALSE(date.intersects(week)) << name;
        // Both end at least 4 pixels before the wait strip at the right edge.
        EXPECT_LE(week.right(), form->PaintBox14->x() - 4) << name;
        EXPECT_LE(date.right(), form->PaintBox14->x() - 4) << name;
        // Whether beside or under the date, the week stays above the processor row.
        EXPECT_LT(week.bottom(), form->Label1->y()) << name << ": above the processor row";
    }

    // A short date leaves room: PlaceWeekLabel puts the week 8 pixels after its right edge, at y
    // 47.
    form->Label11->SetCaption(QStringLiteral("10.12.26"));
    form->PlaceWeekLabel();
    EXPECT_EQ(form->Label26->x(), form->Label11->RightEdge() + 8) << "a short date leaves room beside it";
    EXPECT_EQ(form->Label26->y(), 47);
}

TEST_F(MainWindowTest, TextsNeverDrawOverTheirNeighbours)
{
    WriteIni("Custom1=/x\r\nCpuBars=1\r\n");
    auto form = Create();
    const std::string longText = "An exceptionally long sensor name that no row of this window can hold";
    // A computer line far too long for its place.
    form->UpdateOsGUI("Computer: " + longText, "OS: Debian GNU/Linux 12 (bookworm) (6.18.44-cloud-amd64)", "Users: 1");
    // The computer line ends at least 4 pixels before the clock picture at x 320.
    EXPECT_LE(form->Label9->RightEdge(), form->Image8->x() - 4) << "the computer line ends before the clock";
    // The cut line gives its whole text in the tooltip.
    EXPECT_EQ(form->Label9->toolTip().toStdString(), "Computer: " + longText);
    // A line shown whole has no tooltip.
    EXPECT_EQ(form->Label12->toolTip(), QString()) << "a short line is shown whole, without a tooltip";

    TWmiDataArray& data = form->DiagData();
    // The processor, memory and custom rows all get the long reading.
    for (int slot : {1, 5, 12})
        data.Slot(slot)->DisplayText = longText + ": 45%";
    data.Slot(5)->NameA = longText;
    data.Slot(12)->NameB = longText;
    form->PaintBox8->Hint = longText;
    // The rows are arranged for the shown options before the hand-over sets their texts.
    form->ArrangeRows();
    form->UpdateWmiGUI();
    struct Row {
        TAutoLabel* value;
        TAutoLabel* caption;
    };
    for (const Row& row : {Row{form->Label1, form->Label19}, Row{form->Label5, form->Label17},
                           Row{form->Label27, form->Label28}, Row{form->Label31, form->Label32}}) {
        // Each reading ends at least 4 pixels before its caption; a caption of width 0 gets those
        // 4 pixels back, since nothing of it is drawn.
        EXPECT_LE(row.value->RightEdge() + 4, row.caption->x() + (row.caption->width() == 0 ? 4 : 0))
            << row.value->Caption().toStdString();
        // A reading longer than its row is cut in its name; its number stays whole.
        if (row.value->Caption().endsWith(QStringLiteral(": 45%"))) {
            // The name is cut, the value after the colon stays whole: "…: 45%".
            EXPECT_TRUE(row.value->text().endsWith(QStringLiteral("…: 45%"))) << row.value->text().toStdString();
        }
    }
    // The processor caption is cut: its whole text moves to the tooltip.
    EXPECT_EQ(form->Label19->toolTip(), "Processor") << "the caption gives way to the reading";
    // Cut captions keep their right edges at 308 and 620.
    EXPECT_EQ(form->Label17->RightEdge(), 308);
    EXPECT_EQ(form->Label32->RightEdge(), 620);
}

TEST_F(MainWindowTest, AReadingIsNeverCutWhereItsCaptionCanGiveWay)
{
    // A custom metric with a long name beside its reading: the caption gives
    // way, the reading shows whole ("238.0 GB", not "238.0…").
    WriteIni("Custom1=/x\r\nCustom2=/y\r\n");
    auto form = Create();
    TWmiDataArray& data = form->DiagData();
    struct Case {
        int Slot;
        TAutoLabel* Value;
        TAutoLabel* Caption;
        const char* Reading;
        const char* Name;
    };
    // Slot 12 feeds Label27 and Label28, slot 13 Label30 and Label29: readings of normal length
    // beside names too long for the rest of the row.
    for (const Case& c : {Case{12, form->Label27, form->Label28, "Data Downloaded: 238.0 GB", "Data Downloaded of the wired adapter"},
                          Case{13, form->Label30, form->Label29, "Upload Speed: 66 bytes/s", "Upload Speed of the wireless adapter"}}) {
        data.Slot(c.Slot)->DisplayText = c.Reading;
        data.Slot(c.Slot)->NameB = c.Name;
    }
    form->UpdateWmiGUI();
    for (TAutoLabel* value : {form->Label27, form->Label30}) {
        // The reading is shown whole, its text equal to its caption.
        EXPECT_FALSE(value->Elided()) << value->text().toStdString();
        EXPECT_EQ(value->text(), value->Caption());
    }
    for (TAutoLabel* caption : {form->Label28, form->Label29}) {
        // The name gives way instead, with its whole text in the tooltip.
        EXPECT_TRUE(caption->Elided()) << caption->text().toStdString();
        EXPECT_EQ(caption->toolTip(), caption->Caption());
    }
    // Still at least 4 pixels between reading and name.
    EXPECT_LE(form->Label27->RightEdge() + 4, form->Label28->x());
    EXPECT_LE(form->Label30->RightEdge() + 4, form->Label29->x());
}

TEST_F(MainWindowTest, ProcessorNameComesFromTheLoadSensorsHardware)
{
    Provider->AddHardware("/cpu/0", "Test Processor 9000", "Cpu");
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 12.0, "/cpu/0");
    // A sensor whose parent hardware is not listed.
    Provider->SetSensor("/orphan/load/0", "Orphan", "Load", 1.0, "/orphan");
    WriteIni("CPUload=/cpu/0/load/0\r\nCpuBars=1\r\n");
    auto form = Create();
    // The hint and the core row's caption take the name of the CPU load sensor's hardware.
    EXPECT_EQ(form->PaintBox8->Hint, "Test Processor 9000");
    EXPECT_EQ(form->Label32->text(), "Test Processor 9000");
    // Label31 keeps the design's text for the cores.
    EXPECT_EQ(form->Label31->text(), "CPU: All Cores - CCD1 / CCD2");

    // The parent of a sensor is the hardware identifier stored with it.
    EXPECT_EQ(form->SensorParentId("/cpu/0/load/0"), "/cpu/0");
    EXPECT_EQ(form->SensorHardwareName(""), "");
    // An empty identifier, an unknown sensor and a sensor whose hardware is missing all give an
    // empty name.
    EXPECT_EQ(form->SensorHardwareName("/cpu/0/load/9"), "");
    EXPECT_EQ(form->SensorHardwareName("/orphan/load/0"), "");
    // An identifier with quotes and OR finds nothing: the quote is matched as part of the text,
    // not as a query's syntax.
    EXPECT_EQ(form->SensorHardwareName("/cpu/0\" OR \"1"), "") << "a quote in an identifier is only text";
}

TEST_F(MainWindowTest, TheCoreRowIsNamedOnceTheWatchedMachinesProcessorIsKnown)
{
    // Another machine that has not answered yet lists nothing at the start.
    WriteIni("CPUload=/cpu/0/load/0\r\nCpuBars=1\r\n");
    auto form = Create();
    // Nothing answers for the configured sensor yet: the caption is empty, and a hand-over without
    // an answer keeps it so.
    EXPECT_EQ(form->Label32->text(), "");
    form->UpdateWmiGUI();
    EXPECT_EQ(form->Label32->text(), "");
    // Its first answer arrives.
    Provider->AddHardware("/cpu/0", "AMD Ryzen 7 5800X", "Cpu");
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 12.0, "/cpu/0");
    // The next hand-over looks again and names the core row and its hint.
    form->UpdateWmiGUI();
    EXPECT_EQ(form->Label32->text(), "AMD Ryzen 7 5800X");
    EXPECT_EQ(form->PaintBox8->Hint, "AMD Ryzen 7 5800X");
}

TEST_F(MainWindowTest, WithoutAProcessorSensorTheCoreRowCaptionIsEmpty)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    // CpuBars on but no CPU load sensor: the caption stays empty.
    EXPECT_EQ(form->Label32->text(), "");
}

// --- drawing ---

TEST_F(MainWindowTest, PaintEventsDrawEachAreaInItsMode)
{
    using M = TDiagramMode;
    for (bool diskDiagram : {false, true}) {
        WriteIni(diskDiagram ? "DiskDiagram=1\r\n" : "DiskDiagram=0\r\n");
        auto form = Create();
        // The mode each area is drawn in; DiskPaintBox1 switches between a bar and two histories
        // with DiskDiagram.
        const std::vector<std::pair<TPaintBox*, M>> modes{
            {form->PaintBox1, M::dmHistory},        {form->PaintBox4, M::dmHistory},
            {form->PaintBox5, M::dmHistoryOfTotal}, {form->PaintBox10, M::dmTwoHistories},
            {form->DiskPaintBox1, diskDiagram ? M::dmTwoHistories : M::dmBar},
            {form->DiskPaintBox4, M::dmBar},        {form->PaintBox12, M::dmSpectrum},
            {form->PaintBox8, M::dmCoreBars},       {form->PaintBox9, M::dmCoreBars},
            {form->PaintBox6, M::dmHistory}};
        for (const auto& [box, mode] : modes) {
            EXPECT_EQ(form->PaintBoxMode(box), mode) << box->Tag << " disk diagram " << diskDiagram;
            // Cleared first, so the paint must record afresh the inputs it drew from, mode
            // included.
            box->Shown.reset();
            form->PaintBoxPaint(*box);
            ASSERT_TRUE(box->Shown.has_value());
            EXPECT_EQ(box->Shown->Mode, mode) << box->Tag;
        }
    }
}

TEST_F(MainWindowTest, AreaWithoutASlotDrawsNothing)
{
    WriteIni("");
    auto form = Create();
    // Tags run 1 to 16, so 0 and 17 name no slot and nothing is drawn.
    form->PaintBox1->Tag = 0;
    form->DrawDiagram(form->PaintBox1, TDiagramMode::dmHistory);
    EXPECT_TRUE(form->PaintBox1->Picture().isNull());
    form->PaintBox1->Tag = 17;
    form->DrawDiagram(form->PaintBox1, TDiagramMode::dmHistory);
    EXPECT_TRUE(form->PaintBox1->Picture().isNull());
}

TEST_F(MainWindowTest, HandOverRedrawsOnlyPicturesThatChange)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // The first hand-over draws every picture; the keys below identify them.
    form->UpdateWmiGUI();
    const qint64 history = form->PaintBox1->Picture().cacheKey();
    const qint64 bar = form->DiskPaintBox2->Picture().cacheKey();
    const qint64 cores = form->PaintBox8->Picture().cacheKey();
    ASSERT_FALSE(form->PaintBox1->Picture().isNull());
    // Pictures have their area's size: 300 × 71 for a diagram, 300 × 17 for a bar.
    EXPECT_EQ(form->PaintBox1->Picture().size(), QSize(300, 71));
    EXPECT_EQ(form->DiskPaintBox2->Picture().size(), QSize(300, 17));

    // A second hand-over with nothing changed keeps the same pictures.
    form->UpdateWmiGUI();
    EXPECT_EQ(form->PaintBox1->Picture().cacheKey(), history) << "nothing changed, nothing drawn";

    // The history position moves the history cursors only.
    form->SetDiagIndex(1);
    // A new history index changes history pictures only; bar and core pictures keep their keys.
    form->UpdateWmiGUI();
    EXPECT_NE(form->PaintBox1->Picture().cacheKey(), history);
    EXPECT_EQ(form->DiskPaintBox2->Picture().cacheKey(), bar);
    EXPECT_EQ(form->PaintBox8->Picture().cacheKey(), cores);
    // The cursor stands at Round(1 x 3) + 2.
    EXPECT_EQ(form->PaintBox1->Picture().pixel(5, 30) & 0xFFFFFF, 0xFF0000u);

    // A new sample and the cursor's step are drawn into the shown picture,
    // which ends up as a whole new drawing would.
    form->DiagData().Slot(form->PaintBox1->Tag)->DataA[1] = 40;
    // A new sample at position 1 and the cursor moved to position 2 are drawn into the shown
    // pictures.
    form->SetDiagIndex(2);
    form->UpdateWmiGUI();
    for (TPaintBox* box : {form->PaintBox1, form->PaintBox5, form->PaintBox10, form->PaintBox8}) {
        ASSERT_TRUE(box->Shown.has_value());
        const TDiagramInputs& shown = *box->Shown;
        // The picture drawn step by step must equal one drawn whole from the same inputs.
        EXPECT_EQ(box->Picture(), DrawDiagram(shown.Slot, shown.Mode, shown.Scene)) << "tag " << box->Tag;
    }
    // The cursor at Round(2 × 3) + 2 = 8.
    EXPECT_EQ(form->PaintBox1->Picture().pixel(8, 30) & 0xFFFFFF, 0xFF0000u) << "the cursor at Round(2 x 3) + 2";
    EXPECT_NE(form->PaintBox1->Picture().pixel(5, 30) & 0xFFFFFF, 0xFF0000u) << "and gone from where it was";
}

TEST_F(MainWindowTest, AnimationTickStepsAndRedrawsOnlyMovingBars)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    form->UpdateWmiGUI();
    TWmiDataArray& data = form->DiagData();
    // Slot 14 feeds DiskPaintBox2; its target 30 is away from its resting fill.
    data.Slot(14)->OneValue = 30; // DiskPaintBox2's target
    // Every core target in slot 10 set to 20.
    data.Slot(10)->DataB.fill(20); // PaintBox8's core targets
    const qint64 moving = form->DiskPaintBox2->Picture().cacheKey();
    const qint64 resting = form->DiskPaintBox3->Picture().cacheKey();
    const qint64 firstCores = form->PaintBox8->Picture().cacheKey();
    const qint64 secondCores = form->PaintBox9->Picture().cacheKey();
    // One tick moves each moving bar one step of 4: slot 14 from 0 to 4, each core from 0 to 4.
    form->Timer2Timer();
    EXPECT_EQ(data.Slot(14)->Fill, 4);
    EXPECT_EQ(data.Slot(10)->DataA[0], 4.0);
    EXPECT_NE(form->DiskPaintBox2->Picture().cacheKey(), moving);
    // A bar at rest keeps its picture.
    EXPECT_EQ(form->DiskPaintBox3->Picture().cacheKey(), resting);
    EXPECT_NE(form->PaintBox8->Picture().cacheKey(), firstCores);
    // Both halves are asked to redraw; the second's picture would be the same, so it is kept.
    EXPECT_EQ(form->PaintBox9->Picture().cacheKey(), secondCores);
}

TEST_F(MainWindowTest, AnimationTickSleepsOnceEveryBarRestsAndWakesForANewTarget)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    ASSERT_TRUE(form->Timer2->isActive()) << "the tick runs from the show";
    form->UpdateWmiGUI();
    // Everything at rest after the hand-over: the tick stops.
    EXPECT_FALSE(form->Timer2->isActive()) << "nothing to move: no more wake-ups";
    form->UpdateWmiGUI();
    // A hand-over with no new target keeps it stopped.
    EXPECT_FALSE(form->Timer2->isActive()) << "a hand-over without a new target";

    // A new target for slot 15, DiskPaintBox3, wakes the tick at the next hand-over.
    form->DiagData().Slot(15)->OneValue = 9; // DiskPaintBox3's new target
    form->UpdateWmiGUI();
    EXPECT_TRUE(form->Timer2->isActive());
    // At most 20 ticks, enough to reach 9 by steps of 4.
    for (int tick = 0; tick < 20 && form->Timer2->isActive(); ++tick) form->Timer2Timer();
    EXPECT_EQ(form->DiagData().Slot(15)->Fill, 9);
    // At the target the tick stops again.
    EXPECT_FALSE(form->Timer2->isActive()) << "asleep again at the target";

    form->DiagData().Slot(10)->DataB.fill(20); // the core bars' targets
    form->UpdateWmiGUI();
    EXPECT_TRUE(form->Timer2->isActive());
    // Minimized while the cores glide.
    form->MinimizeApplication();
    form->DiagData().Slot(15)->OneValue = 50;
    form->UpdateWmiGUI();
    // No tick while hidden, even for a new target.
    EXPECT_FALSE(form->Timer2->isActive()) << "never while hidden";
}

TEST_F(MainWindowTest, ANewGlideStepsWithTheHandOverSoThatAOneStepGlideNeedsNoTick)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    form->UpdateWmiGUI();
    ASSERT_FALSE(form->Timer2->isActive());
    TWmiDataArray& data = form->DiagData();

    // Targets one pixel above the cores' fill: a glide of one step.
    data.Slot(10)->DataB.fill(1); // the core bars one pixel up
    const qint64 cores = form->PaintBox8->Picture().cacheKey();
    form->UpdateWmiGUI();
    // The one step is taken with the hand-over itself.
    EXPECT_EQ(data.Slot(10)->DataA[0], 1.0) << "the step is taken in the hand-over's turn";
    EXPECT_NE(form->PaintBox8->Picture().cacheKey(), cores) << "and shown in its paint";
    // Nothing left to move, so no tick is started.
    EXPECT_FALSE(form->Timer2->isActive()) << "nothing left to move: no tick";

    // A target of 30, far more than one step away.
    data.Slot(14)->OneValue = 30; // DiskPaintBox2's target, seven steps away
    form->UpdateWmiGUI();
    // The hand-over takes the first step, from 0 to 4.
    EXPECT_EQ(data.Slot(14)->Fill, 4);
    ASSERT_TRUE(form->Timer2->isActive());
    // The next step is due within one glide tick.
    EXPECT_LE(form->Timer2->interval(), GlideTickMs) << "the next step at the glide's pace";
    form->UpdateWmiGUI();
    // A second hand-over during the glide adds no step: the fill stays 4.
    EXPECT_EQ(data.Slot(14)->Fill, 4) << "a glide under way keeps its pace: no extra step at a hand-over";
}

TEST_F(MainWindowTest, ABarBeyondItsEndSleepsThroughItsGlideAndAMeetingCatchesUp)
{
    WriteIni("");
    auto form = Create();
    form->ShowMainWindow();
    form->UpdateWmiGUI();
    ASSERT_FALSE(form->Timer2->isActive());
    TProgressData& bar = *form->DiagData().Slot(15); // DiskPaintBox3
    // A target far beyond the bar's end of 100.
    bar.OneValue = 8192; // a rate in bytes a second, far beyond the bar's end
    form->UpdateWmiGUI();
    // The next step is due a tick after the first, taken before the hand-over drew.
    EXPECT_LE(form->Timer2->interval(), GlideTickMs);
    // The interval lies between half a tick and one tick, since part of the tick went on the
    // hand-over.
    EXPECT_GT(form->Timer2->interval(), GlideTickMs / 2);
    int ticks = 0;
    while (form->Timer2->isActive() && ticks < 100) {
        form->Timer2Timer();
        ++ticks;
    }
    // 0 to 100 by 4 is 25 steps; the first was taken with the hand-over, leaving 24 ticks.
    EXPECT_EQ(ticks, 24) << "0 to 100 by four: the steps that show something, the first taken with the hand-over";
    EXPECT_EQ(bar.Fill, 100);
    // Beyond 100 nothing changes on screen, so the tick stops while the fill keeps its due steps
    // for later.
    EXPECT_FALSE(form->Timer2->isActive()) << "the rest of the glide looks the same: no wake-ups";

    // A meeting with the refresh thread half a second later takes the steps slept through.
    QElapsedTimer slept;
    slept.start();
    QTest::qWait(500);
    // After 500 ms, the steps slept through are taken: elapsed / GlideTickMs steps of 4, within
    // one either side.
    form->CatchUpGlide();
    const qint64 steps = slept.elapsed() / GlideTickMs;
    EXPECT_GE(bar.Fill, 100 + 4 * (steps - 1));
    EXPECT_LE(bar.Fill, 100 + 4 * (steps + 1));

    // A target within the bar: the tick sleeps until the fill comes back inside it.
    const int fill = bar.Fill;
    // Back to 0 from beyond the end.
    bar.OneValue = 0;
    QElapsedTimer coming;
    coming.start();
    form->UpdateWmiGUI();
    ASSERT_TRUE(form->Timer2->isActive());
    // About (fill - 98) / 4 ticks until the fill comes back to 98 or below, where it shows; e.g. a
    // fill of 150 gives 13 ticks, within one either side.
    EXPECT_GE(form->Timer2->interval(), ((fill - 98) / 4 - 1) * GlideTickMs);
    EXPECT_LE(form->Timer2->interval(), ((fill - 98) / 4 + 1) * GlideTickMs);
    // Waits until the fill has come back inside the bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.Fill <= 98; }, 3000));
    // The first step that shows, or as many more as the time since says (a
    // tick that comes late takes the steps it missed, the time rounded to
    // the nearest step, as the tick does).
    const qint64 stepsSince = (coming.elapsed() + GlideTickMs / 2) / GlideTickMs;
    EXPECT_GE(bar.Fill, fill - 4 * (stepsSince + 1)) << "the fill follows the time";
    // The fill may be at most as far below 95 as the steps taken after the wake allow.
    EXPECT_GE(bar.Fill, 95 - 4 * std::max<qint64>(0, stepsSince - (fill - 98) / 4 - 1))
        << "it wakes at the first step that shows";
    // Once inside, the tick returns to the glide's pace.
    EXPECT_LT(form->Timer2->interval(), 2 * GlideTickMs) << "and goes on at the glide's pace";
}

TEST_F(MainWindowTest, TheStepsASleepingGlideWasDueAreTakenWhenTheWindowHidesOrTheSettingsClose)
{
    // Hiding and the settings' OK are the two ways tried.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "the window hides" : "the settings' OK");
        WriteIni("");
        auto form = Create();
        auto dialog = CreateDialog(*form);
        form->ShowMainWindow();
        form->UpdateWmiGUI();
        TProgressData& bar = *form->DiagData().Slot(15); // DiskPaintBox3
        bar.OneValue = 8192; // far beyond the bar's end
        form->UpdateWmiGUI();
        // Ticks until the glide sleeps at the bar's end.
        for (int ticks = 0; form->Timer2->isActive() && ticks < 100; ++ticks) form->Timer2Timer();
        ASSERT_EQ(bar.Fill, 100);
        ASSERT_FALSE(form->Timer2->isActive()) << "the glide sleeps";
        QElapsedTimer slept;
        slept.start();
        QTest::qWait(500);
        if (hide) {
            // The window hides while the glide sleeps.
            form->FormHide();
        } else {
            // OK in the settings dialog with nothing changed.
            WhenDialogShows(*dialog, [&] { dialog->Button1->click(); });
            form->Settings1Click();
        }
        // The steps due in the 500 ms: elapsed / GlideTickMs.
        const qint64 steps = slept.elapsed() / GlideTickMs;
        EXPECT_GE(bar.Fill, 100 + 4 * (steps - 1));
        // Two steps of room above, as the hide or the dialog takes some time of its own.
        EXPECT_LE(bar.Fill, 100 + 4 * (steps + 2));
        if (hide) {
            // None while hidden; shown again, the bar is at its value now.
            const int fill = bar.Fill;
            QTest::qWait(200);
            EXPECT_FALSE(form->Timer2->isActive());
            // No step is taken while hidden.
            EXPECT_EQ(bar.Fill, fill) << "a step was taken while hidden";
            form->ShowMainWindow();
            // Shown again, the bar stands at its value, 8192, with no glide.
            EXPECT_EQ(bar.Fill, 8192);
        }
        Exit(*form);
    }
}

TEST_F(MainWindowTest, SoundTickEndsWithoutARecordingOnceTheBandsRest)
{
    WriteIni("");
    auto form = Create(); // no audio library beside the executable
    form->ShowMainWindow();
    ASSERT_TRUE(form->Timer4->isActive());
    // With no audio library the first tick draws once and stops Timer4.
    form->Timer4Timer();
    EXPECT_FALSE(form->Timer4->isActive());
    // The spectrum is still drawn once.
    EXPECT_FALSE(form->PaintBox12->Picture().isNull()) << "drawn once";
}

// Bars hidden while their values changed start at the values now when the
// window shows again (its first frame), as their marks and texts do: no
// glide from where they were hidden.
TEST_F(MainWindowTest, BarsShownAgainStartAtTheirValuesNow)
{
    WriteIni("CpuBars=1\r\n");
    auto form = Create();
    form->ShowMainWindow();
    form->UpdateWmiGUI();
    TWmiDataArray& data = form->DiagData();
    // Twice: menu Hide and Show, the same again.
    for (int round = 0; round < 2; ++round) {
        // The menu's hide.
        form->ShowHide1Click();
        ASSERT_FALSE(form->WindowShown());
        // A target 60 above the current fill, set while hidden.
        data.Slot(14)->OneValue = data.Slot(14)->Fill + 60; // DiskPaintBox2's value, changed while hidden
        data.Slot(15)->OneValue = 7;
        data.Slot(10)->DataB.fill(data.Slot(10)->DataB[0] + 35); // the core bars'
        form->UpdateWmiGUI();
        const qint64 hidden = form->DiskPaintBox2->Picture().cacheKey();
        form->ShowHide1Click();
        ASSERT_TRUE(form->WindowShown());
        // At the show each bar stands at its target, with no glide left.
        EXPECT_EQ(data.Slot(14)->Fill, static_cast<int>(data.Slot(14)->OneValue));
        EXPECT_EQ(data.Slot(15)->Fill, 7);
        // The cores' fills equal their targets.
        EXPECT_EQ(data.Slot(10)->DataA, data.Slot(10)->DataB);
        // The new picture is drawn at the show, before the first paint.
        EXPECT_NE(form->DiskPaintBox2->Picture().cacheKey(), hidden) << "the bar's picture is drawn at its value before the first paint";
    }
}

TEST_F(MainWindowTest, DiskDiagramIsNotAnimated)
{
    WriteIni("DiskDiagram=1\r\n");
    auto form = Create();
    // Slot 8 is the disk diagram's, slot 14 a disk bar that is hidden in diagram mode.
    TProgressData& disk = *form->DiagData().Slot(8);
    disk.OneValue = 50;
    form->DiagData().Slot(14)->OneValue = 50;
    form->Timer2Timer();
    // A tick moves neither: both fills stay 0.
    EXPECT_EQ(disk.Fill, 0);
    EXPECT_EQ(form->DiagData().Slot(14)->Fill, 0);
}

TEST_F(MainWindowTest, WaitStripPaintsWithoutARefreshThread)
{
    WriteIni("");
    // No provider to connect to, so the start stops before the refresh thread.
    auto form = Create(std::make_shared<TWbemNamespaces>()); // the start stops at the provider
    form->ShowMainWindow();
    // The strip is painted though no refresh thread exists.
    EXPECT_EQ(form->RefreshThread(), nullptr);
    const QImage window = form->grab().toImage();
    EXPECT_FALSE(form->PaintBox14->Picture().isNull());
    // The strip's bottom and top pixels are the same colour: no bar is drawn.
    EXPECT_EQ(form->PaintBox14->Picture().pixel(0, 63), form->PaintBox14->Picture().pixel(0, 0)) << "no bar";
    // The window's top-left pixel is the strip's colour.
    EXPECT_EQ(window.pixel(0, 0) & 0xFFFFFF, 0x5566AAu) << "the strip along the top";
}

// --- the application object ---

class ThrowingObject : public QObject {
public:
    // Every event this object gets throws.
    bool event(QEvent*) override { throw std::runtime_error("the handler failed"); }
};

TEST(ApplicationObject, ExceptionLeavingAHandlerIsShownTitledTellvane)
{
    // The application's box list is shared with other tests, so it is cleared first.
    ApplicationBoxes().Shown.clear();
    ThrowingObject object;
    QEvent event(QEvent::User);
    // sendEvent goes through the application object; the assertions show the exception turned into
    // one error box.
    QCoreApplication::sendEvent(&object, &event);
    ASSERT_EQ(ApplicationBoxes().Shown.size(), 1u);
    EXPECT_EQ(ApplicationBoxes().Shown[0].Kind, TKind::Error);
    EXPECT_EQ(ApplicationBoxes().Shown[0].Title, "Tellvane");
    EXPECT_EQ(ApplicationBoxes().Shown[0].Text, "the handler failed");
}

} // namespace

// --- colour themes ---

namespace themes {

bool Shows(const QLabel* button, const QString& picture, int size)
{
    // Compares the button's pixmap with the named picture at that size, as images, pixel for
    // pixel.
    return button->pixmap().toImage() == Picture(picture, size).toImage();
}

// What a theme shows: its number, the checked menu item, the button's icon, the logo and the
// window colour.
struct ThemeState {
    int Tag;
    QString Checked;
    QString Icon, Logo;
    QColor Window;
};

void ExpectState(const TForm1& form, const ThemeState& s, const std::string& what)
{
    EXPECT_EQ(form.ThemeNumber(), s.Tag) << what;
    // An ASSERT, so a missing checked item stops here instead of being dereferenced.
    ASSERT_NE(form.ThemeGroup->checkedAction(), nullptr) << what;
    EXPECT_EQ(form.ThemeGroup->checkedAction()->text(), s.Checked) << what;
    EXPECT_TRUE(Shows(form.DMode, s.Icon, 16)) << what << ": the button shows another icon than " << s.Icon.toStdString();
    EXPECT_TRUE(Shows(form.LogoImage, s.Logo, 64)) << what << ": the logo is not " << s.Logo.toStdString();
    EXPECT_EQ(form.palette().color(QPalette::Window), s.Window) << what;
}

} // namespace themes

TEST_F(MainWindowTest, ThemeButtonCyclesTwoOrThreeThemesAndLeavesAutoDetect)
{
    using themes::ThemeState;
    // Light is the application palette's window colour; dark is 0x1F grey.
    const QColor light = QApplication::palette().color(QPalette::Window), dark(0x1F, 0x1F, 0x1F);
    struct Case {
        const char* keys;
        std::vector<ThemeState> clicks;
    };
    // Each case gives the keys and the state after each click of the theme button.
    const Case cases[] = {
        // Without the experimental options, Transparent is not offered.
        {"Theme=0\r\nTestLab=0\r\n",
         {{1, "&Dark", "sun-white", "logo-dark", dark}, {0, "&Light", "moon", "logo-light", light},
          {1, "&Dark", "sun-white", "logo-dark", dark}}},
        {"Theme=0\r\nTestLab=1\r\n",
         {{1, "&Dark", "sun-white", "logo-dark", dark}, {2, "&Transparent", "sun-yellow", "logo-grey", dark},
          {0, "&Light", "moon", "logo-light", light}}},
        // Auto-detect on a dark desktop: the first click checks Light, then moves on from Dark.
        {"TestLab=1\r\n", {{2, "&Transparent", "sun-yellow", "logo-grey", dark}}},
        {"TestLab=0\r\n", {{0, "&Light", "moon", "logo-light", light}}},
    };
    // The desktop is dark in every case, which Auto-detect follows before the first click.
    Desktop.Answer = FakeDesktop::Dark();
    for (const Case& c : cases) {
        WriteIni(c.keys);
        auto form = Create();
        for (std::size_t i = 0; i < c.clicks.size(); ++i) {
            // OnClick stands for a click on the theme button.
            form->DMode->OnClick();
            themes::ExpectState(*form, c.clicks[i], std::string(c.keys) + " click " + std::to_string(i + 1));
            // Transparent is offered only with TestLab=1.
            EXPECT_EQ(form->ThemeWindows1->isEnabled(), std::string(c.keys).find("TestLab=1") != std::string::npos);
        }
        Exit(*form);
        // The exit writes the theme reached by the last click.
        EXPECT_EQ(ReadKey("Theme"), std::to_string(c.clicks.back().Tag)) << c.keys;
    }
}

TEST_F(MainWindowTest, AutoDetectFollowsTheDesktopAtStartAndWhenItChanges)
{
    WriteIni("");
    Desktop.Answer = FakeDesktop::Dark();
    auto form = Create();
    // Auto-detect on a dark desktop: theme 1, the lightning icon and the dark logo.
    themes::ExpectState(*form, {1, "&Auto-detect", "lightning", "logo-dark", QColor(0x1F, 0x1F, 0x1F)}, "dark desktop");
    // All texts turn white on the dark window.
    for (QLabel* label : {form->Label1, form->Label8, form->Label11, form->Label20, form->Label31})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The background picture belongs to Transparent only.
    EXPECT_FALSE(form->BackImage->isVisibleTo(form.get()));

    // The desktop turns light, then loses its portal: the last known preference stays.
    Desktop.Change(FakeDesktop::Light());
    // Auto-detect follows the change at once, to theme 0 and the light logo.
    themes::ExpectState(*form, {0, "&Auto-detect", "lightning", "logo-light", QApplication::palette().color(QPalette::Window)},
                        "light desktop");
    // The portal gone: the last known preference, light, stays.
    Desktop.Change(std::nullopt);
    EXPECT_EQ(form->ThemeNumber(), 0);
    Desktop.Change(TDesktopAppearance{0u, std::nullopt});
    EXPECT_EQ(form->ThemeNumber(), 0) << "no preference counts as light";
    Desktop.Change(TDesktopAppearance{});
    EXPECT_EQ(form->ThemeNumber(), 0) << "no color-scheme key counts as light";

    // A chosen theme is not changed by the desktop; only its background picture is read again.
    form->ThemeClick(form->ThemeDark1);
    // Reads counted before the change, to see one more after it.
    const int reads = Desktop.Reads;
    Desktop.Change(FakeDesktop::Light());
    EXPECT_EQ(form->ThemeNumber(), 1);
    // A chosen Dark stays, but the desktop is read once more, for its background picture.
    EXPECT_EQ(Desktop.Reads, reads + 1);
}

TEST_F(MainWindowTest, TransparentThemeAsksForBlurWithTheTintAndShowsTheBackgroundPicture)
{
    struct Case {
        const char* what;
        std::int32_t lab;
        std::optional<TDesktopAppearance> desktop;
        bool compositing;
        TAccentPolicy policy;
        bool backShown;
        QRgb back;
    };
    const QColor accent(0x33, 0x66, 0x99);
    // The accent darkened by BlendColor with black at 70.
    const QColor accent70 = BlendColor(accent, Qt::black, 70);
    // Each case gives the TestLab value, the desktop, whether compositing is on, the policy
    // expected, whether the background picture shows, and its pixel colour.
    const Case cases[] = {
        {"dark desktop, blur", 1, FakeDesktop::Dark(), true, {4, 0x1E0, 0xA01F1F1Fu, 0}, true, qRgba(0x1F, 0x1F, 0x1F, 160)},
        {"light desktop, blur", 1, FakeDesktop::Light(), true, {4, 0x1E0, 0xC81F1F1Fu, 0}, false, qRgba(0xA6, 0xA6, 0xA6, 160)},
        {"no compositing", 1, FakeDesktop::Dark(), false, {}, true, qRgba(0x1F, 0x1F, 0x1F, 255)},
        {"accent, opaque", 2, TDesktopAppearance{1u, accent}, false, {}, true,
         qRgba(accent70.red(), accent70.green(), accent70.blue(), 255)},
        {"accent, translucent", 3, TDesktopAppearance{1u, accent}, true, {4, 0x1E0, 0xA01F1F1Fu, 0}, true,
         qRgba(accent70.red(), accent70.green(), accent70.blue(), 160)},
    };
    for (const Case& c : cases) {
        // Transparent with the case's experimental flags.
        WriteIni("Theme=2\r\nTestLab=" + std::to_string(c.lab) + "\r\n");
        Desktop.Answer = c.desktop;
        Desktop.CompositingOn = c.compositing;
        // Blur is offered in every case; compositing decides whether it is used.
        Desktop.BlurOffered = true;
        Desktop.BlurRequests.clear();
        auto form = Create();
        form->ShowMainWindow();
        EXPECT_EQ(form->ThemeNumber(), 2) << c.what;
        // The policy the window asked for, compared field by field.
        const TAccentPolicy& got = form->AccentPolicyInUse();
        EXPECT_EQ(got.AccentState, c.policy.AccentState) << c.what;
        EXPECT_EQ(got.AccentFlags, c.policy.AccentFlags) << c.what;
        EXPECT_EQ(got.GradientColor, c.policy.GradientColor) << std::hex << c.what;
        // The window is translucent exactly when the expected policy's state is 4.
        EXPECT_EQ(form->testAttribute(Qt::WA_TranslucentBackground), c.policy.AccentState == 4) << c.what;
        EXPECT_EQ(form->BackImage->isVisible(), c.backShown) << c.what;
        // The pixmap's pixel reads premultiplied, so the expected colour is premultiplied too.
        EXPECT_EQ(form->BackImage->pixmap().toImage().pixel(5, 5), qPremultiply(c.back)) << std::hex << c.what;
        // The last blur request asked for blur only when the state is 4.
        EXPECT_EQ(!Desktop.BlurRequests.empty() && Desktop.BlurRequests.back(), c.policy.AccentState == 4) << c.what;
        // Making the window translucent made it anew, and it is shown again.
        EXPECT_TRUE(form->isVisible()) << c.what << ": the window made anew is shown again";

        // Back to an opaque theme: no effect, no background picture, an opaque window.
        form->ThemeClick(form->ThemeLight1);
        // Back to Light: the policy is the empty one.
        EXPECT_EQ(form->AccentPolicyInUse(), TAccentPolicy{}) << c.what;
        EXPECT_FALSE(form->BackImage->isVisible()) << c.what;
        EXPECT_FALSE(form->testAttribute(Qt::WA_TranslucentBackground)) << c.what;
        EXPECT_TRUE(Desktop.BlurRequests.empty() || !Desktop.BlurRequests.back()) << c.what << ": the blur is asked off";
        Exit(*form);
    }
}

TEST_F(MainWindowTest, TheTranslucentWindowPaintsATintItsTextsAreReadableOn)
{
    // Light desktop: dark texts over #E6E6E6 at 200. Dark desktop: light texts
    // over #1F1F1F (the tint with the background picture over it).
    struct Case {
        const char* what;
        std::optional<TDesktopAppearance> desktop;
        bool lightTint;
        QRgb text;
    };
    // A light desktop wants black texts, a dark one white.
    for (const Case& c : {Case{"light desktop", FakeDesktop::Light(), true, 0x000000},
                          Case{"dark desktop", FakeDesktop::Dark(), false, 0xFFFFFF}}) {
        WriteIni("Theme=2\r\nTestLab=1\r\n");
        Desktop.Answer = c.desktop;
        Desktop.CompositingOn = true;
        auto form = Create();
        form->ShowMainWindow();
        ASSERT_TRUE(form->testAttribute(Qt::WA_TranslucentBackground)) << c.what;
        // The label's text colour matches the desktop, its alpha masked off.
        EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, c.text) << c.what;
        // Between the two diagram columns only the tint is painted.
        const QImage window = form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // x 313 lies between the left column, 8 to 307, and the right one from 320; y 150 lies in
        // the first row of diagrams, 112 to 182.
        const QRgb tint = window.pixel(313, 150);
        // A light tint reads 0xD0 or more in grey, a dark one 0x20 or less.
        EXPECT_EQ(qGray(tint) >= 0xD0, c.lightTint) << std::hex << c.what << ": " << tint;
        EXPECT_EQ(qGray(tint) <= 0x20, !c.lightTint) << std::hex << c.what << ": " << tint;
        // The tint is at least 160 opaque, so texts stay readable on it.
        EXPECT_GE(qAlpha(tint), 160) << c.what;
        Exit(*form);
    }
}

TEST_F(MainWindowTest, SettingsOkWithoutTheExperimentalOptionsLeavesTransparentForLight)
{
    WriteIni("Theme=2\r\nTestLab=1\r\n");
    Desktop.Answer = FakeDesktop::Dark();
    Desktop.CompositingOn = true;
    auto form = Create();
    auto dialog = CreateDialog(*form);
    form->ShowMainWindow();
    // Started translucent, with blur.
    ASSERT_EQ(form->AccentPolicyInUse().AccentState, 4u);
    WhenDialogShows(*dialog, [&] {
        // The experimental flags cleared in the dialog's copy, then accepted as OK.
        dialog->TempSetup.LabFlags = 0;
        dialog->done(QDialog::Accepted);
    });
    form->RunSettingsDialog();
    // Without the flags, Transparent falls back to Light: theme 0 with its item checked.
    EXPECT_EQ(form->ThemeNumber(), 0);
    EXPECT_EQ(form->ThemeGroup->checkedAction(), form->ThemeLight1);
    // The Transparent item is greyed.
    EXPECT_FALSE(form->ThemeWindows1->isEnabled());
    // The blur policy is cleared and the background picture hidden.
    EXPECT_EQ(form->AccentPolicyInUse().AccentState, 0u);
    EXPECT_FALSE(form->BackImage->isVisible());
}

TEST_F(MainWindowTest, SettingsOkInTransparentMakesTheWindowAnewAtMostOnce)
{
    // The native window is made anew only for a change of its translucency,
    // worked out before: none when it stays translucent, one when it ends.
    struct Case {
        const char* what;
        std::int32_t labAfter;
        int remade;
        bool translucent;
    };
    // Staying translucent remakes nothing; falling back to Light remakes the native window once.
    for (const Case& c : {Case{"stays Transparent", 1, 0, true}, Case{"falls back to Light", 0, 1, false}}) {
        WriteIni("Theme=2\r\nTestLab=1\r\n");
        Desktop.Answer = FakeDesktop::Dark();
        Desktop.CompositingOn = true;
        Desktop.BlurOffered = true;
        auto form = Create();
        auto dialog = CreateDialog(*form);
        form->ShowMainWindow();
        ASSERT_TRUE(form->testAttribute(Qt::WA_TranslucentBackground)) << c.what;
        int remade = 0;
        // The native window's id before the dialog, to compare after it.
        const WId before = form->winId();
        struct TCount : QObject {
            int* Remade;
            explicit TCount(int* remade) : Remade(remade) {}
            // Counts each new native window, leaving the event to pass on.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                // A native window made: its id changes to a new one (not to none).
                if (event->type() == QEvent::WinIdChange && static_cast<QWidget*>(watched)->internalWinId() != 0)
                    ++*Remade;
                return false;
            }
        } count(&remade);
        form->installEventFilter(&count);
        // Blur requests counted before the dialog.
        const std::size_t blurRequests = Desktop.BlurRequests.size();
        WhenDialogShows(*dialog, [&] {
            dialog->TempSetup.LabFlags = c.labAfter;
            dialog->done(QDialog::Accepted);
        });
        form->RunSettingsDialog();
        form->removeEventFilter(&count);
        EXPECT_EQ(remade, c.remade) << c.what;
        // The id changes exactly when the window was made anew.
        EXPECT_EQ(form->winId() != before, c.remade > 0) << c.what;
        EXPECT_EQ(form->testAttribute(Qt::WA_TranslucentBackground), c.translucent) << c.what;
        // An opaque window fills its background again; a translucent one does not.
        EXPECT_EQ(form->testAttribute(Qt::WA_NoSystemBackground), c.translucent) << c.what << ": an opaque window fills its background";
        EXPECT_LE(Desktop.BlurRequests.size(), blurRequests + 1) << c.what << ": the blur asked once at most";
        EXPECT_TRUE(form->isVisible()) << c.what;
        // The window's pointer to this dialog is cleared before the dialog, declared after the
        // window, is destroyed first.
        form->Form2 = nullptr;
    }
}

TEST_F(MainWindowTest, ProcessorDiagramIsDrawnInDarkColoursOnADarkDesktop)
{
    WriteIni("CPUload=/cpu/0/load/0\r\n");
    Desktop.Answer = FakeDesktop::Dark();
    auto form = Create();
    form->ShowMainWindow();
    // Lets the queued paints run so the picture exists.
    QApplication::processEvents();
    const QImage picture = form->PaintBox1->Picture();
    ASSERT_FALSE(picture.isNull());
    // A fifth of the height: round(71 / 5) = round(14.2) = 14 rows.
    const int step = qRound(picture.height() / 5.0);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0x55, 0x66, 0xAA)) << "frame";
    // Second pixel from the right on row 14: the first grid line.
    EXPECT_EQ(picture.pixel(picture.width() - 2, step), qRgb(0x20, 0x30, 0x40)) << "grid";
    // Pixel (13, 13), inside the first grid cell: the dark background.
    EXPECT_EQ(picture.pixel(step - 1, step - 1), qRgb(0x1F, 0x1F, 0x1F)) << "background";
}

TEST_F(MainWindowTest, AThemeChangeDrawsEachDiagramOnce)
{
    WriteIni("CPUload=/cpu/0/load/0\r\nCpuBars=1\r\nCustom1=/ram/load/0\r\n");
    auto form = Create();
    form->ShowMainWindow();
    QApplication::processEvents();
    // Visible areas with a picture, each with its count of presents.
    std::vector<std::pair<TPaintBox*, std::uint64_t>> before;
    for (TPaintBox* box : {form->PaintBox1, form->PaintBox2, form->PaintBox3, form->PaintBox4, form->PaintBox5,
                           form->PaintBox6, form->PaintBox7, form->PaintBox8, form->PaintBox9, form->PaintBox10,
                           form->DiskPaintBox1, form->DiskPaintBox2, form->DiskPaintBox3, form->DiskPaintBox4})
        if (box->isVisible() && !box->Picture().isNull()) before.emplace_back(box, box->Presents());
    // At least ten areas, so the check covers most of the window.
    ASSERT_GE(before.size(), 10u);

    form->ThemeClick(form->ThemeDark1);
    QApplication::processEvents();
    // A theme change presents each area exactly once more.
    for (const auto& [box, presents] : before) EXPECT_EQ(box->Presents(), presents + 1) << box->objectName().toStdString();
    QApplication::processEvents();
    // Another round of events adds no present.
    for (const auto& [box, presents] : before) EXPECT_EQ(box->Presents(), presents + 1) << "drawn again with nothing changed";
}

// --- the popup menu ---

namespace menu {

// The menu's items in display order, a submenu's items indented, separators as "-".
void Describe(const QMenu* menu, const std::string& indent, std::vector<std::string>& out)
{
    // Items in the menu's order, separators as "-".
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator()) {
            out.push_back(indent + "-");
            continue;
        }
        std::string line = indent + item->text().toStdString();
        // Checkable items in a group are radio items, others check items.
        if (item->isCheckable()) line += item->actionGroup() ? " (radio)" : " (check)";
        out.push_back(line);
        // A submenu follows its item, indented two more spaces.
        if (item->menu()) Describe(item->menu(), indent + "  ", out);
    }
}

} // namespace menu

TEST_F(MainWindowTest, MenuTreeCaptionsAndRadioGroup)
{
    WriteIni("");
    auto form = Create();
    std::vector<std::string> tree;
    menu::Describe(form->PopupMenu1, "", tree);
    // The whole tree in order, with the kind of each checkable item.
    EXPECT_EQ(tree, (std::vector<std::string>{"&Hide/Show", "&Theme", "  &Light (radio)", "  &Dark (radio)",
                                              "  &Transparent (radio)", "  -", "  &Auto-detect (radio)", "&Options",
                                              "  Minimize To &Tray (check)", "  Minimize On &Close (check)",
                                              "  &Alerts (check)", "  &Run On Startup (check)", "-", "&Settings...", "&Fleet… (check)",
                                              "&About...", "-", "E&xit"}));
    // The theme group is exclusive: checking Dark unchecks Auto-detect.
    EXPECT_TRUE(form->ThemeGroup->isExclusive());
    form->ThemeDark1->trigger();
    EXPECT_FALSE(form->ThemeAuto1->isChecked());
    EXPECT_EQ(form->ThemeNumber(), 1);
    const bool before = form->MinimizeOnClose1->isChecked();
    // MinimizeOnClose flips its own check when triggered.
    form->MinimizeOnClose1->trigger();
    EXPECT_NE(form->MinimizeOnClose1->isChecked(), before) << "an auto-check item flips itself";
    // The tray icon's context menu is this same popup menu.
    EXPECT_EQ(form->TrayIcon1->contextMenu(), form->PopupMenu1) << "the tray icon opens the same menu";
}

TEST_F(MainWindowTest, MenuOpensBelowItsButtonAndReadsTheAutostartEntryAtEveryOpening)
{
    WriteIni("TestLab=0\r\n");
    auto form = Create();
    form->ShowMainWindow();
    // In global coordinates, at the point below the button.
    EXPECT_EQ(form->PopupMenuPoint(), form->mapToGlobal(QPoint(596, 26)));

    // Opens through the button's click, checks the menu shows, then hides it.
    const auto open = [&] {
        form->ImageMenuClick();
        EXPECT_TRUE(form->PopupMenu1->isVisible());
        form->PopupMenu1->hide();
    };
    // Enabled by hand, so the opening must grey it again while TestLab is 0.
    form->ThemeWindows1->setEnabled(true);
    open();
    // No autostart entry: the item opens unchecked.
    EXPECT_FALSE(form->RunonWindowsStartup1->isChecked()) << "no entry";
    EXPECT_FALSE(form->ThemeWindows1->isEnabled()) << "greyed at the opening while TestLab is 0";

    // An entry written below the test's folder.
    ASSERT_TRUE(SetAutostart(Dir / "autostart", ExecutablePath, true));
    open();
    // The next opening reads it and checks the item.
    EXPECT_TRUE(form->RunonWindowsStartup1->isChecked());
    // The context-menu key opens the same menu the same way.
    fs::remove(Dir / "autostart" / AutostartEntryName);
    // The context-menu key opens the same menu and reads the entry, now removed.
    form->FormKeyDown(Qt::Key_Menu);
    EXPECT_TRUE(form->PopupMenu1->isVisible());
    EXPECT_FALSE(form->RunonWindowsStartup1->isChecked());
    form->PopupMenu1->hide();

    // An entry that cannot be read leaves the check as it is.
    form->RunonWindowsStartup1->setChecked(true);
    // A folder where the entry should be cannot be read as one.
    fs::create_directories(Dir / "autostart" / AutostartEntryName);
    open();
    // The unreadable entry leaves the check as it was.
    EXPECT_TRUE(form->RunonWindowsStartup1->isChecked());
}

TEST_F(MainWindowTest, RunOnStartupWritesAndDeletesThisCopysEntry)
{
    WriteIni("");
    auto form = Create();
    // The entry's path for this copy of the program.
    const fs::path entry = Dir / "autostart" / AutostartEntryName;
    form->RunonWindowsStartup1->trigger();
    EXPECT_TRUE(form->RunonWindowsStartup1->isChecked());
    // The first trigger creates the folder and writes the entry.
    EXPECT_EQ(AutostartEnabled(Dir / "autostart", ExecutablePath), true) << "the folder is created and the entry written";
    form->RunonWindowsStartup1->trigger();
    // The second trigger deletes it, with no box.
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(Boxes.Shown.empty());

    // Nothing can be written: nothing changes and nothing is shown.
    fs::remove_all(Dir / "autostart");
    // A file in place of the autostart folder, so nothing can be written.
    WriteFileText(Dir / "autostart", "a file");
    form->RunonWindowsStartup1->trigger();
    EXPECT_TRUE(Boxes.Shown.empty());
    // The trigger shows no box and leaves the file as it was.
    EXPECT_TRUE(fs::is_regular_file(Dir / "autostart"));
}

TEST_F(MainWindowTest, AboutShowsThePlainBoxWithTheDisclaimer)
{
    WriteIni("");
    auto form = Create();
    form->About1->trigger();
    // About shows one plain box, titled and centred.
    const auto plain = Boxes.OfKind(TKind::Plain);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Title, "Tellvane");
    EXPECT_TRUE(plain[0].Place.IsCentred());
    const std::string expectedStart =
        "About: Tellvane (My Computer - Hardware Status)\r\n\r\n"
        "Disclaimer: This program reads its sensors from the kernel's hardware monitoring drivers. You can download "
        "their tools from the link provided in the Settings dialog.\r\n\r\n";
    EXPECT_EQ(plain[0].Text.substr(0, expectedStart.size()), expectedStart);
    // The box names the settings file's full path.
    EXPECT_NE(plain[0].Text.find(Ini().string()), std::string::npos) << "names the settings file";
}

// --- damaged settings files ---

TEST_F(MainWindowTest, DamagedSettingsFilesStartWithTheReadableKeysOrDefaults)
{
    struct Case {
        const char* what;
        std::string contents;
        std::string cpuLoad;  // what the start reads for CPUload
        std::int32_t cpuMax;  // and for the processor's temperature scale
    };
    // A section with the CPU load, then padding keys of over 100 bytes each until the file holds
    // 10 MB, then the processor's scale at the very end, so the reader must get past all the
    // padding.
    std::string big = std::string("[") + Section + "]\r\nCPUload=/cpu/0/load/0\r\n";
    while (big.size() < 10 * 1024 * 1024) big += "Padding" + std::to_string(big.size()) + "=" + std::string(100, 'x') + "\r\n";
    big += "TermalMaxCpu=85\r\n";
    std::string binary;
    // A fixed run of 4096 generated bytes that is no text.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    // Each case gives the file's contents and what the start must read for the CPU load and the
    // processor's scale; 100 is the scale's default.
    const Case cases[] = {
        {"binary", binary, "", 100},
        {"binary around readable keys",
         binary + "\n[" + Section + "]\nCPUload=/cpu/0/load/0\n" + std::string("\0\0\xff", 3) + "\nTermalMaxCpu=90\n" + binary,
         "/cpu/0/load/0", 90},
        {"10 MB", big, "/cpu/0/load/0", 85},
        {"a number that is no number", std::string("[") + Section + "]\r\nTermalMaxCpu=hot\r\n", "", 100},
    };
    for (const Case& c : cases) {
        WriteFileText(Ini(), c.contents);
        auto form = Create();
        // The start connected and went on in every case.
        EXPECT_TRUE(form->ProviderConnected()) << c.what << ": the start went on";
        EXPECT_EQ(form->Setup().sidCPUload, c.cpuLoad) << c.what;
        EXPECT_EQ(form->Setup().CpuTermalMax, c.cpuMax) << c.what;
        Exit(*form);
        // The exit writes its keys into the same damaged file.
        EXPECT_EQ(ReadKey("Theme"), "-1") << c.what << ": the exit writes its keys into the same file";
    }
    // A settings file that cannot be read (a folder in its place): defaults, and
    // the exit's failure to write is shown, not a crash.
    fs::remove(Ini());
    // A folder in the file's place: it can be neither read nor written.
    fs::create_directories(Ini());
    auto form = Create();
    // Nothing read: the CPU load stays empty.
    EXPECT_EQ(form->Setup().sidCPUload, "");
    form->ShowMainWindow();
    form->Close1Click();
    // The exit's failed write is shown as a box, through RunHandler.
    form->RunHandler([&] { form->FormDestroy(); });
    EXPECT_FALSE(Boxes.OfKind(TKind::Error).empty());
}

// --- alerts ---

TEST_F(MainWindowTest, ATemperatureAtItsLimitWarnsInTheCaptionAndTellsTheDesktopOnce)
{
    // Temperatures for processor and video card, a load as Custom1, memory used, and 80 as the
    // video card's maximum.
    WriteIni("CPUtemp=/cpu/0/temperature/0\r\nGPUtemp=/gpu/0/temperature/0\r\nCustom1=/cpu/0/load/0\r\n"
             "RAMused=/ram/data/0\r\nTermalMaxGpu=80\r\n");
    auto form = Create();
    const QColor text = form->Label3->palette().color(QPalette::WindowText);
    // The warning colour for the theme's text colour; the test needs the two to differ.
    const QColor warning = WarningColour(text);
    ASSERT_NE(text, warning);
    TWmiDataArray& data = form->DiagData();
    TProgressData& cpu = *data.Slot(form->PaintBox3->Tag);
    TProgressData& gpu = *data.Slot(form->PaintBox4->Tag);
    // The custom slot reads a load of 120, to see a load never warn.
    TProgressData& custom = *data.Slot(form->PaintBox6->Tag);
    cpu.NameA = "CPU Package";
    cpu.NameB = gpu.NameB = "Temperature";
    gpu.NameA = "GPU Core";
    // The processor reports its own high and critical limits; the video card does not, so the
    // settings' 80 applies.
    cpu.HighLimit = 95;
    cpu.CriticalLimit = 105;
    custom.NameA = "CPU Total";
    custom.NameB = "Load";
    data.Slot(form->PaintBox5->Tag)->NameA = "Memory Used";
    // A memory total of 16 for the tray line.
    data.Slot(form->PaintBox5->Tag)->DataB[1] = 16;
    // One hand-over: the values at the position the cycle wrote.
    int cycle = 0;
    // One hand-over: the values at the position the cycle wrote, the clock at the given second,
    // the index one further.
    const auto handOver = [&](double cpuValue, double gpuValue, double seconds) {
        // The first call writes position 0 and sets index 1; positions wrap at DataArrayLength.
        const std::size_t at = static_cast<std::size_t>(cycle++ % DataArrayLength);
        cpu.DataA[at] = cpuValue;
        gpu.DataA[at] = gpuValue;
        custom.DataA[at] = 120;
        data.Slot(form->PaintBox5->Tag)->DataA[at] = 3.14;
        // The clock in milliseconds from the given seconds.
        Clock = std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        form->SetDiagIndex(static_cast<std::int32_t>(cycle % DataArrayLength));
        form->UpdateWmiGUI();
    };
    const auto colourOf = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };

    // Below both limits: 94 under 95, 79 under 80.
    handOver(94, 79, 0);
    EXPECT_EQ(colourOf(form->Label3), text);
    EXPECT_EQ(colourOf(form->Label4), text);
    EXPECT_TRUE(Notices.Sent.empty());
    EXPECT_FALSE(form->AlertOn());
    // The tray line rounds the memory to one decimal: 3.14 to 3.1.
    EXPECT_EQ(form->TrayValuesLine(), "CPU 94 °C · GPU 79 °C · Mem 3.1 of 16 Gb");
    // The tooltip is the window's title, then that line.
    EXPECT_EQ(form->TrayIcon1->toolTip(), form->windowTitle() + "\nCPU 94 °C · GPU 79 °C · Mem 3.1 of 16 Gb");

    // 96 passes the chip's 95; 80 reaches the settings' 80, which counts.
    handOver(96, 80, 1); // the chip's high limit; the settings' maximum where the chip gives none
    EXPECT_EQ(colourOf(form->Label3), warning);
    EXPECT_EQ(colourOf(form->Label4), warning);
    EXPECT_EQ(colourOf(form->Label27), text) << "a load never warns";
    ASSERT_EQ(Notices.Sent.size(), 2u);
    // The processor's notice names both its limits.
    EXPECT_EQ(Notices.Sent[0], (TNotice{"Processor at 96 °C", "CPU Package: limit 95 °C, critical 105 °C", false}));
    // The video card's notice names the settings' maximum.
    EXPECT_EQ(Notices.Sent[1], (TNotice{"Video card at 80 °C", "GPU Core: limit 80 °C (the settings' maximum)", false}));
    EXPECT_TRUE(form->AlertOn());

    handOver(97, 81, 2);
    // Still above on the next hand-over: no new notice.
    EXPECT_EQ(Notices.Sent.size(), 2u) << "one notification per crossing";
    // 106 passes the critical 105: one more notice, its last field true.
    handOver(106, 81, 3);
    ASSERT_EQ(Notices.Sent.size(), 3u);
    EXPECT_EQ(Notices.Sent[2], (TNotice{"Processor at 106 °C", "CPU Package: limit 95 °C, critical 105 °C", true}));

    // A theme change keeps the warning, in the new theme's warning colour.
    form->ThemeClick(form->ThemeDark1);
    // The dark theme's warning colour for white text.
    EXPECT_EQ(colourOf(form->Label3), WarningColour(Qt::white));
    form->ThemeClick(form->ThemeLight1);

    // 91.9 is below 95 - 3 = 92 and 76.9 below 80 - 3 = 77: both warnings end.
    handOver(91.9, 76.9, 4); // 3 degrees below the limits: over
    EXPECT_EQ(colourOf(form->Label3), text);
    EXPECT_EQ(colourOf(form->Label4), text);
    EXPECT_FALSE(form->AlertOn());

    // Off: the captions keep the theme's colour and nothing is sent.
    form->Alerts1->setChecked(false);
    // The handler reads the item's check, set by hand above.
    form->Alerts1Click();
    // Above both limits, but alerts are off: no colour and no notice.
    handOver(99, 90, 400);
    EXPECT_EQ(colourOf(form->Label3), text);
    EXPECT_EQ(Notices.Sent.size(), 3u);
    EXPECT_FALSE(form->AlertOn());
    Exit(*form);
    // The exit writes Alerts as 0.
    EXPECT_EQ(ReadKey("Alerts"), "0");

    // Read back at the next start.
    auto again = Create();
    // The next window reads the option back unchecked.
    EXPECT_FALSE(again->Alerts1->isChecked());
}

// --- pictures on scaled screens ---

TEST(PaintArea, ShowsAPictureOfAHigherScaleWithoutBlurringItsLines)
{
    TPaintBox box(nullptr);
    box.resize(300, 71);
    TDiagramScene scene;
    // The picture has twice the area's pixels.
    scene.Scale = 2;
    TProgressData slot;
    // Values 0 to 36 repeated, so the history draws many lines.
    for (int i = 0; i < DataArrayLength; ++i) slot.DataA[std::size_t(i)] = i % 37;
    const QImage picture = DrawDiagram(slot, TDiagramMode::dmHistory, scene);
    // Every colour the picture holds.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    box.Present(picture);
    // The area painted on a screen of 1.5 device pixels per logical pixel.
    QImage screen(450, 107, QImage::Format_RGB32);
    // 1.5 device pixels per logical one: 300 × 1.5 = 450 wide, 71 × 1.5 = 106.5, rounded up to
    // 107.
    screen.setDevicePixelRatio(1.5);
    screen.fill(Qt::magenta);
    // The area renders its picture onto that screen.
    box.render(&screen);
    // Any device pixel in a colour the picture lacks is a blurred line; the count stops after
    // three reports.
    int other = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!colours.count(screen.pixel(x, y)) && other++ < 3)
                ADD_FAILURE() << "device pixel " << x << "," << y << " is " << std::hex << screen.pixel(x, y);
    // The frame's colour at the left edge.
    EXPECT_EQ(screen.pixel(0, 50) & 0xFFFFFF, 0x5566AAu) << "the frame";
}

namespace {

// The areas a widget is asked to paint.
class TPaintLog : public QObject {
public:
    std::vector<QRegion> Regions;
    // Records each paint's region and lets the event go on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

} // namespace

// A redraw of some columns shows anew only the rows it changed in them: a
// bar across the width that grows by a pixel costs that row on the screen.
TEST(PaintArea, ShowsAnewOnlyTheRowsThatARedrawOfColumnsChanged)
{
    // Each case gives the picture's scale, the rows a redraw changes and the region expected in
    // the area's own pixels.
    struct TCase {
        const char* Name;
        int Scale;
        int FirstRow, LastRow; // the picture's rows drawn in another colour; -1: none
        QRegion Painted;       // in the area's own pixels
    };
    // Two rows in the middle give a 2-row region; rows 0 to 70 cover the whole height; -1 changes
    // nothing and gives no paint; at scale 2 rows 5 and 6 are area rows 2 and 3, so 2 rows at 2.
    const TCase cases[] = {
        {"two rows in the middle", 1, 30, 31, QRegion(10, 30, 10, 2)},
        {"the first and the last row", 1, 0, 70, QRegion(10, 0, 10, 71)},
        {"nothing changed", 1, -1, -1, QRegion()},
        {"a picture of twice the pixels: its rows 5 and 6", 2, 5, 6, QRegion(10, 2, 10, 2)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPaintBox box(nullptr);
        box.resize(300, 71);
        box.show();
        // The window must be exposed before paints can be counted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QImage picture(300 * c.Scale, 71 * c.Scale, QImage::Format_RGB32);
        picture.setDevicePixelRatio(c.Scale);
        picture.fill(Qt::white);
        // The first picture, all white.
        box.Present(picture);
        TPaintLog log;
        box.installEventFilter(&log);
        // Waits for the first picture's paint, then clears the log so only the redraw counts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.Regions.empty(); }, 2000));
        log.Regions.clear();

        // Redraws columns 10 to 19 in area pixels, painting the case's rows in picture pixels.
        box.PresentArea({10, 20, 0, 71}, [&](QImage& image) {
            // -1 starts at 0 and ends at -1, so nothing is painted.
            for (int y = std::max(c.FirstRow, 0); y <= c.LastRow; ++y)
                for (int x = 10 * c.Scale; x < 20 * c.Scale; ++x) image.setPixel(x, y, qRgb(0x20, 0x40, 0x80));
        });
        // Lets the paint the redraw asked for arrive.
        QTest::qWait(50);
        if (c.Painted.isEmpty()) {
            EXPECT_TRUE(log.Regions.empty()) << "no paint";
        } else {
            ASSERT_EQ(log.Regions.size(), 1u);
            const auto text = [](const QRegion& r) {
                const QRect b = r.boundingRect();
                return std::to_string(r.rectCount()) + " rectangle(s) in " + std::to_string(b.width()) + "x" +
                       std::to_string(b.height()) + " at " + std::to_string(b.x()) + "," + std::to_string(b.y());
            };
            EXPECT_EQ(log.Regions[0], c.Painted) << "painted " << text(log.Regions[0]) << ", not " << text(c.Painted);
        }
        // The stored picture holds the redraw: blue where rows changed, white otherwise.
        EXPECT_EQ(box.Picture().pixel(15 * c.Scale, std::max(c.FirstRow, 0)) & 0xFFFFFF,
                  c.FirstRow < 0 ? 0xFFFFFFu : 0x204080u)
            << "the stored picture holds the redraw";
    }
}
