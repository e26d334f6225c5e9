// Another machine through a Prometheus server: its API's answers read, the
// connection against a server of the test's own (what it is, which instance,
// a sample that stands, the past at connection), and a real Prometheus
// server scraping real node_exporters on captured trees.

#include "AsciiText.h"
#include "NodeExporter.h"
#include "PrometheusApi.h"
#include "PrometheusServer.h"
#include "RemoteNamespaces.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cmath>
#include <map>
#include <mutex>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// --- the API's answers ---

TEST(PrometheusApi, AServerIsAPrometheusServerOnlyWhereItsBuildInfoSaysSo)
{
    struct Case {
        const char* Body;
        const char* Version; // "" for none
    };
    const Case cases[] = {
        {R"({"status":"success","data":{"version":"2.42.0+ds","revision":"x"}})", "2.42.0+ds"},
        {"<html><head><title>Node Exporter</title></head></html>", ""}, // a node_exporter answers every path
        {R"({"status":"error","errorType":"bad_data","error":"no"})", ""},
        {R"({"status":"success","data":{"version":42}})", ""},
        {R"({"status":"success","data":[]})", ""},
        {R"({"status":"success"})", ""},
        {"", ""},
        {R"({"status":"success","data":{"version":"2.42)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePrometheusBuildInfo(c.Body).value_or(""), c.Version) << c.Body;
}

TEST(PrometheusApi, AScrapeErrorGivesItsReasonFirst)
{
    struct TCase {
        const char* error;
        const char* shown;
    };
    for (const TCase& c : {
             TCase{"Get \"http://127.0.0.1:21102/metrics\": dial tcp 127.0.0.1:21102: connect: connection refused",
                   "connection refused (Get \"http://127.0.0.1:21102/metrics\": dial tcp 127.0.0.1:21102: connect)"},
             TCase{"Get \"http://nas:9100/metrics\": context deadline exceeded",
                   "context deadline exceeded (Get \"http://nas:9100/metrics\")"},
             TCase{"server returned HTTP status 500 Internal Server Error", "server returned HTTP status 500 Internal Server Error"},
             TCase{"trailing: ", "trailing: "},
             TCase{"", ""},
         })
        EXPECT_EQ(ScrapeErrorReasonFirst(c.error), c.shown) << c.error;
}

TEST(PrometheusApi, DurationsAsTheServerWritesThem)
{
    const std::pair<const char*, double> good[] = {{"1s", 1}, {"15s", 15}, {"1m30s", 90}, {"500ms", 0.5}, {"2h", 7200}, {"1d", 86400}};
    for (const auto& [text, seconds] : good) EXPECT_EQ(ParsePrometheusDuration(text), seconds) << text;
    for (const char* bad : {"", "s", "15", "1x", "-1s", "1.5s"}) EXPECT_FALSE(ParsePrometheusDuration(bad)) << bad;
}

TEST(PrometheusApi, TargetsWithTheirHealthLastErrorAndInterval)
{
    const std::string body = R"({"status":"success","data":{"activeTargets":[
        {"labels":{"instance":"nas.lan:9100","job":"node"},"health":"up","lastError":"","scrapeInterval":"15s"},
        {"labels":{"instance":"pi:9100","job":"node"},"health":"down","lastError":"dial tcp: connection refused","scrapeInterval":"1m"},
        {"labels":{"job":"odd"},"health":"up"},
        {"labels":{"instance":"old:9100","job":"node"},"health":"unknown"}],"droppedTargets":[]}})";
    std::string error;
    const auto targets = ParsePrometheusTargets(body, error);
    ASSERT_TRUE(targets) << error;
    const std::vector<TPrometheusTarget> expected = {{"nas.lan:9100", "node", "up", "", 15},
                                                     {"pi:9100", "node", "down", "dial tcp: connection refused", 60},
                                                     {"old:9100", "node", "unknown", "", 0}};
    EXPECT_EQ(*targets, expected) << "a target without an instance is no machine";
    for (const char* bad : {R"({"status":"success","data":{}})", R"({"status":"error","error":"the server is shutting down"})", "[1,2"}) {
        EXPECT_FALSE(ParsePrometheusTargets(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    ParsePrometheusTargets(R"({"status":"error","error":"the server is shutting down"})", error);
    EXPECT_EQ(error, "the server answers: the server is shutting down");
    EXPECT_EQ(ParsePrometheusError(R"({"status":"error","errorType":"bad_data","error":"parse error"})"), "parse error");
    EXPECT_FALSE(ParsePrometheusError(R"({"status":"success","data":{}})"));
    EXPECT_FALSE(ParsePrometheusError("404 page not found"));
}

TEST(PrometheusApi, AVectorIsTheMachinesSamplesWithoutTheServersLabels)
{
    const std::string body = R"({"status":"success","data":{"resultType":"vector","result":[
        {"metric":{"__name__":"node_hwmon_temp_celsius","chip":"pci0000:00_0000:00:18_3","instance":"nas:9100","job":"node","sensor":"temp1"},"value":[1700000000.5,"45.25"]},
        {"metric":{"__name__":"node_hwmon_sensor_label","chip":"x","label":"edge\n\u0000\u0000","sensor":"temp1"},"value":[1700000000.5,"1"]},
        {"metric":{"__name__":"node_cpu_frequency_hertz"},"value":[1700000000.5,"NaN"]},
        {"metric":{"__name__":"big"},"value":[1700000000.5,"+Inf"]}]}})";
    double at = 0;
    std::string error;
    const auto vector = ParsePrometheusVector(body, at, error);
    ASSERT_TRUE(vector) << error;
    EXPECT_EQ(at, 1700000000.5);
    ASSERT_EQ(vector->Samples.size(), 4u);
    const TMetricSample& temp = vector->Samples[0];
    EXPECT_EQ(temp.Name, "node_hwmon_temp_celsius");
    EXPECT_EQ(temp.Value, 45.25);
    const std::vector<std::pair<std::string, std::string>> labels = {{"chip", "pci0000:00_0000:00:18_3"}, {"sensor", "temp1"}};
    EXPECT_EQ(temp.Labels, labels) << "instance and job are the server's";
    EXPECT_EQ(vector->Samples[1].Label("label"), std::string("edge\n\0\0", 7)) << "any bytes, as node_exporter passes them";
    EXPECT_TRUE(std::isnan(vector->Samples[2].Value));
    EXPECT_TRUE(std::isinf(vector->Samples[3].Value));
    const auto kept = ParsePrometheusVector(body, at, error, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Samples[0].Label("instance"), "nas:9100");

    for (const char* bad : {R"({"status":"success","data":{"resultType":"matrix","result":[]}})",
                            R"({"status":"success","data":{"resultType":"vector","result":[{"metric":{},"value":[1,2]}]}})",
                            R"({"status":"success","data":{"resultType":"vector","result":[{"metric":{"a":1},"value":[1,"2"]}]}})",
                            R"({"status":"success","data":{"resultType":"vector","result":[{"metric":{},"value":[1,"two"]}]}})",
                            R"({"status":"success","data":{"resultType":"vector","result":[{"value":[1,"2"]}]}})"})
        EXPECT_FALSE(ParsePrometheusVector(bad, at, error)) << bad;
}

TEST(PrometheusApi, AMatrixGivesEachStepTheValuesOfThatSecond)
{
    // Two series, one with a gap (no sample in force at 102); a point off the range is left out.
    const std::string body = R"({"status":"success","data":{"resultType":"matrix","result":[
        {"metric":{"__name__":"node_time_seconds","instance":"a","job":"node"},"values":[[100,"99.9"],[101,"100.9"],[102,"100.9"],[103,"102.9"],[200,"1"]]},
        {"metric":{"__name__":"up","instance":"a","job":"node"},"values":[[100,"1"],[101,"1"],[103,"1"]]}]}})";
    std::string error;
    const auto frames = ParsePrometheusMatrix(body, 100, 1, 4, error);
    ASSERT_TRUE(frames) << error;
    ASSERT_EQ(frames->size(), 4u);
    const std::size_t counts[] = {2, 2, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ((*frames)[i].Samples.size(), counts[i]) << i;
    EXPECT_EQ((*frames)[3].Samples[0].Value, 102.9);
    EXPECT_FALSE(ParsePrometheusMatrix(R"({"status":"success","data":{"resultType":"vector","result":[]}})", 100, 1, 4, error));
}

TEST(PrometheusApi, QueriesQuoteTheInstanceAndNameTheMappedMetrics)
{
    EXPECT_EQ(PromqlString("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
    const std::string selector = NodeMetricsSelector("nas\"x:9100");
    EXPECT_NE(selector.find("instance=\"nas\\\"x:9100\""), std::string::npos) << selector;
    EXPECT_NE(selector.find("{__name__=~\"node_cpu_seconds_total|"), std::string::npos) << selector;
    EXPECT_EQ(UrlEncoded("a b/{x=\"1\"}~"), "a%20b%2F%7Bx%3D%221%22%7D~");
}

// --- the connection, against a server of the test's own ---

std::string UrlDecoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::string Parameter(const std::string& url, const std::string& name)
{
    const std::size_t at = url.find((url.find('?' + name + '=') != std::string::npos ? '?' : '&') + name + '=');
    if (at == std::string::npos) return {};
    const std::size_t start = at + name.size() + 2;
    return UrlDecoded(url.substr(start, url.find('&', start) - start));
}

// A Prometheus server that watches the machines "alpha:9100" (up) and
// "beta:9100". It scrapes alpha every `Interval` seconds from `FirstSample`
// on (the answers give the scrape's time as the server's timestamp, not
// alpha's node_time_seconds, which a node_exporter may not run); its adapter
// has received 1000 bytes a second since time 0.
class FakePrometheus {
public:
    double Now = 1000.5;
    double Interval = 5;
    double FirstSample = 950;
    double LastSample = 1e18; // the server scrapes alpha no more after this
    bool BetaUp = false;
    std::vector<std::string> Asked;

    // An answer of the test's own for a path, before the server's; nothing
    // for the server's.
    std::function<std::optional<THttpAnswer>(const std::string& path)> Override;

    // The size limit each path was last asked with.
    std::map<std::string, std::size_t> Limits;

    // Answers as the HTTP client does: an answer larger than the request's
    // limit is refused, unread.
    TRemoteConnection::TGet Function()
    {
        return [this](const THttpRequest& request) {
            THttpAnswer answer = Answer(request.Url);
            std::lock_guard lock(FMutex);
            Limits[Asked.back()] = request.MaxBytes;
            if (request.MaxBytes > 0 && answer.Body.size() > request.MaxBytes) return THttpAnswer{false, 200, {}, "the answer is too large", 0, 0};
            return answer;
        };
    }

private:
    // The newest scrape of alpha at or before `t`; nothing before the first.
    std::optional<double> ScrapeAt(double t) const
    {
        const double last = std::min(std::floor(t / Interval) * Interval, std::floor(LastSample / Interval) * Interval);
        if (last < FirstSample || t - last > 300) return std::nullopt;
        return last;
    }
    static std::string Series(const std::string& name, const std::string& labels, const std::string& values)
    {
        return R"({"metric":{"__name__":")" + name + R"(","instance":"alpha:9100","job":"node")" + labels + "}," + values + "}";
    }
    static std::string Point(double t, double v) { return "[" + std::to_string(t) + ",\"" + std::to_string(v) + "\"]"; }

    THttpAnswer Json(const std::string& body) { return {true, 200, body, {}, 0, 0}; }

    THttpAnswer Answer(const std::string& url)
    {
        std::lock_guard lock(FMutex);
        const std::string path = url.substr(url.find('/', 8), url.find('?') == std::string::npos ? std::string::npos
                                                                                                  : url.find('?') - url.find('/', 8));
        Asked.push_back(path);
        if (Override)
            if (auto answer = Override(path)) return *answer;
        if (path == "/metrics") return {true, 200, "prometheus_build_info{version=\"2.42.0\"} 1\n", {}, 0, 0};
        if (path == "/api/v1/status/buildinfo") return Json(R"({"status":"success","data":{"version":"2.42.0"}})");
        if (path == "/api/v1/targets") {
            const std::string interval = "\"" + std::to_string(static_cast<int>(Interval)) + "s\"";
            return Json(R"({"status":"success","data":{"activeTargets":[
                {"labels":{"instance":"alpha:9100","job":"node"},"health":"up","lastError":"","scrapeInterval":)" + interval + R"(},
                {"labels":{"instance":"beta:9100","job":"node"},"health":")" + std::string(BetaUp ? "up" : "down") +
                        R"(","lastError":)" + (BetaUp ? "\"\"" : "\"dial tcp 10.0.0.7:9100: connect: no route to host\"") +
                        R"(,"scrapeInterval":)" + interval + "}]}}");
        }
        const std::string query = Parameter(url, "query");
        if (path == "/api/v1/query" && query.starts_with("group by")) {
            return Json(R"({"status":"success","data":{"resultType":"vector","result":[
                {"metric":{"instance":"alpha:9100","job":"node"},"value":[1,"1"]},
                {"metric":{"instance":"beta:9100","job":"node"},"value":[1,"1"]}]}})");
        }
        if (path == "/api/v1/query") {
            std::string result;
            const bool beta = query.find("instance=\"beta:9100\"") != std::string::npos;
            if (beta && !BetaUp) {
                result = R"({"metric":{"__name__":"up","instance":"beta:9100","job":"node"},"value":[)" + std::to_string(Now) + R"(,"0"]})";
            } else if (const auto s = ScrapeAt(Now); s && query.find("instance=\"nowhere:9100\"") == std::string::npos) {
                const std::string value = "\"value\":[" + std::to_string(Now) + ",";
                const auto v = [&](double x) { return value + "\"" + std::to_string(x) + "\"]"; };
                result = Series("node_network_receive_bytes_total", R"(,"device":"eth0")", v(1000 * *s)) + "," +
                         Series("node_network_transmit_bytes_total", R"(,"device":"eth0")", v(0)) + "," +
                         Series("up", "", v(1)) + "," +
                         R"({"metric":{"tellvane":"sample_time"},)" + v(*s) + "}";
            }
            return Json(R"({"status":"success","data":{"resultType":"vector","result":[)" + result + "]}}");
        }
        if (path == "/api/v1/query_range") {
            const double start = std::stod(Parameter(url, "start")), end = std::stod(Parameter(url, "end"));
            std::string times, received, sent;
            for (double t = start; t <= end + 1e-6; t += 1)
                if (const auto s = ScrapeAt(t)) {
                    times += (times.empty() ? "" : ",") + Point(t, *s);
                    received += (received.empty() ? "" : ",") + Point(t, 1000 * *s);
                    sent += (sent.empty() ? "" : ",") + Point(t, 0);
                }
            return Json(R"({"status":"success","data":{"resultType":"matrix","result":[)" +
                        Series("node_network_receive_bytes_total", R"(,"device":"eth0")", "\"values\":[" + received + "]") + "," +
                        Series("node_network_transmit_bytes_total", R"(,"device":"eth0")", "\"values\":[" + sent + "]") + "," +
                        R"({"metric":{"tellvane":"sample_time"},"values":[)" + times + "]}]}}");
        }
        return {false, 404, "404 page not found\n", "the server answers 404", 0, 0};
    }

    std::mutex FMutex;
};

double Received(const TRemoteConnection::TState& state)
{
    for (const TWbemObject& o : *state.Sensors)
        if (o.Text("Identifier") == "/nic/eth0/throughput/8") return o.Number("Value");
    return -1;
}

TEST(PrometheusConnection, TheServerIsToldByItsAnswerNotByItsPortAndShowsItsFirstInstance)
{
    FakePrometheus server;
    // On node_exporter's port, all the same a Prometheus server.
    TRemoteConnection connection("http://watch:9100/metrics", {}, server.Function());
    connection.ScrapeNow();
    const auto state = connection.Latest();
    ASSERT_EQ(state->Problem, "");
    EXPECT_EQ(state->Instance, "alpha:9100");
    EXPECT_EQ(state->System->front().Text("CSName"), "alpha:9100") << "the computer line names the instance";
    EXPECT_EQ(state->System->front().Text("Status"), "OK");
    EXPECT_DOUBLE_EQ(Received(*state), 1000) << "the first answer has its rates: the past gave the counters before it";
    EXPECT_EQ(server.Asked[0], "/metrics");
    EXPECT_EQ(server.Asked[1], "/api/v1/status/buildinfo");
}

TEST(PrometheusConnection, ThePastFillsEveryColumnWithTheSampleInForceThatSecond)
{
    FakePrometheus server; // a scrape every 5 s from 950 on; now 1000.5
    TRemoteConnection connection("http://watch:9090/metrics", {}, server.Function());
    connection.ScrapeNow();
    const auto past = connection.TakeHistory();
    ASSERT_EQ(past.size(), static_cast<std::size_t>(TRemoteConnection::HistorySeconds - 1));
    // Column i stands for the second 1000.5 - 99 + i: before 950 the server had nothing.
    int empty = 0;
    for (std::size_t i = 0; i < past.size(); ++i) {
        const double second = 1000.5 - 99 + static_cast<double>(i);
        if (second < 950) {
            EXPECT_TRUE(past[i]->Sensors->empty()) << second;
            ++empty;
            continue;
        }
        ASSERT_FALSE(past[i]->Sensors->empty()) << second;
        // The first sample has no rate yet; every later column, the rate between the two samples around it.
        EXPECT_DOUBLE_EQ(Received(*past[i]), second < 955 ? 0 : 1000) << second;
    }
    EXPECT_EQ(empty, 49);
    // A sample stands for the seconds until the next: the same state, five columns long.
    EXPECT_EQ(past[60], past[61]);
    EXPECT_TRUE(connection.TakeHistory().empty()) << "given once";
}

// A past whose answer is far larger than that many seconds of the machine's
// series can be (a server gone wrong, a proxy's page): refused unread, the
// diagrams start empty and the live values come all the same.
TEST(PrometheusConnection, AnOversizedPastIsRefusedUnreadAndTheLiveValuesStillCome)
{
    FakePrometheus server;
    std::string huge = R"({"status":"success","data":{"resultType":"matrix","result":[)";
    for (int i = 0; huge.size() < 8 * 1024 * 1024; ++i)
        huge += std::string(i ? "," : "") + R"({"metric":{"__name__":"node_hwmon_temp_celsius","chip":"c","sensor":"temp)" +
                std::to_string(i) + R"("},"values":[[999,"40"],[1000,"40"]]})";
    huge += "]}}";
    server.Override = [&](const std::string& path) -> std::optional<THttpAnswer> {
        if (path == "/api/v1/query_range") return THttpAnswer{true, 200, huge, {}, 0, 0};
        return std::nullopt;
    };
    TRemoteConnection connection("http://watch:9090/metrics", {}, server.Function());
    connection.ScrapeNow();
    const auto state = connection.Latest();
    EXPECT_EQ(state->Problem, "");
    EXPECT_FALSE(state->Sensors->empty());
    EXPECT_TRUE(connection.TakeHistory().empty());
    ASSERT_TRUE(server.Limits.count("/api/v1/query_range"));
    EXPECT_LT(server.Limits["/api/v1/query_range"], 1024u * 1024) << "a few series' past is small";
    EXPECT_GT(server.Limits["/api/v1/query_range"], 4u * 1024) << "and yet it fits";
}

TEST(PrometheusConnection, ASampleStandsUntilTheServerScrapesAgainAndAnOldOneSaysItsAge)
{
    FakePrometheus server;
    TRemoteConnection connection("http://watch:9090/metrics", {}, server.Function());
    connection.ScrapeNow();
    const auto first = connection.Latest();
    const long scrapes = first->Scrapes;
    server.Now = 1003.5; // no scrape since 1000
    connection.ScrapeNow();
    const auto same = connection.Latest();
    EXPECT_EQ(same->Sensors, first->Sensors) << "the sample the server holds";
    EXPECT_EQ(same->Scrapes, scrapes);
    // The server stopped scraping alpha at 1000: more than two intervals on, the system lines say how old.
    server.LastSample = 1000;
    server.Now = 1012.5;
    connection.ScrapeNow();
    const auto old = connection.Latest();
    EXPECT_EQ(old->Problem, "");
    EXPECT_EQ(old->System->front().Text("Status"), "newest sample 12 s old");
}

// What a server is counts only once it says so: a Prometheus server by its
// build information, a node_exporter by a listing of node_ metrics. Any other
// answer (a server still loading its data answers its API with 503, a proxy
// guards /api alone, no answer in time) decides nothing and is asked again:
// the window never takes a starting Prometheus server for a node_exporter,
// and the Machine page keeps the machine chosen.
TEST(PrometheusConnection, TheKindOfServerIsDecidedOnlyByAnAnswerThatSaysIt)
{
    const THttpAnswer nodeListing{true, 200, "node_time_seconds 1000\nnode_network_receive_bytes_total{device=\"eth0\"} 5\n", {}, 0, 0};
    const THttpAnswer starting{false, 503, "Service Unavailable", "the server answered 503", 0, 0};
    const THttpAnswer refused{false, 401, "", "the server answered 401", 0, 0};
    const THttpAnswer missing{false, 404, "", "the server answered 404", 0, 0};
    const THttpAnswer silent{false, 0, "", "no answer in time", 0, 0};
    enum class TKind { Prometheus, NodeExporter, Undecided };
    struct TCase {
        const char* what;
        std::optional<THttpAnswer> buildInfo; // nothing: the server's own
        std::optional<THttpAnswer> metrics;
        TKind kind;
    };
    for (const TCase& c : {TCase{"200 with build information", {}, {}, TKind::Prometheus},
                           TCase{"503 while it starts", starting, {}, TKind::Undecided},
                           TCase{"401 from a proxy on /api", refused, {}, TKind::Undecided},
                           TCase{"404 and its own metrics", missing, {}, TKind::Undecided},
                           TCase{"no answer in time", silent, {}, TKind::Undecided},
                           TCase{"a node_exporter", missing, nodeListing, TKind::NodeExporter}}) {
        SCOPED_TRACE(c.what);
        FakePrometheus server;
        bool settled = false; // from the second question on, the server answers as it is
        server.Override = [&](const std::string& path) -> std::optional<THttpAnswer> {
            if (path == "/api/v1/status/buildinfo" && c.buildInfo && !settled) return c.buildInfo;
            if (path == "/metrics" && c.metrics) return c.metrics;
            return std::nullopt;
        };
        // The Machine page.
        const TMachineInstances listed = ListMachineInstances("http://watch:9090", {}, server.Function());
        EXPECT_EQ(listed.Prometheus, c.kind == TKind::Prometheus);
        EXPECT_EQ(listed.Error.empty(), c.kind != TKind::Undecided) << listed.Error;
        if (c.kind == TKind::Prometheus) {
            EXPECT_EQ(listed.Instances.size(), 2u);
        }

        // The window's connection: undecided, it shows nothing and says why;
        // once the server answers as what it is, it shows that.
        TRemoteConnection connection("http://watch:9090/metrics", {}, server.Function(), std::chrono::steady_clock::now,
                                           "alpha:9100");
        connection.ScrapeNow();
        auto state = connection.Latest();
        if (c.kind == TKind::Undecided) {
            EXPECT_FALSE(state->Problem.empty()) << "an undecided server shown as fine";
            EXPECT_TRUE(state->Sensors->empty());
            settled = true;
            connection.ScrapeNow();
            state = connection.Latest();
            EXPECT_EQ(state->Problem, "") << "asked again, the server is a Prometheus server";
            EXPECT_DOUBLE_EQ(Received(*state), 1000);
        } else if (c.kind == TKind::Prometheus) {
            EXPECT_DOUBLE_EQ(Received(*state), 1000);
        } else {
            EXPECT_EQ(state->Problem, "");
            EXPECT_EQ(std::count(server.Asked.begin(), server.Asked.end(), "/api/v1/query"), 0) << "a node_exporter asked as Prometheus";
        }
    }
}

TEST(PrometheusConnection, AnInstanceThatIsDownSaysSoAndComesBackByItself)
{
    FakePrometheus server;
    TRemoteConnection connection("http://watch:9090/metrics", {}, server.Function(), std::chrono::steady_clock::now,
                                       "beta:9100");
    connection.ScrapeNow();
    auto state = connection.Latest();
    // The reason first: a line cut at its end keeps it.
    EXPECT_EQ(state->Problem, "down: no route to host (dial tcp 10.0.0.7:9100: connect)");
    EXPECT_EQ(state->Unavailable, "The instance beta:9100 is down: no route to host (dial tcp 10.0.0.7:9100: connect)");
    EXPECT_EQ(state->System->front().Text("CSName"), "beta:9100");
    // The machine is back: the next query shows it (the fake gives it alpha's samples).
    server.BetaUp = true;
    connection.ScrapeNow();
    state = connection.Latest();
    EXPECT_EQ(state->Problem, "");
    EXPECT_DOUBLE_EQ(Received(*state), 1000);
    // One the server does not watch at all.
    TRemoteConnection nowhere("http://watch:9090/metrics", {}, server.Function(), std::chrono::steady_clock::now,
                                    "nowhere:9100");
    nowhere.ScrapeNow();
    EXPECT_EQ(nowhere.Latest()->Unavailable, "The instance nowhere:9100 is not watched by the Prometheus server at watch:9090");
}

// --- a real Prometheus server and real node_exporters ---

// Waits until a server of two targets lists both up, then a few of its
// scrapes more (its past then holds some seconds).
void UntilBothScrapedAFewTimes(const TestPrometheus& server)
{
    for (int i = 0; i < 300; ++i) {
        const TMachineInstances listed = ListMachineInstances(server.Address(), {});
        if (listed.Instances.size() == 2 && listed.Instances[0].Health == "up" && listed.Instances[1].Health == "up") break;
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(3s);
}

class RealPrometheus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Alpha = new TestNodeExporter(fs::path(TELLVANE_FIXTURES) / "amdgpu-rx580-polaris");
        Beta = new TestNodeExporter(fs::path(TELLVANE_FIXTURES) / "dell-r720-xeon-coretemp-6core");
        Server = new TestPrometheus({Alpha->Address(), Beta->Address()});
        UntilBothScrapedAFewTimes(*Server);
        Started = std::chrono::steady_clock::now();
    }
    static void TearDownTestSuite()
    {
        delete Server;
        delete Beta;
        delete Alpha;
    }
    static inline TestNodeExporter* Alpha = nullptr;
    static inline TestNodeExporter* Beta = nullptr;
    static inline TestPrometheus* Server = nullptr;
    static inline std::chrono::steady_clock::time_point Started;
};

// Every item of a listing as one line: identifier, name, type, parent and
// value (but an adapter's rate).
std::vector<std::string> Lines(const TWbemObjects& objects, bool sensors)
{
    std::vector<std::string> lines;
    for (const TWbemObject& o : objects) {
        std::string line = o.Text("Identifier") + " | " + o.Text("Name") + " | " + o.Text(sensors ? "SensorType" : "HardwareType") +
                           " | " + o.Text("Parent");
        // The adapters' rates are this machine's live traffic (node_exporter
        // reads /proc/net/dev of the machine it runs on): through the server
        // they run over its scrapes, directly from the first scrape none yet.
        const bool live = sensors && o.Text("Identifier").starts_with("/nic/") && o.Text("SensorType") == "Throughput";
        if (sensors && !live) line += " | " + std::to_string(std::round(o.Number("Value") * 1000) / 1000);
        lines.push_back(line);
    }
    return lines;
}

// Reads again every 200 ms (20 s at most) until the connection says the
// server is away: what it says (empty: it never did).
std::string UntilAway(TRemoteConnection& through)
{
    std::string said;
    for (int i = 0; i < 100 && said.empty(); ++i) {
        std::this_thread::sleep_for(200ms);
        through.ScrapeNow();
        said = through.Latest()->Problem;
    }
    return said;
}

// The same until the server answers again: whether it did.
bool UntilBack(TRemoteConnection& through)
{
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(200ms);
        through.ScrapeNow();
        if (through.Latest()->Problem.empty()) return true;
    }
    return false;
}

TEST_F(RealPrometheus, ListsItsInstancesAndEachEqualsTheDirectListingOfItsNodeExporter)
{
    const TMachineInstances listed = ListMachineInstances(Server->Address(), {});
    ASSERT_TRUE(listed.Prometheus) << listed.Error;
    std::vector<std::string> names;
    utsname self{};
    ASSERT_EQ(::uname(&self), 0);
    for (const TPrometheusTarget& t : listed.Instances) {
        names.push_back(t.Instance);
        EXPECT_EQ(t.Job, "node");
        EXPECT_EQ(t.Health, "up");
        EXPECT_EQ(t.ScrapeIntervalSeconds, 1);
        EXPECT_EQ(t.HostName, self.nodename) << "node_exporter's uname collector names the machine it runs on";
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {Alpha->Address(), Beta->Address()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(ListMachineInstances(Alpha->Address(), {}).Prometheus) << "a node_exporter is none";

    for (const TestNodeExporter* exporter : {Alpha, Beta}) {
        std::string error;
        TRemoteConnection direct(*NodeExporterUrl(exporter->Address(), error), {});
        TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                        exporter->Address());
        direct.ScrapeNow();
        through.ScrapeNow();
        const auto here = direct.Latest(), there = through.Latest();
        ASSERT_EQ(there->Problem, "") << exporter->Address();
        EXPECT_EQ(Lines(*there->Hardware, false), Lines(*here->Hardware, false)) << exporter->Address();
        EXPECT_EQ(Lines(*there->Sensors, true), Lines(*here->Sensors, true)) << exporter->Address();
        EXPECT_EQ(there->System->front().Text("CSName"), exporter->Address());
        EXPECT_EQ(there->System->front().Text("Caption"), here->System->front().Text("Caption"));
    }
}

TEST_F(RealPrometheus, ThePastHoldsTheSecondsTheServerHasWatched)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                    Alpha->Address());
    through.ScrapeNow();
    const auto past = through.TakeHistory();
    ASSERT_EQ(past.size(), static_cast<std::size_t>(TRemoteConnection::HistorySeconds - 1));
    const auto filled = std::count_if(past.begin(), past.end(), [](const auto& s) { return !s->Sensors->empty(); });
    EXPECT_GE(filled, 3) << "the seconds since the server began";
    EXPECT_FALSE(past.back()->Sensors->empty()) << "up to the second before the live one";
    // Given once; asked again (a sensor newly chosen), the next read gives it again.
    through.ScrapeNow();
    EXPECT_TRUE(through.TakeHistory().empty());
    through.AskPast();
    through.ScrapeNow();
    const auto again = through.TakeHistory();
    ASSERT_EQ(again.size(), static_cast<std::size_t>(TRemoteConnection::HistorySeconds - 1));
    EXPECT_FALSE(again.back()->Sensors->empty());
}

// Last: it stops a node_exporter of the suite's.
TEST_F(RealPrometheus, AnInstanceWhoseNodeExporterStopsIsDownAndComesBack)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                    Beta->Address());
    through.ScrapeNow();
    ASSERT_EQ(through.Latest()->Problem, "");
    Beta->Stop();
    std::string said;
    for (int i = 0; i < 100 && said.empty(); ++i) {
        std::this_thread::sleep_for(200ms);
        through.ScrapeNow();
        said = through.Latest()->Unavailable;
    }
    EXPECT_TRUE(said.starts_with("The instance " + Beta->Address() + " is down: ")) << said;
    EXPECT_NE(said.find("connection refused"), std::string::npos) << said;
    Beta->Start();
    const bool back = UntilBack(through);
    EXPECT_TRUE(back) << through.Latest()->Problem;
}

// A server that stops and starts again while the gadget watches through it:
// the machine cannot be reached, then comes back by itself with the seconds
// the server holds given again for the diagrams.
TEST_F(RealPrometheus, AServerThatStopsAndStartsAgainComesBackWithItsPast)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                    Alpha->Address());
    through.ScrapeNow();
    ASSERT_EQ(through.Latest()->Problem, "");
    EXPECT_FALSE(through.TakeHistory().empty());
    Server->Stop();
    const std::string said = UntilAway(through);
    EXPECT_NE(said, "") << "the server is gone";
    EXPECT_EQ(through.Latest()->System->front().Text("Description"), "cannot be reached");
    Server->Start();
    const bool back = UntilBack(through);
    ASSERT_TRUE(back) << through.Latest()->Problem;
    const auto past = through.TakeHistory();
    ASSERT_EQ(past.size(), static_cast<std::size_t>(TRemoteConnection::HistorySeconds - 1)) << "the past is asked again";
    EXPECT_GE(std::count_if(past.begin(), past.end(), [](const auto& s) { return !s->Sensors->empty(); }), 3)
        << "the seconds before the server stopped";
}

// A server held still a while (SIGSTOP: it neither answers nor scrapes, and
// marks nothing) comes back with its past, in which the seconds it was away
// are a gap, not its last sample before them drawn on: it answers each step
// of the past with the last sample of the five minutes before that step.
TEST_F(RealPrometheus, TheSecondsAServerWasHeldStillAreAGapInItsPast)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                              Alpha->Address());
    through.ScrapeNow();
    ASSERT_EQ(through.Latest()->Problem, "");
    std::this_thread::sleep_for(3s); // a few samples before it
    Server->Hold(true);
    const std::string said = UntilAway(through);
    Server->Hold(false);
    EXPECT_NE(said, "") << "the server is away";
    const bool back = UntilBack(through);
    ASSERT_TRUE(back) << through.Latest()->Problem;
    std::string seconds;
    for (const auto& second : through.TakeHistory()) seconds += second->Sensors->empty() ? '_' : '#';
    const std::size_t first = seconds.find('#');
    ASSERT_NE(first, std::string::npos) << "the seconds before it";
    std::size_t gap = 0, longest = 0;
    for (std::size_t i = first; i < seconds.size(); ++i) {
        gap = seconds[i] == '_' ? gap + 1 : 0;
        longest = std::max(longest, gap);
    }
    EXPECT_GE(longest, 3u) << "the seconds it was away (over five) are a gap: " << seconds;
}

// Two jobs that both relabel their target's instance to the host's name
// "shared": the full node_exporter of one machine under "node", and under
// "hw" another's that runs only the collectors the gadget reads (no uname,
// no time: a node_exporter without the defaults).
class RelabelledPrometheus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Full = new TestNodeExporter(fs::path(TELLVANE_FIXTURES) / "amdgpu-rx580-polaris");
        Minimal = new TestNodeExporter(fs::path(TELLVANE_FIXTURES) / "dell-r720-xeon-coretemp-6core",
                                       {"--collector.disable-defaults", "--collector.hwmon", "--collector.cpu", "--collector.meminfo"});
        Server = new TestPrometheus(std::vector<TestPrometheus::TJob>{{"node", {Full->Address()}, "shared"},
                                                                      {"hw", {Minimal->Address()}, "shared"}});
        UntilBothScrapedAFewTimes(*Server);
    }
    static void TearDownTestSuite()
    {
        delete Server;
        delete Minimal;
        delete Full;
    }
    static inline TestNodeExporter* Full = nullptr;
    static inline TestNodeExporter* Minimal = nullptr;
    static inline TestPrometheus* Server = nullptr;
};

TEST_F(RelabelledPrometheus, EachJobOfASharedInstanceIsAMachineOfItsOwn)
{
    const TMachineInstances listed = ListMachineInstances(Server->Address(), {});
    ASSERT_TRUE(listed.Prometheus) << listed.Error;
    std::vector<std::string> machines;
    for (const TPrometheusTarget& t : listed.Instances) {
        machines.push_back(t.Instance + " " + t.Job + " " + t.Health);
        EXPECT_EQ(t.HostName.empty(), t.Job == "hw") << t.Job << ": a node_exporter without uname tells no name";
    }
    std::sort(machines.begin(), machines.end());
    EXPECT_EQ(machines, (std::vector<std::string>{"shared hw up", "shared node up"}))
        << "a node_exporter without uname and time is listed all the same";

    std::string error;
    const std::string url = *NodeExporterUrl(Server->Address(), error);
    for (const auto& [job, exporter] : {std::pair{"node", Full}, std::pair{"hw", Minimal}}) {
        TRemoteConnection direct(*NodeExporterUrl(exporter->Address(), error), {});
        TRemoteConnection through(url, {}, {}, std::chrono::steady_clock::now, TWatchedMachine("shared", job));
        direct.ScrapeNow();
        through.ScrapeNow();
        const auto here = direct.Latest(), there = through.Latest();
        ASSERT_EQ(there->Problem, "") << job;
        EXPECT_EQ(there->Job, job);
        EXPECT_FALSE(there->Sensors->empty()) << job;
        EXPECT_EQ(Lines(*there->Hardware, false), Lines(*here->Hardware, false)) << job << ": no series of the other job";
        EXPECT_EQ(Lines(*there->Sensors, true), Lines(*here->Sensors, true)) << job;
        EXPECT_EQ(there->System->front().Text("Status"), "OK") << job << ": the sample's age is known without node_time_seconds";
    }
}

TEST_F(RelabelledPrometheus, AnInstanceWithoutItsJobIsNotGuessedWhereSeveralJobsWatchIt)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                    TWatchedMachine("shared"));
    through.ScrapeNow();
    const auto state = through.Latest();
    EXPECT_TRUE(state->Sensors->empty());
    // The jobs in the server's order.
    EXPECT_TRUE(state->Unavailable == "The instance shared is watched under several jobs (node, hw): choose one in the settings" ||
                state->Unavailable == "The instance shared is watched under several jobs (hw, node): choose one in the settings")
        << state->Unavailable;
}

TEST_F(RelabelledPrometheus, ThePastOfANodeExporterWithoutItsClockIsFilledAndHasRates)
{
    std::string error;
    TRemoteConnection through(*NodeExporterUrl(Server->Address(), error), {}, {}, std::chrono::steady_clock::now,
                                    TWatchedMachine("shared", "hw"));
    through.ScrapeNow();
    ASSERT_EQ(through.Latest()->Problem, "");
    const auto past = through.TakeHistory();
    ASSERT_EQ(past.size(), static_cast<std::size_t>(TRemoteConnection::HistorySeconds - 1));
    EXPECT_GE(std::count_if(past.begin(), past.end(), [](const auto& s) { return !s->Sensors->empty(); }), 3)
        << "the seconds since the server began, timed by the server's own timestamps";
    EXPECT_FALSE(past.back()->Sensors->empty());
}

} // namespace
