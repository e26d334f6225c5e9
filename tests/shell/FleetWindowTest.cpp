// The fleet window on the offscreen platform, against a server of the test's
// own that answers as a Prometheus server does (its targets, the fleet's
// query, its alerts, an Alertmanager's silences): the rows, their order and
// texts, the keyboard, a server that stops answering, the menu item, the
// alerts on the desktop and the gadget a machine opens in.

#include "FleetWindow.h"
#include "LocalNamespaces.h"
#include "LoopbackServers.h"
#include "ScriptedBoxes.h"
#include "SettingsFile.h"
#include "TForm1.h"
#include "TempDir.h"
#include "DesktopNotifications.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace {

namespace fs = std::filesystem;

// Builds one sample in the JSON shape of a query answer, labelled with the instance, job "node"
// and the measure under tellvane_fleet; more is pasted inside the label object and so must begin
// with a comma. The value is stamped 1000 and written with std::to_string, so 1 becomes
// "1.000000".
std::string Series(const std::string& instance, const std::string& measure, double value,
                   const std::string& more = {})
{
    return R"({"metric":{"instance":")" + instance + R"(","job":"node","tellvane_fleet":")" + measure + "\"" + more +
           R"(},"value":[1000,")" + std::to_string(value) + "\"]}";
}

// A machine as the fake server tells it.
struct TMachine {
    std::string Instance;
    double Load = 0;
    double Celsius = 40;
    // A machine that is not up is listed as a down target with the error "connection refused", and
    // the query answer gives only its node series.
    bool Up = true;
};

// An alert as both servers report it, always firing; an empty Instance, as the Watchdog alert has,
// makes it an alert of no machine.
struct TAlertSpec {
    std::string Name, Instance, Severity;
};

// Answers as a Prometheus server (and, on its own port, an Alertmanager)
// whose machines, alerts and silences the test changes as it goes.
class TFakeFleet {
public:
    // Both servers answer through members of this object, so every answer reads the machine, alert
    // and silence lists under FMutex.
    TFakeFleet()
        : Prometheus([this](const std::string& target) { return AnswerPrometheus(target); }),
          Alertmanager([this](const std::string& target) { return AnswerAlertmanager(target); })
    {
    }

    // The Prometheus address carries the http scheme while the Alertmanager one is host and port
    // only; the tests write each into settings as it comes.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(Prometheus.Port()); }
    std::string AlertmanagerAddress() const { return "127.0.0.1:" + std::to_string(Alertmanager.Port()); }

    // The three lists are replaced together under the lock, so an answer sees the old fleet or the
    // new one, never a mix.
    void Set(std::vector<TMachine> machines, std::vector<TAlertSpec> alerts = {}, std::vector<std::string> silenced = {})
    {
        std::lock_guard lock(FMutex);
        FMachines = std::move(machines);
        FAlerts = std::move(alerts);
        FSilenced = std::move(silenced);
    }
    // With answering off every Prometheus request gets 503, while the Alertmanager keeps
    // answering.
    void SetAnswering(bool answering)
    {
        std::lock_guard lock(FMutex);
        FAnswering = answering;
    }

    TRecordingHttpServer Prometheus;
    TRecordingHttpServer Alertmanager;

private:
    // Paths are told apart by prefix and any other gets 404. The "?" after query keeps that test
    // from catching "/api/v1/query_range?", whose next character is "_".
    TRecordingHttpServer::TAnswer AnswerPrometheus(const std::string& target)
    {
        std::lock_guard lock(FMutex);
        if (!FAnswering) return {503, "Service Unavailable"};
        // The plain-text node server in TheItemIsOfferedOnlyForAPrometheusServer answers this path
        // with no such JSON and is expected to be refused.
        if (target.starts_with("/api/v1/status/buildinfo"))
            return {200, R"({"status":"success","data":{"version":"2.45.3","revision":"x"}})"};
        // scrapeInterval is one second for every target, and a down target carries its lastError,
        // which the window shows as the State cell's tooltip.
        if (target.starts_with("/api/v1/targets")) {
            std::string list;
            for (const TMachine& m : FMachines)
                list += (list.empty() ? "" : ",") + std::string(R"({"labels":{"instance":")") + m.Instance +
                        R"(","job":"node"},"health":")" + (m.Up ? "up" : "down") + R"(","lastError":")" +
                        (m.Up ? "" : "connection refused") + R"(","scrapeInterval":"1s"})";
            return {200, R"({"status":"success","data":{"activeTargets":[)" + list + "]}}"};
        }
        // Each up machine has the same memory (16e9 total, 12e9 available) and one sensor with a
        // high limit of 80 and a critical one of 100, so only Load and Celsius tell machines
        // apart; hot:9100 at 90 is above its limit, busy:9100 at 50 is not.
        if (target.starts_with("/api/v1/query?")) {
            std::string result;
            const auto add = [&](const std::string& s) { result += (result.empty() ? "" : ",") + s; };
            for (const TMachine& m : FMachines) {
                add(Series(m.Instance, "node", 1));
                if (!m.Up) continue;
                add(Series(m.Instance, "time", 999.5));
                add(Series(m.Instance, "load", m.Load));
                add(Series(m.Instance, "memory_total", 16e9));
                add(Series(m.Instance, "memory_available", 12e9));
                add(Series(m.Instance, "chip", 1, R"(,"chip":"platform_coretemp_0","chip_name":"coretemp")"));
                add(Series(m.Instance, "temp", m.Celsius, R"(,"chip":"platform_coretemp_0","sensor":"temp1")"));
                add(Series(m.Instance, "temp_max", 80, R"(,"chip":"platform_coretemp_0","sensor":"temp1")"));
                add(Series(m.Instance, "temp_crit", 100, R"(,"chip":"platform_coretemp_0","sensor":"temp1")"));
                add(Series(m.Instance, "uptime", 90000));
            }
            return {200, R"({"status":"success","data":{"resultType":"vector","result":[)" + result + "]}}"};
        }
        // Two load points, 10 then 90, stamped five and four seconds before the wall clock at the
        // time of the answer, so they fall within the seconds RowsComeWorstFirst scans back from
        // NewestSecond.
        if (target.starts_with("/api/v1/query_range?")) {
            std::string result;
            for (const TMachine& m : FMachines) {
                const long now = static_cast<long>(std::time(nullptr));
                result += (result.empty() ? "" : ",") + std::string(R"({"metric":{"instance":")") + m.Instance +
                          R"(","job":"node","tellvane_fleet":"load"},"values":[[)" + std::to_string(now - 5) + R"(,"10"],[)" +
                          std::to_string(now - 4) + R"(,"90"]]})";
            }
            return {200, R"({"status":"success","data":{"resultType":"matrix","result":[)" + result + "]}}"};
        }
        if (target.starts_with("/api/v1/alerts")) {
            std::string list;
            for (const TAlertSpec& a : FAlerts)
                list += (list.empty() ? "" : ",") + std::string(R"({"labels":{"alertname":")") + a.Name + R"(","instance":")" +
                        a.Instance + R"(","job":"node","severity":")" + a.Severity + R"("},"state":"firing"})";
            return {200, R"({"status":"success","data":{"alerts":[)" + list + "]}}"};
        }
        return {404, "404 page not found"};
    }
    // A silence is matched by alert name only: every alert of a name in FSilenced is "suppressed"
    // with silencedBy ["s1"], on every machine; all others are "active".
    TRecordingHttpServer::TAnswer AnswerAlertmanager(const std::string& target)
    {
        std::lock_guard lock(FMutex);
        if (!target.starts_with("/api/v2/alerts")) return {404, ""};
        std::string list;
        for (const TAlertSpec& a : FAlerts) {
            const bool silenced = std::find(FSilenced.begin(), FSilenced.end(), a.Name) != FSilenced.end();
            list += (list.empty() ? "" : ",") + std::string(R"({"labels":{"alertname":")") + a.Name + R"(","instance":")" +
                    a.Instance + R"(","job":"node","severity":")" + a.Severity + R"("},"status":{"state":")" +
                    (silenced ? "suppressed" : "active") + R"(","silencedBy":[)" + (silenced ? "\"s1\"" : "") +
                    R"(],"inhibitedBy":[]}})";
        }
        return {200, "[" + list + "]"};
    }

    std::mutex FMutex;
    std::vector<TMachine> FMachines;
    std::vector<TAlertSpec> FAlerts;
    std::vector<std::string> FSilenced;
    bool FAnswering = true;
};

// The display text of one cell, its column picked by the TFleetColumn value.
QString Cell(const TFleetWindow& window, int row, TFleetColumn column)
{
    return window.Model->index(row, static_cast<int>(column)).data().toString();
}

void Press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

// TNumberStyle's default writes "." for decimals. Sizes go by 1024: 3.5 * 1024^3 bytes is "3.5 Gb"
// and 1536 bytes/s is "1.5 Kb/s"; an uptime of 3 days, 4 hours and 59 seconds shows only days and
// hours.
TEST(FleetTexts, CellsSayEachNumberInTheUsersStyle)
{
    const TNumberStyle style;
    TFleetRow row;
    row.Instance = "nas:9100";
    row.Job = "node";
    row.HostName = "nas";
    row.Health = "up";
    row.ScrapeIntervalSeconds = 15;
    row.SampleAgeSeconds = 3;
    row.LoadPercent = 45.4;
    row.HottestCelsius = 61;
    row.MemoryUsedBytes = 3.5 * 1024 * 1024 * 1024;
    row.MemoryTotalBytes = 16.0 * 1024 * 1024 * 1024;
    row.DownBytesPerSecond = 1536;
    row.UpBytesPerSecond = 0;
    row.BusiestDiskPercent = 7;
    row.UptimeSeconds = 3 * 86400 + 4 * 3600 + 59;
    row.Alerts = {TFleetAlert{{{"alertname", "HotProcessor"}}, false}, TFleetAlert{{{"alertname", "DiskFull"}}, true}};
    const struct {
        TFleetColumn Column;
        std::string Text;
    } cases[] = {
        {TFleetColumn::Machine, "nas:9100"}, // the host name is the instance's own
        {TFleetColumn::State, "up"},
        {TFleetColumn::Load, "45%"},
        {TFleetColumn::Hottest, "61 °C"},
        {TFleetColumn::Memory, "3.5 Gb of 16.0 Gb"},
        {TFleetColumn::Down, "1.5 Kb/s"},
        {TFleetColumn::Up, "0 bytes/s"},
        {TFleetColumn::Disk, "7%"},
        {TFleetColumn::Uptime, "3 d 4 h"},
        {TFleetColumn::Alerts, "2: HotProcessor, DiskFull"},
    };
    for (const auto& c : cases) EXPECT_EQ(FleetCellText(row, c.Column, style), c.Text) << static_cast<int>(c.Column);

    // An instance whose name differs from the host name gets the host name in brackets.
    row.Instance = "10.0.0.7:9100";
    EXPECT_EQ(FleetCellText(row, TFleetColumn::Machine, style), "10.0.0.7:9100 (nas)");
    // With a 15 s scrape interval, 31 s is past two intervals (30 s), so the row counts as stale.
    row.SampleAgeSeconds = 31;
    EXPECT_EQ(FleetCellText(row, TFleetColumn::State, style), "stale") << "older than two scrape intervals";
    // The sample is still 31 s old here: a down target says "down" rather than "stale".
    row.Health = "down";
    EXPECT_EQ(FleetCellText(row, TFleetColumn::State, style), "down");
    // Under a day uptime shows hours and minutes, and under a minute it is "0 min", not seconds.
    row.UptimeSeconds = 3 * 3600 + 7 * 60;
    EXPECT_EQ(FleetCellText(row, TFleetColumn::Uptime, style), "3 h 7 min");
    row.UptimeSeconds = 59;
    EXPECT_EQ(FleetCellText(row, TFleetColumn::Uptime, style), "0 min");
    row.LoadPercent.reset();
    EXPECT_EQ(FleetCellText(row, TFleetColumn::Load, style), "") << "a number the machine does not give is no number";

    // The hottest warns at its own high limit, else at its critical one.
    row.HottestCelsius = 80;
    // At 80 °C a high limit of 80 warns, so reaching the limit is enough; with only a critical
    // limit of 85 it does not, and with no limits it never does.
    row.HottestLimits = {80.0, 100.0};
    EXPECT_TRUE(FleetHeatWarns(row));
    row.HottestLimits = {std::nullopt, 85.0};
    EXPECT_FALSE(FleetHeatWarns(row));
    row.HottestLimits = {};
    EXPECT_FALSE(FleetHeatWarns(row));
}

// Row 0 is b with load 50, row 1 a with none, row 2 c with load 50, row 3 has no instance and only
// an alert. By Load in either direction b and c come first in name order, a follows for having no
// value, and row 3 stays last in every case.
TEST(FleetTexts, AColumnSortsByItsValueWithTheRowsWithoutOneAndTheAlertsOfNoMachineLast)
{
    std::vector<TFleetRow> rows(4);
    rows[0].Instance = "b";
    rows[0].LoadPercent = 50;
    rows[1].Instance = "a";
    rows[2].Instance = "c";
    rows[2].LoadPercent = 50;
    rows[3].Alerts = {TFleetAlert{{{"alertname", "Watchdog"}}, false}}; // no machine
    const struct {
        TFleetColumn Column;
        bool Descending;
        std::vector<std::size_t> Order;
    } cases[] = {
        {TFleetColumn::State, false, {0, 1, 2, 3}},   // as they come: worst first
        {TFleetColumn::State, true, {2, 1, 0, 3}},    // best first, the alerts of no machine still last
        {TFleetColumn::Load, true, {0, 2, 1, 3}},     // 50, 50 (by name), none
        {TFleetColumn::Load, false, {0, 2, 1, 3}},    // equal values keep the names' order; none stays last
        {TFleetColumn::Machine, false, {1, 0, 2, 3}},
        {TFleetColumn::Machine, true, {2, 0, 1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FleetOrder(rows, c.Column, c.Descending), c.Order) << static_cast<int>(c.Column) << c.Descending;
}

// Every file lands in tellvane/machines under the config home: slashes and spaces become
// underscores, and so does a leading dot, so "../../etc/passwd" with job "x" gives
// "_._.._etc_passwd-x.ini".
TEST(FleetTexts, AMachinesSettingsFileIsNamedAfterItsInstanceAndJob)
{
    const struct {
        std::string Instance, Job, Name;
    } cases[] = {
        {"nas:9100", "node", "nas:9100-node.ini"},
        {"10.0.0.7:9100", "node", "10.0.0.7:9100-node.ini"},
        {"../../etc/passwd", "x", "_._.._etc_passwd-x.ini"},
        {"host name", "job/one", "host_name-job_one.ini"},
    };
    for (const auto& c : cases) {
        const fs::path file = MachineSettingsFile("/home/u/.config", c.Instance, c.Job);
        EXPECT_EQ(file.parent_path(), fs::path("/home/u/.config/tellvane/machines")) << c.Instance;
        EXPECT_EQ(file.filename(), c.Name) << c.Instance;
    }
}

// The fleet starts with cool:9100 (load 5, 40 °C), busy:9100 (load 95, 50 °C) and hot:9100 (load
// 20, 90 °C, above its limit of 80).
class FleetWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fake.Set({{"cool:9100", 5, 40}, {"busy:9100", 95, 50}, {"hot:9100", 20, 90}});
    }
    // OpenMachine records the instance of each opened row and Viewed counts each view of the
    // fleet. In the theme black is the expected plain text colour and 0x800000 the expected
    // warning colour.
    std::unique_ptr<TFleetWindow> Create()
    {
        TFleetWindowServices services;
        services.Server = Fake.Address();
        services.OpenMachine = [this](const TFleetRow& row) { Opened.push_back(row.Instance); };
        services.Viewed = [this](const TFleetView&) { ++Views; };
        auto window = std::make_unique<TFleetWindow>(std::move(services));
        window->ApplyTheme({QColor(Qt::white), QColor(Qt::black), QColor(0x80, 0, 0)});
        return window;
    }
    // qWaitFor keeps processing events until the model has the given row count or ten seconds
    // pass.
    static bool WaitForRows(TFleetWindow& window, int rows)
    {
        return QTest::qWaitFor([&] { return window.Model->rowCount() == rows; }, 10000);
    }

    TFakeFleet Fake;
    std::vector<std::string> Opened;
    int Views = 0;
};

TEST_F(FleetWindow, RowsComeWorstFirstAndTheKeyboardMovesOpensAndHides)
{
    const auto window = Create();
    EXPECT_EQ(window->windowTitle(), "Fleet - Hardware Status");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // The server is asked about even while the window is hidden; the 300 ms wait then checks that
    // no view followed it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Server() == TFleetServer::Prometheus; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(Views, 0) << "nothing is read while the window is hidden";

    window->show();
    ASSERT_TRUE(WaitForRows(*window, 3));
    // hot:9100 leads for its 90 °C over the limit of 80, ahead of busy:9100's load of 95.
    EXPECT_EQ(Cell(*window, 0, TFleetColumn::Machine), "hot:9100") << "hottest against its limit first";
    EXPECT_EQ(Cell(*window, 1, TFleetColumn::Machine), "busy:9100");
    EXPECT_EQ(Cell(*window, 0, TFleetColumn::Hottest), "90 °C");
    EXPECT_EQ(window->Model->index(0, static_cast<int>(TFleetColumn::Hottest)).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0x80, 0, 0)) << "above its sensor's own high limit: the warning colour";
    EXPECT_EQ(window->Model->index(1, static_cast<int>(TFleetColumn::Hottest)).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::black));
    EXPECT_EQ(window->Model->index(0, static_cast<int>(TFleetColumn::Load)).data(Qt::AccessibleTextRole).toString(), "Load: 20%");
    EXPECT_EQ(window->Status->text(), QString::fromStdString(Fake.Address()) + ": machines 3, alerts firing 0");
    // The sparkline's past came from the range query: 10 %, then 90 %, a few seconds back.
    std::vector<float> past;
    // The seconds from eight to two before the newest are scanned for known load values, each kept
    // once when it differs from the last kept, so the two range points 10 and 90 come out in
    // order.
    for (long s = window->Model->NewestSecond() - 8; s < window->Model->NewestSecond() - 1; ++s)
        if (const float v = window->Model->Trend(0).At(TFleetMeasure::Load, s); !std::isnan(v) && (past.empty() || past.back() != v))
            past.push_back(v);
    ASSERT_GE(past.size(), 2u);
    EXPECT_EQ(past[0], 10.0f);
    EXPECT_EQ(past[1], 90.0f) << "then the live 20 %";

    // Down, Return: the second machine opens; Esc hides the window.
    window->activateWindow();
    window->Table->setFocus();
    Press(window->Table, Qt::Key_Down);
    EXPECT_EQ(window->Table->currentIndex().row(), 1);
    Press(window->Table, Qt::Key_Return);
    EXPECT_EQ(Opened, std::vector<std::string>{"busy:9100"});

    // The busy machine heats up and moves to the top: the current row goes with it.
    Fake.Set({{"cool:9100", 5, 40}, {"busy:9100", 95, 95}, {"hot:9100", 20, 90}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(*window, 0, TFleetColumn::Machine) == "busy:9100"; }, 10000));
    EXPECT_EQ(window->Table->currentIndex().row(), 0) << "the current row follows its machine";

    // A click on a column's header sorts by it.
    window->Table->horizontalHeader()->setSortIndicator(static_cast<int>(TFleetColumn::Load), Qt::DescendingOrder);
    EXPECT_EQ(Cell(*window, 0, TFleetColumn::Machine), "busy:9100");
    EXPECT_EQ(Cell(*window, 2, TFleetColumn::Machine), "cool:9100");

    // Esc hides the window; 2.5 s later the view count must not have grown.
    Press(window->Table, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    const int views = Views;
    QTest::qWait(2500);
    EXPECT_EQ(Views, views) << "hidden, the fleet is not read";
}

TEST_F(FleetWindow, AServerThatStopsAnsweringIsSaidAtTheTopWithTheRowsGreyedAndTheyComeBack)
{
    const auto window = Create();
    window->show();
    ASSERT_TRUE(WaitForRows(*window, 3));
    // Column 0 of row 1 stands for the row's colour, black while the server answers.
    const auto colour = [&] { return window->Model->index(1, 0).data(Qt::ForegroundRole).value<QColor>(); };
    EXPECT_EQ(colour(), QColor(Qt::black));

    // Every Prometheus answer is now 503; the status line must say so while the three rows stay,
    // greyed.
    Fake.SetAnswering(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Status->text().contains(QStringLiteral("cannot be read")); }, 10000));
    EXPECT_TRUE(window->Status->text().endsWith(QStringLiteral("The rows show its last numbers."))) << window->Status->text().toStdString();
    EXPECT_EQ(window->Model->rowCount(), 3) << "the last rows stay";
    EXPECT_NE(colour(), QColor(Qt::black)) << "greyed";

    Fake.SetAnswering(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Status->text().contains(QStringLiteral("cannot be read")); }, 10000));
    EXPECT_EQ(colour(), QColor(Qt::black));

    // A machine down goes first, in the warning colour, its error as its tooltip.
    Fake.Set({{"cool:9100", 5, 40}, {"busy:9100", 95, 50}, {"hot:9100", 20, 90, false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(*window, 0, TFleetColumn::State) == "down"; }, 10000));
    EXPECT_EQ(Cell(*window, 0, TFleetColumn::Machine), "hot:9100");
    EXPECT_EQ(window->Model->index(0, static_cast<int>(TFleetColumn::State)).data(Qt::ToolTipRole).toString(), "connection refused");
}

// The gadget's side: the menu item, the start, the alerts, a machine opened.
class FleetGadget : public ::testing::Test {
protected:
    // The gadget's computer name is Section, and the ini file, settings read back and machine
    // files all use it as their section.
    static constexpr const char* Section = "FLEETHOST";
    void WriteIni(const std::string& keys)
    {
        WriteFileText(Dir / "tellvane.ini", std::string("[") + Section + "]\r\n" + keys);
    }
    std::string ReadKey(const fs::path& file, std::string_view key) const
    {
        // "<missing>" is the answer for a key that is absent, which the tests compare against.
        return TIniFile(file, [] { return std::string(Section); }).ReadString(key, "<missing>");
    }
    // StartGadget records each settings file it is given and reports success; ConfigHome puts the
    // machines' files under Dir/config.
    std::unique_ptr<TForm1> Create()
    {
        TForm1Services services;
        services.ExecutablePath = Dir / "tellvane";
        services.ComputerName = [] { return std::optional<std::string>(Section); };
        services.Namespaces = LocalNamespaces("/");
        services.Boxes = &Boxes;
        services.Run = &Run;
        services.TrayAvailable = [] { return true; };
        services.Notifications = &Notices;
        services.StartGadget = [this](const fs::path& file) {
            Started.push_back(file);
            return true;
        };
        services.ConfigHome = [this] { return Dir / "config"; };
        return std::make_unique<TForm1>(std::move(services));
    }
    // The tests read the ini only after both calls, which leave the window's place and shown state
    // in it.
    static void Exit(TForm1& form)
    {
        form.Close1Click();
        form.FormDestroy();
    }

    TFakeFleet Fake;
    TempDir Dir;
    ScriptedBoxes Boxes;
    TRunState Run;
    // Keeps every notice sent, in order, for the tests to count and read.
    struct TRecorder : INotifications {
        std::vector<TNotice> Sent;
        void Notify(const TNotice& notice) override { Sent.push_back(notice); }
    } Notices;
    std::vector<fs::path> Started;
};

// Without a Server key the menu item is off, its tooltip names a Prometheus server, and no fleet
// window exists.
TEST_F(FleetGadget, TheItemIsOfferedOnlyForAPrometheusServer)
{
    WriteIni("Theme=0\r\n");
    auto local = Create();
    EXPECT_FALSE(local->Fleet1->isEnabled());
    EXPECT_TRUE(local->Fleet1->toolTip().contains(QStringLiteral("Prometheus server"))) << local->Fleet1->toolTip().toStdString();
    EXPECT_EQ(local->FleetWindow(), nullptr) << "this machine has no fleet";
    local.reset();

    // This server answers every path with a plain metric line, so the check of its kind must end
    // other than Asking and the item stays off.
    TRecordingHttpServer node([](const std::string&) { return TRecordingHttpServer::TAnswer{200, "node_load1 0.5\n"}; });
    WriteIni("Server=127.0.0.1:" + std::to_string(node.Port()) + "\r\n");
    auto notPrometheus = Create();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notPrometheus->FleetWindow()->Server() != TFleetServer::Asking; }, 10000));
    QTest::qWait(50);
    EXPECT_FALSE(notPrometheus->Fleet1->isEnabled());
    EXPECT_TRUE(notPrometheus->Fleet1->toolTip().contains(QStringLiteral("is no Prometheus server")))
        << notPrometheus->Fleet1->toolTip().toStdString();
}

// Two machines and the Watchdog alert of no machine make three rows. The ini asks for the window
// shown at start at 640 by 260 and names an Alertmanager for silences.
TEST_F(FleetGadget, ShownAtStartTellsTheAlertsThatStartAndResolveAndOpensAMachineInAGadgetOfItsOwn)
{
    Fake.Set({{"nas:9100", 5, 40}, {"pi:9100", 5, 40}}, {{"Watchdog", "", "none"}});
    WriteIni("Theme=0\r\nServer=" + Fake.Address() + "\r\nInstance=nas:9100\r\nJob=node\r\nShowFleet=1\r\nFleetWidth=640\r\nFleetHeight=260\r\n"
             "Alertmanager=" + Fake.AlertmanagerAddress() + "\r\n");
    auto form = Create();
    form->ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FleetWindow()->isVisible(); }, 10000)) << "ShowFleet=1";
    EXPECT_TRUE(form->Fleet1->isEnabled());
    EXPECT_TRUE(form->Fleet1->isChecked());
    EXPECT_EQ(form->FleetWindow()->size(), QSize(640, 260));
    TFleetWindow& fleet = *form->FleetWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fleet.Model->rowCount() == 3; }, 10000));
    QTest::qWait(1500);
    // Watchdog fired at the first answer, so it was not seen to start and gives no notice.
    EXPECT_TRUE(Notices.Sent.empty()) << "an alert firing at the first answer did not start while watched";

    // One starts (critical), one starts silenced, then the first resolves.
    Fake.Set({{"nas:9100", 5, 40}, {"pi:9100", 5, 40}},
             {{"Watchdog", "", "none"}, {"HotProcessor", "pi:9100", "critical"}, {"DiskFull", "nas:9100", "warning"}}, {"DiskFull"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Notices.Sent.empty(); }, 10000));
    QTest::qWait(1500);
    ASSERT_EQ(Notices.Sent.size(), 1u) << "none for the silenced alert";
    EXPECT_EQ(Notices.Sent[0].Summary, "HotProcessor on pi:9100");
    EXPECT_EQ(Notices.Sent[0].Body, "severity=critical");
    EXPECT_TRUE(Notices.Sent[0].Critical);
    const int silencedRow = fleet.Model->RowOf("nas:9100", "node");
    ASSERT_GE(silencedRow, 0);
    EXPECT_NE(fleet.Model->index(silencedRow, static_cast<int>(TFleetColumn::Alerts)).data(Qt::ForegroundRole).value<QColor>(),
              fleet.palette().color(QPalette::Text)) << "a silenced alert is greyed";

    // HotProcessor is gone from the answer, so its resolution is the second notice.
    Fake.Set({{"nas:9100", 5, 40}, {"pi:9100", 5, 40}}, {{"Watchdog", "", "none"}, {"DiskFull", "nas:9100", "warning"}}, {"DiskFull"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Notices.Sent.size() == 2; }, 10000));
    EXPECT_EQ(Notices.Sent[1].Summary, "Resolved: HotProcessor on pi:9100");

    // An alert that starts while the window is hidden (nothing is read) is
    // shown when it shows again, not told: it did not start while watched.
    QTest::keyClick(fleet.Table, Qt::Key_Escape);
    ASSERT_FALSE(fleet.isVisible());
    EXPECT_FALSE(form->Fleet1->isChecked());
    Fake.Set({{"nas:9100", 5, 40}, {"pi:9100", 5, 40}},
             {{"Watchdog", "", "none"}, {"DiskFull", "nas:9100", "warning"}, {"Crowded", "pi:9100", "warning"}}, {"DiskFull"});
    QTest::qWait(1500);
    form->Fleet1->setChecked(true);
    form->Fleet1Click();
    ASSERT_TRUE(fleet.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const int row = fleet.Model->RowOf("pi:9100", "node");
        return row >= 0 && Cell(fleet, row, TFleetColumn::Alerts).contains(QStringLiteral("Crowded"));
    }, 10000));
    QTest::qWait(1500);
    EXPECT_EQ(Notices.Sent.size(), 2u) << "started while hidden";

    // Alerts off: nothing is told.
    form->Alerts1->setChecked(false);
    form->Alerts1Click();
    Fake.Set({{"nas:9100", 5, 40}, {"pi:9100", 5, 40}}, {{"Watchdog", "", "none"}, {"HotProcessor", "pi:9100", "warning"}});
    QTest::qWait(2500);
    EXPECT_EQ(Notices.Sent.size(), 2u) << "Alerts=0";

    // Return on a machine: its own settings file, and a gadget started with it.
    const int pi = fleet.Model->RowOf("pi:9100", "node");
    ASSERT_GE(pi, 0);
    fleet.Table->setCurrentIndex(fleet.Model->index(pi, 0));
    QTest::keyClick(fleet.Table, Qt::Key_Return);
    ASSERT_EQ(Started.size(), 1u);
    const fs::path machine = Dir / "config" / "tellvane" / "machines" / "pi:9100-node.ini";
    EXPECT_EQ(Started[0], machine);
    EXPECT_EQ(ReadKey(machine, "Server"), Fake.Address());
    EXPECT_EQ(ReadKey(machine, "Instance"), "pi:9100");
    EXPECT_EQ(ReadKey(machine, "Job"), "node");
    EXPECT_EQ(ReadKey(machine, "CPUload"), "<missing>") << "its gadget makes the first run's choices";

    // The exit keeps the window's place and that it was shown.
    fleet.resize(700, 300);
    Exit(*form);
    EXPECT_EQ(ReadKey(Dir / "tellvane.ini", "ShowFleet"), "1");
    EXPECT_EQ(ReadKey(Dir / "tellvane.ini", "FleetWidth"), "700");
    EXPECT_EQ(ReadKey(Dir / "tellvane.ini", "FleetHeight"), "300");
    EXPECT_NE(ReadKey(Dir / "tellvane.ini", "FleetLeft"), "<missing>");
}

} // namespace
