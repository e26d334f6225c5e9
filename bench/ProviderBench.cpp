// The provider's cost per refresh cycle: the queries one cycle sends (fifteen
// sensor look-ups, one LIKE over the per-core loads, one system query), each
// cycle on a fresh sample, against the largest captured tree and the live
// machine; and the full sensor listing of the settings dialog.
//
// Another machine: the same cycle against a real node_exporter on 127.0.0.1
// serving the largest tree (the queries answer from the last scrape), one
// scrape as the connection's thread makes it (HTTP, parse, mapping) over the
// kept connection and as a connection of its own with the whole listing, and
// the parse of one scrape in bytes per second.
//
// Through a Prometheus server scraping that node_exporter every second: one
// cycle's instant query as the connection's thread makes it (HTTP, JSON
// parse, mapping), the history's range query for 100 s and its parse and
// mapping, and the JSON parse alone of that range answer (bench_json sets
// the two libraries side by side on a large one).
//
// The fleet: the parse of one cycle's aggregated answer, as a server writes
// it, for 10, 100 and 500 machines (eighteen series each: the measures, two
// chips' hottest sensors with their limits) and the rows made of it; and one
// cycle's whole read through a real Prometheus server that scrapes that many
// machines from one small server of the tests' own (honor_labels): the
// requests, the server's evaluation, the parse and the rows, with this
// thread's processor time.

#include "Exposition.h"
#include "HardwareProvider.h"
#include "HttpClient.h"
#include "LocalNamespaces.h"
#include "ManyMachines.h"
#include "NodeExporter.h"
#include "NodeExporterMapping.h"
#include "PrometheusApi.h"
#include "PrometheusFleet.h"
#include "PrometheusServer.h"
#include "RemoteNamespaces.h"
#include "SensorQueries.h"
#include "SystemInfoProvider.h"

#include "TempDir.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <ctime>
#include <thread>

namespace {

const std::string LargestTree = std::string(TELLVANE_FIXTURES) + "/mixed-2pkg-coretemp-nct6779-applesmc-8cpu";

struct Setup {
    std::shared_ptr<TWbemService> Hardware;
    std::shared_ptr<TWbemService> System;
    std::vector<std::string> Ids; // fifteen sensor identifiers, repeated as needed
};

// A clock that moves one second per cycle, so every cycle reads the files afresh.
std::atomic<long> Seconds{0};

// The sensor identifiers of a cycle: the first fifteen, repeated as needed.
template <typename TItems> std::vector<std::string> Identifiers(const TItems& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items) {
        if constexpr (std::is_same_v<typename TItems::value_type, TWbemObject>) ids.push_back(item.Text("Identifier"));
        else ids.push_back(item.Identifier);
    }
    return ids;
}

std::vector<std::string> CycleIds(std::vector<std::string> ids)
{
    if (ids.empty()) ids.push_back("/none");
    while (ids.size() < 15) ids.push_back(ids[ids.size() % ids.size()]);
    ids.resize(15);
    return ids;
}

Setup Make(const std::string& root)
{
    auto namespaces = std::make_shared<TWbemNamespaces>();
    auto provider = std::make_shared<THardwareProvider>(
        root, [] { return std::chrono::steady_clock::time_point(std::chrono::seconds(Seconds.load())); },
        root == "/" ? LoadNvidiaLibrary() : nullptr);
    namespaces->Register(std::string(HardwareNamespace), provider);
    namespaces->Register(std::string(SystemNamespace), std::make_shared<TSystemInfoProvider>(root));
    TWbemLocator locator(namespaces);
    return {locator.ConnectServer("localhost", HardwareNamespace), locator.ConnectServer("localhost", SystemNamespace),
            CycleIds(Identifiers(provider->Sample()->Sensors))};
}

void CycleQueries(const Setup& s)
{
    for (const std::string& id : s.Ids) benchmark::DoNotOptimize(QuerySensor(*s.Hardware, id));
        benchmark::DoNotOptimize(s.Hardware->ExecQuery("SELECT * FROM Sensor WHERE Identifier like \"/cpu/0/load/%\""));
    benchmark::DoNotOptimize(s.System->ExecQuery("SELECT * FROM CIM_OperatingSystem"));
}

void Cycle(benchmark::State& state, const std::string& root)
{
    Setup s = Make(root);
    for (auto _ : state) {
        ++Seconds;
        CycleQueries(s);
    }
}

void BM_CycleQueries_LargestTree(benchmark::State& state) { Cycle(state, LargestTree); }
void BM_CycleQueries_LiveMachine(benchmark::State& state) { Cycle(state, "/"); }

void BM_CycleQueries_SharedSample_LiveMachine(benchmark::State& state)
{
    Setup s = Make("/");
    ++Seconds;
    for (auto _ : state)
        for (const std::string& id : s.Ids) benchmark::DoNotOptimize(QuerySensor(*s.Hardware, id));
}

void BM_FullSensorListing_LargestTree(benchmark::State& state)
{
    Setup s = Make(LargestTree);
    for (auto _ : state) {
        ++Seconds;
        benchmark::DoNotOptimize(s.Hardware->ExecQuery("SELECT * FROM Sensor"));
    }
}

// The same cycle against node_exporter on the largest tree: the window's
// queries, while the connection's thread scrapes once per second of its own.
void BM_CycleQueries_NodeExporter_LargestTree(benchmark::State& state)
{
    TestNodeExporter exporter(LargestTree);
    TWbemLocator locator(LocalNamespaces("/"));
    Setup s{locator.ConnectServer(exporter.Address(), HardwareNamespace),
            locator.ConnectServer(exporter.Address(), SystemNamespace), {}};
    // The identifiers once the first scrape has arrived.
    for (int i = 0; i < 100 && s.Ids.empty(); ++i) {
        const auto sensors = s.Hardware->ExecQuery("SELECT * FROM Sensor");
        if (!sensors.empty()) s.Ids = CycleIds(Identifiers(sensors));
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (s.Ids.empty()) {
        state.SkipWithError("node_exporter gave no sensors");
        return;
    }
    for (auto _ : state) CycleQueries(s);
}

// One scrape as the connection's thread makes it: the HTTP request to
// node_exporter, which reads the tree, the parse and the mapping. Kept: over
// the connection's one kept HTTP session, asking for the mapped collectors by
// name (as every scrape after the first does). Whole: a connection of its own
// and the whole listing, as a scrape was made before the session was kept.
void BM_Scrape_NodeExporter_LargestTree(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    TestNodeExporter exporter(LargestTree);
    std::string error;
    const std::string url = *NodeExporterUrl(exporter.Address(), error);
    TRemoteConnection connection(url, {});
    connection.ScrapeNow(); // the first asks which collectors the server runs
    THttpRequest request;
    request.Url = kept ? connection.ScrapeUrl() : url;
    const THttpAnswer sample = HttpGet(request);
    if (!sample.Ok) {
        state.SkipWithError(sample.Error.c_str());
        return;
    }
    if (kept) {
        for (auto _ : state) connection.ScrapeNow();
    } else {
        std::map<std::string, double> counters;
        for (auto _ : state) {
            const THttpAnswer answer = HttpGet(request);
            const auto scrape = ParseExposition(answer.Body, error);
            std::map<std::string, double> next;
            if (scrape) benchmark::DoNotOptimize(MapNodeExporterScrape(*scrape, counters, next, 1.0));
            counters.swap(next);
        }
    }
    if (!connection.Latest()->Problem.empty()) state.SkipWithError(connection.Latest()->Problem.c_str());
    state.SetLabel(kept ? "kept connection, collectors by name" : "a connection each, whole listing");
    state.counters["scrape_bytes"] = static_cast<double>(sample.Body.size());
    state.counters["wire_bytes"] = sample.WireBytes;
}

// The parse of one scrape of the largest tree: whole (1), or holding only
// the metrics the mapping reads (0), as the connection parses a scrape.
void BM_ParseScrape_LargestTree(benchmark::State& state)
{
    const bool whole = state.range(0) == 1;
    TestNodeExporter exporter(LargestTree);
    std::string error;
    THttpRequest request;
    request.Url = *NodeExporterUrl(exporter.Address(), error);
    const THttpAnswer answer = HttpGet(request);
    if (!answer.Ok) {
        state.SkipWithError(answer.Error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ParseExposition(answer.Body, error, whole ? nullptr : IsMappedMetric));
    state.SetLabel(whole ? "every sample held" : "the mapped metrics held");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.Body.size()));
    state.counters["scrape_bytes"] = static_cast<double>(answer.Body.size());
}

// --- NVIDIA cards through the tests' stand-in of the management library ---

#ifdef TELLVANE_NVML_STANDIN
// One cycle's reading of two NVIDIA cards: their power state in sysfs, a
// handle by address and eight readings each; the library's own cost is the
// stand-in's (a real driver's calls cost more).
void BM_NvidiaCards_StandIn(benchmark::State& state)
{
    void* standIn = ::dlopen(TELLVANE_NVML_STANDIN, RTLD_NOW | RTLD_LOCAL);
    if (!standIn) {
        state.SkipWithError("the stand-in library is not built (the tests build it: make test)");
        return;
    }
    const auto add = reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(standIn, "standin_nvml_add_card"));
    const auto set = reinterpret_cast<void (*)(const char*, const char*, double)>(::dlsym(standIn, "standin_nvml_set"));
    TempDir dir;
    for (const char* bus : {"0000:01:00.0", "0000:02:00.0"}) {
        add(bus, "NVIDIA GeForce RTX 4070");
        for (const char* key : {"load", "memory_used", "memory_total", "temperature", "slowdown", "shutdown", "clock_core",
                                "clock_memory", "fan", "power_mw"})
            set(bus, key, 50);
        std::filesystem::create_directories(dir.Path() / "sys/bus/pci/drivers/nvidia" / bus);
        std::filesystem::create_directories(dir.Path() / "sys/bus/pci/devices" / bus / "power");
        WriteFileText(dir.Path() / "sys/bus/pci/devices" / bus / "power/runtime_status", "active\n");
    }
    THardwareProvider provider(dir.Path(), [] { return std::chrono::steady_clock::time_point(std::chrono::seconds(++Seconds)); },
                               LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));
    for (auto _ : state) benchmark::DoNotOptimize(provider.Objects("Sensor"));
    ::dlclose(standIn);
}
BENCHMARK(BM_NvidiaCards_StandIn)->Unit(benchmark::kMicrosecond);
#endif

// --- through a Prometheus server ---

// One server scraping node_exporter on the largest tree, up for a while:
// started with the first benchmark that needs it, ended with the program.
struct TWatched {
    TestNodeExporter Exporter{LargestTree};
    TestPrometheus Server{{Exporter.Address()}};
    std::string Base = Server.Address();
    TWatched()
    {
        for (int i = 0; i < 100; ++i) {
            const TMachineInstances listed = ListMachineInstances(Base, {});
            if (!listed.Instances.empty() && listed.Instances[0].Health == "up") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
    }
};
TWatched& Watched()
{
    static TWatched watched;
    return watched;
}

THttpAnswer AskPrometheus(THttpSession& session, const std::string& address, std::size_t maxBytes = 64 * 1024 * 1024)
{
    THttpRequest request;
    request.Url = address;
    request.MaxBytes = maxBytes;
    return session.Get(request);
}

// One cycle's instant query of the instance over a kept session, its parse and its mapping.
void BM_Query_Prometheus_LargestTree(benchmark::State& state)
{
    TWatched& w = Watched();
    THttpSession session;
    const std::string address = w.Base + "/api/v1/query?query=" + UrlEncoded(InstanceQuery(w.Exporter.Address()));
    std::map<std::string, double> counters, next;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const THttpAnswer answer = AskPrometheus(session, address);
        double at = 0;
        std::string error;
        const auto vector = ParsePrometheusVector(answer.Body, at, error);
        if (!vector) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(MapNodeExporterScrape(*vector, counters, next, 1.0));
        counters.swap(next);
        bytes = answer.Body.size();
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}

// The range answer for the last 100 s of the instance.
std::string RangeAnswer(THttpSession& session)
{
    TWatched& w = Watched();
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return AskPrometheus(session, w.Base + "/api/v1/query_range?query=" + UrlEncoded(NodeMetricsSelector(w.Exporter.Address())) +
                                      "&start=" + std::to_string(now - 100) + "&end=" + std::to_string(now) + "&step=1")
        .Body;
}

// The history: the range query, its parse into 100 steps and each step mapped.
void BM_History_Prometheus_LargestTree(benchmark::State& state)
{
    THttpSession session;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string body = RangeAnswer(session);
        std::string error;
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        const auto frames = ParsePrometheusMatrix(body, now - 100, 1, 100, error);
        if (!frames) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::map<std::string, double> counters, next;
        for (const TExposition& frame : *frames) {
            benchmark::DoNotOptimize(MapNodeExporterScrape(frame, counters, next, 1.0));
            counters.swap(next);
        }
        bytes = body.size();
    }
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}

// The parse of the same range answer into the steps, as the gadget reads it.
void BM_ParseRange(benchmark::State& state)
{
    THttpSession session;
    const std::string body = RangeAnswer(session);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ParsePrometheusMatrix(body, 0, 1, 100, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

// --- the fleet ---

// One cycle's answer of the fleet query for `machines` machines, written as
// the server writes it.
std::string FleetAnswer(int machines)
{
    std::string body = R"({"status":"success","data":{"resultType":"vector","result":[)";
    bool first = true;
    const auto series = [&](int m, const char* measure, const std::string& more, double value) {
        char text[512];
        std::snprintf(text, sizeof text,
                      R"(%s{"metric":{"instance":"machine-%04d.example.net:9100","job":"node","tellvane_fleet":"%s"%s},"value":[1765000000.123,"%.17g"]})",
                      first ? "" : ",", m, measure, more.c_str(), value);
        body += text;
        first = false;
    };
    for (int m = 0; m < machines; ++m) {
        series(m, "node", "", 1);
        series(m, "host", R"(,"nodename":"machine-)" + std::to_string(m) + "\"", 1);
        series(m, "time", "", 1765000000.0 - 0.5);
        series(m, "load", "", 12.345678901 + m % 80);
        series(m, "memory_total", "", 34359738368.0);
        series(m, "memory_available", "", 21474836480.0 - m * 1e6);
        series(m, "down", "", 123456.789 * m);
        series(m, "up", "", 2345.678 * m);
        series(m, "disk", "", 3.25 + m % 90);
        series(m, "uptime", "", 864000.5 + m);
        for (const char* chip : {"platform_coretemp_0", "0000:03:00_0"}) {
            const std::string labels = R"(,"chip":")" + std::string(chip) + R"(","sensor":"temp1")";
            series(m, "chip", R"(,"chip":")" + std::string(chip) + R"(","chip_name":"coretemp")", 1);
            series(m, "temp", labels, 40 + m % 50);
            series(m, "temp_max", labels, 80);
            series(m, "temp_crit", labels, 100);
        }
    }
    return body + "]}}";
}

void BM_FleetAnswer(benchmark::State& state)
{
    const int machines = static_cast<int>(state.range(0));
    const std::string body = FleetAnswer(machines);
    std::vector<TPrometheusTarget> targets;
    for (int m = 0; m < machines; ++m) {
        char instance[64];
        std::snprintf(instance, sizeof instance, "machine-%04d.example.net:9100", m);
        targets.push_back({instance, "node", "up", "", 15});
    }
    for (auto _ : state) {
        std::string error;
        auto rows = FleetRows(targets, body, error);
        SortWorstFirst(*rows);
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel("parse, rows and their order");
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}

// Waits until the server's fleet shows every machine with its rates (two
// scrapes of it); empty then, else why not.
std::string UntilEveryMachineShows(const TRemoteAccess& api, int machines)
{
    const auto complete = [machines](const TFleet& fleet) {
        return static_cast<int>(std::count_if(fleet.Rows.begin(), fleet.Rows.end(),
                                              [](const TFleetRow& r) { return r.LoadPercent.has_value(); })) == machines;
    };
    TFleet fleet;
    for (int i = 0; i < 300 && !complete(fleet); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fleet = ReadFleet(api);
    }
    return complete(fleet) ? std::string() : "the fleet never showed every machine: " + fleet.Error;
}

void BM_Fleet_Prometheus(benchmark::State& state)
{
    const int machines = static_cast<int>(state.range(0));
    TManyMachines many(machines);
    TestPrometheus server(std::vector<TestPrometheus::TJob>{{"many", {many.Address()}, {}, true}});
    auto session = std::make_shared<THttpSession>();
    std::size_t answerBytes = 0;
    const TRemoteAccess api{server.Address(), {}, [&answerBytes, session](const THttpRequest& request) {
                                THttpAnswer answer = session->Get(request);
                                if (request.Url.find("/api/v1/query?") != std::string::npos) answerBytes = answer.Body.size();
                                return answer;
                            }};
    if (const std::string missing = UntilEveryMachineShows(api, machines); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ReadFleet(api));
    state.SetLabel("targets, query, alerts; this thread's processor time");
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
}

// The sparklines' past at connection: a range query's matrix of 6 measures
// a machine, 100 seconds each, read into the rows' trends.
void BM_FleetTrendAnswer(benchmark::State& state)
{
    const int machines = static_cast<int>(state.range(0));
    std::string body = R"({"status":"success","data":{"resultType":"matrix","result":[)";
    bool first = true;
    for (int m = 0; m < machines; ++m)
        for (const char* measure : {"load", "temp", "memory", "down", "up", "disk"}) {
            char head[256];
            std::snprintf(head, sizeof head, R"(%s{"metric":{"instance":"machine-%04d.example.net:9100","job":"node","tellvane_fleet":"%s"},"values":[)",
                          first ? "" : ",", m, measure);
            body += head;
            first = false;
            for (int s = 0; s < FleetTrendSeconds; ++s) {
                char point[64];
                std::snprintf(point, sizeof point, R"(%s[%d,"%.6g"])", s ? "," : "", 1765000000 + s, 12.5 + (m * 7 + s) % 80);
                body += point;
            }
            body += "]}";
        }
    body += "]}}";
    for (auto _ : state) {
        TFleetTrends trends;
        std::string error;
        benchmark::DoNotOptimize(FleetTrendsFromRange(body, trends, error));
    }
    state.SetLabel("the range query's parse into the sparklines");
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}

// The same through a real server: the range query of the last 100 seconds
// of every machine (the server's own time is the wall time beside it).
void BM_FleetPast_Prometheus(benchmark::State& state)
{
    const int machines = static_cast<int>(state.range(0));
    TManyMachines many(machines);
    TestPrometheus server(std::vector<TestPrometheus::TJob>{{"many", {many.Address()}, {}, true}});
    auto session = std::make_shared<THttpSession>();
    const TRemoteAccess api{server.Address(), {}, [session](const THttpRequest& request) { return session->Get(request); }};
    if (const std::string missing = UntilEveryMachineShows(api, machines); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3)); // a few seconds of past
    std::size_t bytes = 0;
    for (auto _ : state) {
        const long now = static_cast<long>(std::time(nullptr));
        const THttpAnswer past = api.Ask(api.Url + "/api/v1/query_range?query=" + UrlEncoded(FleetTrendQuery(FleetRateWindow(1))) +
                                             "&start=" + std::to_string(now - FleetTrendSeconds + 1) + "&end=" + std::to_string(now) +
                                             "&step=1",
                                         64 * 1024 * 1024);
        TFleetTrends trends;
        std::string error;
        if (!past.Ok || !FleetTrendsFromRange(past.Body, trends, error)) {
            state.SkipWithError(("no past: " + past.Error + error).c_str());
            return;
        }
        bytes = past.Body.size();
    }
    state.SetLabel("range query and parse; this thread's processor time");
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_CycleQueries_LargestTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CycleQueries_LiveMachine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CycleQueries_SharedSample_LiveMachine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullSensorListing_LargestTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CycleQueries_NodeExporter_LargestTree)->Unit(benchmark::kMicrosecond);
// Process time: the scrape runs on the connection's thread.
BENCHMARK(BM_Scrape_NodeExporter_LargestTree)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseScrape_LargestTree)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Query_Prometheus_LargestTree)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_History_Prometheus_LargestTree)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FleetAnswer)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fleet_Prometheus)->Arg(10)->Arg(100)->Arg(500)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FleetTrendAnswer)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FleetPast_Prometheus)->Arg(10)->Arg(100)->Arg(500)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
