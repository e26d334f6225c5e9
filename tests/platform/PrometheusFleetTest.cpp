// The fleet: every machine a Prometheus server watches as a row, from the
// server's targets and one aggregated query; against answers as the server
// writes them, and against a real server watching three real node_exporters
// with an alerting rule of the test's own.

#include "LoopbackServers.h"
#include "ManyMachines.h"
#include "NodeExporter.h"
#include "FleetConnection.h"
#include "PrometheusFleet.h"
#include "PrometheusServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One series of the fleet query's answer, as the server writes it.
std::string Sample(const std::string& instance, const std::string& measure, double value,
                   std::vector<std::pair<std::string, std::string>> more = {})
{
    // The labels always carry instance, job "node" and the measure under FleetMeasureLabel, then
    // any extra pairs in the order given; for example, Sample("nas:9100", "load", 12.5) yields a
    // metric with those three labels and the value pair [1000,"12.5"].
    std::string labels = "\"instance\":\"" + instance + "\",\"job\":\"node\",\"" + FleetMeasureLabel + "\":\"" + measure + "\"";
    for (const auto& [name, text] : more) labels += ",\"" + name + "\":\"" + text + "\"";
    char number[64];
    // Printing with %.17g keeps every digit a double needs, so the row reads back exactly the
    // number written here; 8e9 is written as 8000000000.
    std::snprintf(number, sizeof number, "%.17g", value);
    // Every sample carries the query time 1000, which is why a "time" measure of 995 must come out
    // below as a sample age of 5 seconds.
    return "{\"metric\":{" + labels + "},\"value\":[1000,\"" + number + "\"]}";
}

// Rows come from the targets of job node in target order, then from machines named only by the
// answer; the Prometheus server's own target has no row.
TEST(Fleet, RowsAreTheNodeExporterTargetsAndTheMachinesTheAnswerNamesWithTheirNumbers)
{
    // The pi target is down with a raw scrape error; the row below is expected to carry that text
    // reordered.
    const std::vector<TPrometheusTarget> targets = {
        {"nas:9100", "node", "up", "", 15},
        {"localhost:9090", "prometheus", "up", "", 15}, // the server itself: no node_exporter
        {"pi:9100", "node", "down", "Get \"http://pi:9100/metrics\": dial tcp 10.0.0.7:9100: connect: connection refused", 15},
    };
    // The answer is built as the server's instant-vector envelope, one result entry per Sample
    // call.
    std::string answer = R"({"status":"success","data":{"resultType":"vector","result":[)";
    // A comma is added before every sample but the first, which is detected by the answer still
    // ending in the opening bracket.
    for (const std::string& s : {Sample("nas:9100", "node", 1), Sample("nas:9100", "host", 1, {{"nodename", "nas"}}),
                            Sample("nas:9100", "time", 995), Sample("nas:9100", "load", 12.5),
                            Sample("nas:9100", "memory_total", 8e9), Sample("nas:9100", "memory_available", 6e9),
                            Sample("nas:9100", "disk", 40), Sample("nas:9100", "uptime", 86400),
                            Sample("nas:9100", "down", 1500), Sample("nas:9100", "up", 250),
                            // A processor chip at 60 of 80 and a video card at 70 of 100: the card is the hotter.
                            Sample("nas:9100", "chip", 1, {{"chip", "platform_coretemp_0"}, {"chip_name", "coretemp"}}),
                            Sample("nas:9100", "temp", 60, {{"chip", "platform_coretemp_0"}, {"sensor", "temp1"}}),
                            Sample("nas:9100", "temp_max", 80, {{"chip", "platform_coretemp_0"}, {"sensor", "temp1"}}),
                            Sample("nas:9100", "temp_crit", 100, {{"chip", "platform_coretemp_0"}, {"sensor", "temp1"}}),
                            Sample("nas:9100", "chip", 1, {{"chip", "0000:03:00_0"}, {"chip_name", "amdgpu"}}),
                            Sample("nas:9100", "temp", 70, {{"chip", "0000:03:00_0"}, {"sensor", "temp2"}}),
                            Sample("nas:9100", "temp_max", 40, {{"chip", "0000:03:00_0"}, {"sensor", "temp2"}}),
                            Sample("nas:9100", "temp_crit", 100, {{"chip", "0000:03:00_0"}, {"sensor", "temp2"}}),
                            Sample("nas:9100", "temp_emergency", 105, {{"chip", "0000:03:00_0"}, {"sensor", "temp2"}}),
                            Sample("pi:9100", "node", 1), Sample("pi:9100", "time", 900),
                            // A machine the server names without a target of its own (its labels honoured).
                            Sample("far:9100", "node", 1), Sample("far:9100", "time", 999), Sample("far:9100", "load", 3)})
        answer += (answer.ends_with('[') ? "" : ",") + s;
    answer += "]}}";
    std::string error;
    // FleetRows returns something testable as empty on failure and fills error with the reason.
    const auto read = FleetRows(targets, answer, error);
    ASSERT_TRUE(read) << error;
    const std::vector<TFleetRow>& rows = *read;
    // Three rows: nas and pi from their node targets, far from the answer alone; localhost:9090 of
    // job prometheus is left out.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Instance, "nas:9100");
    EXPECT_EQ(rows[1].Instance, "pi:9100");
    EXPECT_EQ(rows[2].Instance, "far:9100");

    const TFleetRow& nas = rows[0];
    EXPECT_EQ(nas.HostName, "nas");
    EXPECT_FALSE(nas.Down());
    // Age is the answer's stamp minus the machine's time measure: 1000 − 995 = 5.
    EXPECT_EQ(nas.SampleAgeSeconds, 5.0);
    EXPECT_EQ(nas.LoadPercent, 12.5);
    // Used memory is derived as total minus available: 8e9 − 6e9 = 2e9.
    EXPECT_EQ(nas.MemoryUsedBytes, 2e9);
    EXPECT_EQ(nas.MemoryTotalBytes, 8e9);
    EXPECT_EQ(nas.BusiestDiskPercent, 40.0);
    EXPECT_EQ(nas.UptimeSeconds, 86400.0);
    EXPECT_EQ(nas.DownBytesPerSecond, 1500.0);
    EXPECT_EQ(nas.UpBytesPerSecond, 250.0);
    // The card's 70 °C sensor is chosen over the processor's 60 °C one.
    EXPECT_EQ(nas.HottestCelsius, 70.0);
    // A video card's chip is limited by its crit and emergency, whatever its max.
    EXPECT_EQ(nas.HottestLimits, (TTemperatureLimits{100.0, 105.0}));

    // pi is down by its target's health, even though the answer still gives it a node and a time
    // measure.
    EXPECT_TRUE(rows[1].Down());
    // The error text is reordered: the part after its last ": " comes first, and the rest follows
    // in parentheses.
    EXPECT_EQ(rows[1].LastError, "connection refused (Get \"http://pi:9100/metrics\": dial tcp 10.0.0.7:9100: connect)");
    // far has no target of its own, yet it is up because its time of 999 is one second behind the
    // stamp, and it still gets the interval of 15.
    EXPECT_FALSE(rows[2].Down()) << "a second old";
    EXPECT_EQ(rows[2].ScrapeIntervalSeconds, 15);

    // Three answers FleetRows must refuse: text that is not JSON, a matrix where a vector is
    // needed, and a job label that is a number rather than a string.
    for (const char* broken : {"<html>", R"({"status":"success","data":{"resultType":"matrix","result":[]}})",
                               R"({"status":"success","data":{"resultType":"vector","result":[{"metric":{"job":1},"value":[1,"2"]}]}})"}) {
        EXPECT_FALSE(FleetRows(targets, broken, error)) << broken;
        EXPECT_FALSE(error.empty()) << broken;
    }
}

// A row that is up and fresh (one second old against a 15-second interval), with limits of 80 and
// 100, and only load and temperature varying.
TFleetRow Row(const std::string& instance, double load, double celsius = 40)
{
    TFleetRow row;
    row.Instance = instance;
    row.Job = "node";
    row.Health = "up";
    row.ScrapeIntervalSeconds = 15;
    row.SampleAgeSeconds = 1;
    row.LoadPercent = load;
    row.HottestCelsius = celsius;
    row.HottestLimits = {80.0, 100.0};
    return row;
}

TEST(Fleet, TheWorstComeFirstAndRowsOfOneRankKeepTheirOrder)
{
    // With no alerts and no down rows, a, d, e and f would tie apart from load; c is hot at 75 of
    // 80, and b is the busiest at 90.
    std::vector<TFleetRow> rows = {Row("a", 10), Row("b", 90), Row("c", 10, 75), Row("d", 5), Row("e", 5), Row("f", 5)};
    rows[3].Health = "down";
    rows[4].SampleAgeSeconds = 120; // stale: four scrape intervals
    // Each alert is its labels plus a silenced flag; Watchdog has no instance label and so belongs
    // to no machine.
    std::vector<TFleetAlert> alerts = {{{{"alertname", "Full"}, {"instance", "f"}, {"severity", "warning"}}, false},
                                       {{{"alertname", "Hot"}, {"instance", "a"}, {"severity", "critical"}}, false},
                                       {{{"alertname", "Quiet"}, {"instance", "b"}, {"severity", "critical"}}, true},
                                       {{{"alertname", "Watchdog"}}, false}};
    // Alerts join the row whose Instance matches their instance label; Watchdog ends up in a row
    // with an empty Instance, shown here as "-".
    AddFleetAlerts(rows, alerts);
    // SortWorstFirst ranks in this order: down or stale, then critical alert, then warning, then
    // temperature against its limit, then load. A silenced alert does not count toward the rank.
    SortWorstFirst(rows);
    std::string order;
    for (const TFleetRow& r : rows) order += r.Instance.empty() ? "-" : r.Instance;
    // down (d, e), a critical alert (a), a warning (f), the hottest against
    // its limit (c), the busiest (b: its critical alert is silenced); the
    // alerts of no machine last.
    EXPECT_EQ(order, "deafcb-");
    // The alert row keeps the alert itself, reachable by Name() from its labels.
    EXPECT_EQ(rows.back().Alerts.front().Name(), "Watchdog");

    // Rows of one rank keep their order, whatever the numbers they share do.
    rows[0].LoadPercent = 6;
    // After the first sort, rows[0] and rows[1] are d and e, which share the down rank; giving
    // them equal loads must not reorder them, so the sort has to be stable.
    rows[1].LoadPercent = 6;
    SortWorstFirst(rows);
    order.clear();
    for (const TFleetRow& r : rows) order += r.Instance.empty() ? "-" : r.Instance;
    EXPECT_EQ(order, "deafcb-");
}

// A server of the test's own answering as Prometheus does, with two alerts
// of one machine, and an Alertmanager that holds one of them silenced.
TEST(Fleet, AlertsTheAlertmanagerSilencesAreMarkedAndOneThatCannotBeReadMarksNone)
{
    // The fake Prometheus routes by path prefix and answers only the three paths ReadFleet uses;
    // anything else gets 404 with the text the real server sends.
    TRecordingHttpServer prometheus([](const std::string& target) -> TRecordingHttpServer::TAnswer {
        if (target.starts_with("/api/v1/targets"))
            return {200, R"({"status":"success","data":{"activeTargets":[{"labels":{"instance":"nas:9100","job":"node"},)"
                         R"("health":"up","lastError":"","scrapeInterval":"15s"}]}})"};
        // The query answer holds just enough for one fresh row: a node measure and a time one
        // second before the stamp.
        if (target.starts_with("/api/v1/query?"))
            return {200, R"({"status":"success","data":{"resultType":"vector","result":[)" + Sample("nas:9100", "node", 1) + "," +
                             Sample("nas:9100", "time", 999) + "]}}"};
        // Two firing alerts for nas, in this order; the row keeps this order.
        if (target.starts_with("/api/v1/alerts"))
            return {200, R"({"status":"success","data":{"alerts":[)"
                         R"({"labels":{"alertname":"HotProcessor","instance":"nas:9100","job":"node","severity":"critical"},"state":"firing"},)"
                         R"({"labels":{"alertname":"DiskFull","instance":"nas:9100","job":"node","severity":"warning"},"state":"firing"}]}})"};
        return {404, "404 page not found"};
    });
    // The fake Alertmanager lists only the alert it holds silenced, matched to Prometheus' alert
    // by identical labels.
    TRecordingHttpServer manager([](const std::string& target) -> TRecordingHttpServer::TAnswer {
        if (!target.starts_with("/api/v2/alerts")) return {404, ""};
        return {200, R"([{"labels":{"alertname":"HotProcessor","instance":"nas:9100","job":"node","severity":"critical"},)"
                     R"("status":{"state":"suppressed","silencedBy":["1"],"inhibitedBy":[]}}])"};
    });
    // The session is shared through the lambda, so every request made through this getter goes
    // through one THttpSession.
    auto session = std::make_shared<THttpSession>();
    const TRemoteAccess::TGet get = [session](const THttpRequest& r) { return session->Get(r); };
    const TRemoteAccess api{"http://127.0.0.1:" + std::to_string(prometheus.Port()), {}, get};
    // The second access points ReadFleet at the Alertmanager; without it, as in the later tests,
    // nothing is marked silenced.
    const TFleet fleet = ReadFleet(api, TRemoteAccess{"http://127.0.0.1:" + std::to_string(manager.Port()), {}, get});
    ASSERT_EQ(fleet.Error, "");
    EXPECT_EQ(fleet.AlertmanagerError, "");
    ASSERT_EQ(fleet.Rows.size(), 1u);
    ASSERT_EQ(fleet.Rows[0].Alerts.size(), 2u);
    EXPECT_EQ(fleet.Rows[0].Alerts[0].Name(), "HotProcessor");
    EXPECT_TRUE(fleet.Rows[0].Alerts[0].Silenced);
    EXPECT_FALSE(fleet.Rows[0].Alerts[1].Silenced);
    // Exactly one Alertmanager request per read, and it asks for silenced and inhibited alerts as
    // well as active ones.
    ASSERT_EQ(manager.Requests().size(), 1u);
    EXPECT_TRUE(manager.Requests()[0].starts_with("GET /api/v2/alerts?active=true&silenced=true&inhibited=true ")) << manager.Requests()[0];

    // An address that is no Alertmanager: said, and nothing greyed.
    const TFleet wrong = ReadFleet(api, api);
    EXPECT_EQ(wrong.AlertmanagerError, "the server answered 404: 404 page not found");
    ASSERT_EQ(wrong.Rows.size(), 1u);
    // A failed Alertmanager read still leaves the rows and alerts, with no alert silenced.
    EXPECT_FALSE(wrong.Rows[0].Alerts[0].Silenced);
}

// Three real node_exporters on captured trees (a six-core coretemp server at
// 54 °C, and two machines with /proc but without hwmon), a real server
// scraping them every second with a rule that fires while a processor runs
// above 50 °C, and one that always fires.
class RealFleet : public ::testing::Test {
protected:
    // Runs once for both RealFleet tests, so the exporters and the server are shared; each test
    // must leave them as it found them (the Vm exporter is restarted).
    static void SetUpTestSuite()
    {
        const fs::path fixtures(TELLVANE_FIXTURES);
        Hot = new TestNodeExporter(fixtures / "dell-r720-xeon-coretemp-6core");
        Busy = new TestNodeExporter(fixtures / "procfs-8cpu-amdgpu-vega10-busy-nohwmon");
        Vm = new TestNodeExporter(fixtures / "vm-debian12-2cpu-virtio-no-hwmon");
        // HotProcessor fires at once (for 0s) for any instance whose coretemp maximum exceeds 50,
        // so only the 54 °C exporter gets it. Watchdog's vector(1) has no instance label, so it
        // lands in the row of no machine.
        const std::string rules = "groups:\n  - name: fleet\n    rules:\n"
                                  "      - alert: HotProcessor\n"
                                  "        expr: max by (instance, job) (node_hwmon_temp_celsius{chip=\"coretemp\"}) > 50\n"
                                  "        for: 0s\n        labels:\n          severity: critical\n"
                                  "      - alert: Watchdog\n        expr: vector(1)\n        labels:\n          severity: none\n";
        // A single job named node scrapes all three exporters, so each becomes a target and a row.
        Server = new TestPrometheus({TestPrometheus::TJob{"node", {Hot->Address(), Busy->Address(), Vm->Address()}, {}}}, rules);
    }
    static void TearDownTestSuite()
    {
        // The server is deleted before the exporters it scrapes.
        delete Server;
        delete Vm;
        delete Busy;
        delete Hot;
    }
    // The fleet once every machine is up, its rates have two samples and the rule has fired.
    static TFleet UntilSettled(const TRemoteAccess& api)
    {
        // Polls for up to 150 × 200 ms, about 30 s, and returns the last read whether or not it
        // settled; callers assert on it.
        TFleet fleet;
        for (int i = 0; i < 150; ++i) {
            fleet = ReadFleet(api);
            // Settled means four rows (three machines plus the Watchdog row), a first row with an
            // alert, and no machine down; end() − 1 skips the last row, which has no instance.
            const bool settled = fleet.Rows.size() == 4 && !fleet.Rows[0].Alerts.empty() &&
                                 std::all_of(fleet.Rows.begin(), fleet.Rows.end() - 1, [](const TFleetRow& r) { return !r.Down(); });
            if (settled) break;
            std::this_thread::sleep_for(200ms);
        }
        return fleet;
    }
    static inline TestNodeExporter* Hot = nullptr;
    static inline TestNodeExporter* Busy = nullptr;
    static inline TestNodeExporter* Vm = nullptr;
    static inline TestPrometheus* Server = nullptr;
};

TEST_F(RealFleet, EveryMachineIsARowFromTwoRequestsWithItsAlertsWorstFirst)
{
    // Counts every request the getter makes, so the test can check how many requests one ReadFleet
    // costs.
    std::atomic<int> asked{0};
    auto session = std::make_shared<THttpSession>();
    const TRemoteAccess api{Server->Address(), {}, [&, session](const THttpRequest& r) {
                                ++asked;
                                return session->Get(r);
                            }};
    TFleet fleet = UntilSettled(api);
    ASSERT_EQ(fleet.Error, "");
    ASSERT_EQ(fleet.Rows.size(), 4u);
    // The count is reset after settling so it covers only the next read.
    asked = 0;
    fleet = ReadFleet(api);
    // Without an Alertmanager access, one read is exactly three requests.
    EXPECT_EQ(asked, 3) << "the targets, the one query for every number, and the alerts";

    // The hot exporter leads because HotProcessor is critical.
    const TFleetRow& hot = fleet.Rows[0];
    EXPECT_EQ(hot.Instance, Hot->Address()) << "a critical alert comes first";
    ASSERT_EQ(hot.Alerts.size(), 1u);
    EXPECT_EQ(hot.Alerts[0].Name(), "HotProcessor");
    EXPECT_EQ(hot.HottestCelsius, 54.0) << "the hottest of the package and its cores";
    EXPECT_EQ(hot.HottestLimits, (TTemperatureLimits{81.0, 91.0})) << "that sensor's own";
    EXPECT_FALSE(hot.HostName.empty());
    // The VM's place among the rows is not fixed, so it is looked up by address.
    const auto vm = std::find_if(fleet.Rows.begin(), fleet.Rows.end(), [](const TFleetRow& r) { return r.Instance == Vm->Address(); });
    ASSERT_NE(vm, fleet.Rows.end());
    EXPECT_EQ(vm->MemoryTotalBytes, 24683712.0 * 1024);
    ASSERT_TRUE(vm->MemoryUsedBytes);
    EXPECT_LT(*vm->MemoryUsedBytes, *vm->MemoryTotalBytes);
    EXPECT_GT(vm->UptimeSeconds.value_or(0), 0) << "the clock's now since the tree's boot";
    // An exporter without hwmon gives no temperature at all, not zero.
    EXPECT_FALSE(vm->HottestCelsius) << "no hwmon";
    for (const TFleetRow& r : fleet.Rows) {
        // The Watchdog row has no instance, and its health, age and interval are not checked.
        if (r.Instance.empty()) continue;
        EXPECT_EQ(r.Health, "up") << r.Instance;
        // With a one-second scrape interval, a settled sample should be under 3 seconds old.
        EXPECT_TRUE(r.SampleAgeSeconds && *r.SampleAgeSeconds < 3) << r.Instance;
        EXPECT_EQ(r.ScrapeIntervalSeconds, 1) << r.Instance;
    }
    EXPECT_TRUE(fleet.Rows.back().Instance.empty()) << "the alert of no machine: a row of its own, last";
    EXPECT_EQ(fleet.Rows.back().Alerts.at(0).Name(), "Watchdog");

    // A machine whose node_exporter stops goes first, down with the reason,
    // and comes back by itself.
    Vm->Stop();
    bool down = false;
    // Up to 100 × 200 ms; a down row only counts once it has moved to the top.
    for (int i = 0; i < 100 && !down; ++i) {
        std::this_thread::sleep_for(200ms);
        fleet = ReadFleet(api);
        down = !fleet.Rows.empty() && fleet.Rows[0].Instance == Vm->Address() && fleet.Rows[0].Down();
    }
    EXPECT_TRUE(down);
    EXPECT_NE(fleet.Rows[0].LastError.find("connection refused"), std::string::npos) << fleet.Rows[0].LastError;
    // After a restart the fleet settles again, and the critical alert puts the hot machine back
    // first.
    Vm->Start();
    fleet = UntilSettled(api);
    EXPECT_EQ(fleet.Rows[0].Instance, Hot->Address());
}

TEST(Fleet, AServerThatCannotBeReadSaysWhy)
{
    auto session = std::make_shared<THttpSession>();
    // FreePort gives a port with nothing listening on it, so the connection is refused.
    const TRemoteAccess nowhere{"http://127.0.0.1:" + std::to_string(TestNodeExporter::FreePort()), {},
                                [session](const THttpRequest& r) { return session->Get(r); }};
    const TFleet fleet = ReadFleet(nowhere);
    // The refusal is reported as a sentence of its own, and no rows are returned.
    EXPECT_EQ(fleet.Error, "the connection was refused");
    EXPECT_TRUE(fleet.Rows.empty());
}

// Machines whose numbers are known (machine N busy 10 + 8·N %, at 40 + N °C
// against 80 and 100, up 86400 + N s, 125·N kB/s down and a tenth of it up),
// served by one server of the test's own and scraped with honor_labels: the
// query's measures give those numbers, and the machines without a target of
// their own are rows too.
TEST(Fleet, TheQueryGivesEachMachinesNumbersThroughARealServer)
{
    // One TManyMachines serves three machines' metrics from a single address.
    TManyMachines many(3);
    // One job scrapes that single address; the trailing true is the setting the comment above
    // calls honor_labels, which lets each machine keep its own instance label.
    TestPrometheus server(std::vector<TestPrometheus::TJob>{{"many", {many.Address()}, {}, true}});
    auto session = std::make_shared<THttpSession>();
    const TRemoteAccess api{server.Address(), {}, [session](const THttpRequest& r) { return session->Get(r); }};
    TFleet fleet;
    // Complete means all three rows have load, a download rate and a temperature; the rates need
    // two scrapes, hence the polling.
    const auto complete = [&] {
        return fleet.Rows.size() == 3 && std::all_of(fleet.Rows.begin(), fleet.Rows.end(), [](const TFleetRow& r) {
                   return r.LoadPercent && r.DownBytesPerSecond && r.HottestCelsius;
               });
    };
    for (int i = 0; i < 150 && !complete(); ++i) {
        std::this_thread::sleep_for(200ms);
        fleet = ReadFleet(api);
    }
    ASSERT_TRUE(complete()) << fleet.Error << " " << fleet.Rows.size();
    std::vector<std::string> names;
    for (const TFleetRow& r : fleet.Rows) names.push_back(r.Instance);
    // Machine 2 runs hottest against its limit, then 1, then 0.
    EXPECT_EQ(names, (std::vector<std::string>{TManyMachines::Instance(2), TManyMachines::Instance(1), TManyMachines::Instance(0)}));
    // A rate is within a few percent: the server stamps a sample when it
    // starts the scrape, the page takes its counters a moment later.
    const auto near = [](double expected) { return 0.05 * expected + 0.5; };
    for (const TFleetRow& r : fleet.Rows) {
        // Maps the instance back to its machine number; anything that is neither 0 nor 1 is taken
        // as 2.
        const int m = r.Instance == TManyMachines::Instance(0) ? 0 : r.Instance == TManyMachines::Instance(1) ? 1 : 2;
        EXPECT_NEAR(*r.LoadPercent, 10 + 8 * m, near(10 + 8 * m)) << r.Instance;
        EXPECT_EQ(r.HottestCelsius, 39.0 + m) << r.Instance << ": the hottest of its five sensors";
        EXPECT_EQ(r.HottestLimits, (TTemperatureLimits{80.0, 100.0})) << r.Instance;
        EXPECT_EQ(r.MemoryTotalBytes, 34359738368.0) << r.Instance;
        EXPECT_EQ(r.MemoryUsedBytes, 34359738368.0 - 21474836480.0 + m * 1e6) << r.Instance;
        EXPECT_NEAR(*r.DownBytesPerSecond, 125.0 * m, near(125.0 * m)) << r.Instance;
        // value_or(-1) makes a missing value fail the check instead of dereferencing an empty
        // optional.
        EXPECT_NEAR(r.UpBytesPerSecond.value_or(-1), 12.5 * m, near(12.5 * m)) << r.Instance;
        EXPECT_NEAR(r.BusiestDiskPercent.value_or(-1), m, near(m)) << r.Instance;
        EXPECT_NEAR(r.UptimeSeconds.value_or(0), 86400 + m, 0.5) << r.Instance;
        EXPECT_EQ(r.HostName, "machine-" + std::to_string(m));
        EXPECT_FALSE(r.Down()) << r.Instance;
        EXPECT_EQ(r.ScrapeIntervalSeconds, 1) << r.Instance << ": the server's";
    }
}



// A row with only instance, job, load and temperature, for feeding TFleetTrend::Record.
TFleetRow Measured(double load, std::optional<double> celsius)
{
    TFleetRow row;
    row.Instance = "nas:9100";
    row.Job = "node";
    row.LoadPercent = load;
    row.HottestCelsius = celsius;
    return row;
}

TEST(FleetTrend, ACycleHoldsItsValueOverTheSecondsSinceTheLastAndALongGapIsNone)
{
    TFleetTrend trend;
    // An empty trend reads NaN for any second.
    EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Load, 0))) << "nothing written yet";
    trend.Record(Measured(10, 40), 1000);
    // This record covers seconds 1001 to 1003, those since the previous one; its missing
    // temperature makes them NaN for Hottest.
    trend.Record(Measured(20, std::nullopt), 1003);
    const struct {
        long Second;
        float Load; // NaN: none
    } cases[] = {{999, NAN}, {1000, 10}, {1001, 20}, {1002, 20}, {1003, 20}, {1004, NAN}};
    for (const auto& c : cases)
        if (std::isnan(c.Load))
            EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Load, c.Second))) << c.Second;
        else
            EXPECT_EQ(trend.At(TFleetMeasure::Load, c.Second), c.Load) << c.Second;
    EXPECT_EQ(trend.At(TFleetMeasure::Hottest, 1000), 40.0f);
    EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Hottest, 1003))) << "a value the row lost is none";

    // A gap longer than a refresh's is no value; the ring's old seconds
    // are not read as new ones.
    trend.Record(Measured(30, 50), 1003 + FleetTrendHoldSeconds + 1);
    EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Load, 1004)));
    EXPECT_EQ(trend.At(TFleetMeasure::Load, 1003 + FleetTrendHoldSeconds + 1), 30.0f);
    // Being FleetTrendSeconds after 1050, this second shares 1050's ring column; reading 1050 must
    // give NaN, not 40.
    trend.Record(Measured(40, 50), 1000 + FleetTrendSeconds + 50);
    EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Load, 1000 + 50))) << "the same column, a hundred seconds before";
    // The seconds in the long gap just before it are also NaN, not old ring contents.
    EXPECT_TRUE(std::isnan(trend.At(TFleetMeasure::Load, 1000 + FleetTrendSeconds + 49)));
}

TEST(FleetTrend, TheRangeAnswerFillsEachMachinesSecondsAndBadAnswersSayWhy)
{
    // A range answer keyed by the tellvane_fleet label: nas has load and temp, pi has disk with a
    // "NaN" step, and the unknown measure "other" adds no trend.
    const std::string answer =
        R"({"status":"success","data":{"resultType":"matrix","result":[)"
        R"({"metric":{"instance":"nas:9100","job":"node","tellvane_fleet":"load"},"values":[[998,"5"],[999,"6"],[1001,"8"]]},)"
        R"({"metric":{"instance":"nas:9100","job":"node","tellvane_fleet":"temp"},"values":[[1001,"41.5"]]},)"
        R"({"metric":{"instance":"pi:9100","job":"node","tellvane_fleet":"disk"},"values":[[1000,"NaN"],[1001,"3"]]},)"
        R"({"metric":{"instance":"pi:9100","job":"node","tellvane_fleet":"other"},"values":[[1001,"3"]]}]}})";
    TFleetTrends trends;
    std::string error;
    ASSERT_TRUE(FleetTrendsFromRange(answer, trends, error)) << error;
    ASSERT_EQ(trends.size(), 2u);
    // Trends are keyed by instance and job.
    const TFleetTrend& nas = trends.at({"nas:9100", "node"});
    // Last is the newest second seen across a machine's series, here 1001.
    EXPECT_EQ(nas.Last, 1001);
    EXPECT_EQ(nas.At(TFleetMeasure::Load, 998), 5.0f);
    // Unlike Record, a range step with no sample is not held from the step before.
    EXPECT_TRUE(std::isnan(nas.At(TFleetMeasure::Load, 1000))) << "a step without a sample";
    EXPECT_EQ(nas.At(TFleetMeasure::Hottest, 1001), 41.5f);
    const TFleetTrend& pi = trends.at({"pi:9100", "node"});
    EXPECT_TRUE(std::isnan(pi.At(TFleetMeasure::Disk, 1000)));
    EXPECT_EQ(pi.At(TFleetMeasure::Disk, 1001), 3.0f);

    // The live cycle goes on from the past.
    trends.at({"nas:9100", "node"}).Record(Measured(9, 42), 1002);
    EXPECT_EQ(trends.at({"nas:9100", "node"}).At(TFleetMeasure::Load, 1001), 8.0f);

    // Refused: an empty answer, a vector where a matrix is needed, and a series with no labels
    // whose values are numbers rather than strings.
    for (const char* bad : {"", R"({"status":"success","data":{"resultType":"vector","result":[]}})",
                            R"({"status":"success","data":{"resultType":"matrix","result":[{"metric":{},"values":[[1,2]]}]}})"}) {
        error.clear();
        EXPECT_FALSE(FleetTrendsFromRange(bad, trends, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The window's connection: it asks once what the server is, reads nothing
// while the window is hidden, and while shown reads the rows with their
// sparklines' past.
TEST_F(RealFleet, TheConnectionReadsOnlyWhileShownAndBackFillsTheSparklines)
{
    std::atomic<int> asked{0};
    auto session = std::make_shared<THttpSession>();
    std::atomic<int> changes{0};
    // The arguments are the server address, two empty settings, a callback counted as changes, and
    // the getter that counts requests.
    TFleetConnection fleet(Server->Address(), {}, {}, [&] { ++changes; }, [&, session](const THttpRequest& r) {
        ++asked;
        return session->Get(r);
    });
    // (A server still starting answers the question with nothing yet: it is asked again.)
    for (int i = 0; i < 300 && fleet.Server() == TFleetServer::Asking; ++i) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fleet.Server(), TFleetServer::Prometheus);
    EXPECT_EQ(fleet.ServerProblem(), "");
    // From here on, only requests made while the window is hidden are counted.
    asked = 0;
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(asked, 0) << "nothing but the question while hidden";
    EXPECT_EQ(fleet.Latest()->Reads, 0);

    // Settles through a getter of its own, so its requests do not touch the asked counter.
    UntilSettled({Server->Address(), {}, [session2 = std::make_shared<THttpSession>()](const THttpRequest& r) { return session2->Get(r); }});
    std::this_thread::sleep_for(3s); // a few seconds of the past to back-fill
    fleet.SetShown(true);
    std::shared_ptr<const TFleetView> view;
    for (int i = 0; i < 100; ++i) {
        view = fleet.Latest();
        // Two good reads are awaited so the view holds both back-filled and live data.
        if (view->GoodReads >= 2) break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_GE(view->GoodReads, 2) << view->Error;
    // Trends run parallel to Rows, one per row at the same index.
    ASSERT_EQ(view->Rows.size(), view->Trends.size());
    const auto hot = std::find_if(view->Rows.begin(), view->Rows.end(), [](const TFleetRow& r) { return r.Instance == Hot->Address(); });
    ASSERT_NE(hot, view->Rows.end());
    const TFleetTrend& trend = view->Trends[static_cast<std::size_t>(hot - view->Rows.begin())];
    EXPECT_EQ(trend.At(TFleetMeasure::Hottest, view->NewestSecond), 54.0f);
    // A value three seconds before the newest can only have come from the back-filling range
    // query.
    EXPECT_EQ(trend.At(TFleetMeasure::Hottest, view->NewestSecond - 3), 54.0f) << "from the range query, before the first read";

    fleet.SetShown(false);
    // The 1.5 s pause lets any read still running finish before the count is taken.
    std::this_thread::sleep_for(1500ms);
    const int afterHiding = asked;
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(asked, afterHiding) << "a hidden window costs nothing";
    // Each published view calls the change callback, so several reads mean more than two calls.
    EXPECT_GT(changes, 2);
}

TEST(FleetConnection, ANodeExporterIsNoFleetAndTheAlertmanagersAddressIsAsWritten)
{
    const TestNodeExporter node(fs::path(TELLVANE_FIXTURES) / "vm-debian12-2cpu-virtio-no-hwmon");
    // No change callback and the default getter; only the server question is exercised.
    TFleetConnection fleet(node.Address(), {}, {}, {});
    for (int i = 0; i < 100 && fleet.Server() == TFleetServer::Asking; ++i) std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fleet.Server(), TFleetServer::NoPrometheus);
    // A server that answers but is not Prometheus is reported by its address.
    EXPECT_EQ(fleet.ServerProblem(), node.Address() + " is no Prometheus server");

    const struct {
        const char* Written;
        std::optional<std::string> Base;
    } cases[] = {{"", std::nullopt},
                 {"  ", std::nullopt},
                 {"am:9093", "http://am:9093"},
                 {"https://am:9093/", "https://am:9093"},
                 {"http://am:9093/api/v2/", "http://am:9093"},
                 {"http://gw/alertmanager", "http://gw/alertmanager"}};
    for (const auto& c : cases) EXPECT_EQ(TFleetConnection::AlertmanagerBase(c.Written), c.Base) << c.Written;
}

} // namespace
