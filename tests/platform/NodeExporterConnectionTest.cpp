// The connection to another machine's node_exporter at work: what a failed
// scrape leaves standing, the clock its rates run over, the scrape a refresh
// cycle reads, and what goes over the wire (one kept connection, the
// collectors asked for by name, no password in clear), against servers of
// the tests' own on 127.0.0.1.

#include "LocalNamespaces.h"
#include "LoopbackServers.h"
#include "RemoteNamespaces.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TTime = std::chrono::steady_clock::time_point;

// A clock the test moves by hand.
class TestClock {
public:
    TTime Now() const { return FBase + std::chrono::milliseconds(FMs.load()); }
    void Set(std::chrono::milliseconds at) { FMs = at.count(); }
    TRemoteConnection::TClock Function() const
    {
        return [this] { return Now(); };
    }

private:
    TTime FBase = std::chrono::steady_clock::now();
    std::atomic<long long> FMs{0};
};

// A node_exporter's answer: its clock, one adapter's received bytes, memory,
// and the collectors it ran.
std::string Metrics(double serverTime, double received)
{
    return "node_time_seconds " + std::to_string(serverTime) + "\n" +
           "node_network_receive_bytes_total{device=\"eth0\"} " + std::to_string(received) + "\n" +
           "node_network_transmit_bytes_total{device=\"eth0\"} 0\n"
           "node_memory_MemTotal_bytes 8e9\nnode_memory_MemAvailable_bytes 2e9\n"
           "node_scrape_collector_success{collector=\"cpu\"} 1\n"
           "node_scrape_collector_success{collector=\"meminfo\"} 1\n"
           "node_scrape_collector_success{collector=\"netdev\"} 1\n"
           "node_scrape_collector_success{collector=\"textfile\"} 1\n"
           "node_scrape_collector_success{collector=\"time\"} 1\n";
}

// Answers in the order given, the last one again when they run out.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<THttpAnswer> answers) : FAnswers(std::move(answers)) {}
    TRemoteConnection::TGet Function()
    {
        return [this](const THttpRequest&) {
            std::lock_guard lock(FMutex);
            const THttpAnswer answer = FAnswers.at(std::min(FNext, FAnswers.size() - 1));
            ++FNext;
            return answer;
        };
    }

private:
    std::mutex FMutex;
    std::vector<THttpAnswer> FAnswers;
    std::size_t FNext = 0;
};

THttpAnswer Good(const std::string& body) { return {true, 200, body, {}, 0, 0}; }
THttpAnswer Refused() { return {false, 0, {}, "the connection was refused", 0, 0}; }

double SensorValue(const TRemoteConnection::TState& state, const std::string& id)
{
    for (const TWbemObject& o : *state.Sensors)
        if (o.Text("Identifier") == id) return o.Number("Value");
    ADD_FAILURE() << id << " is not listed";
    return -1;
}

// A server that takes the connection and never answers (a stopped process):
// closing the connection ends the transfer under way at once, not at its
// time-out, so that nothing waits on the network to end.
TEST(NodeExporterConnection, ClosingEndsATransferToAServerThatNeverAnswersAtOnce)
{
    TLoopbackListener silent; // the kernel takes the connection; nobody answers it
    auto connection = std::make_unique<TRemoteConnection>("http://127.0.0.1:" + std::to_string(silent.Port()) + "/metrics", "");
    connection->Latest(); // the first scrape starts
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto closing = std::chrono::steady_clock::now();
    connection.reset();
    const auto took = std::chrono::steady_clock::now() - closing;
    // The request's own time-out is 5 s.
    EXPECT_LT(took, std::chrono::seconds(1)) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

TEST(NodeExporterConnection, AFailedScrapeBlanksNothingForAFewSecondsThenSaysWhy)
{
    TestClock clock;
    ScriptedServer server({Good(Metrics(100, 0)), Refused()});
    TRemoteConnection connection("http://nas:9100/metrics", {}, server.Function(), clock.Function());
    connection.ScrapeNow();
    ASSERT_EQ(connection.Latest()->Problem, "");

    // A far link drops answers: the last good scrape stands for the machine.
    for (const std::chrono::milliseconds at : {1000ms, 3000ms, 4900ms}) {
        clock.Set(at);
        connection.ScrapeNow();
        const auto state = connection.Latest();
        EXPECT_EQ(state->Problem, "") << at.count();
        EXPECT_FALSE(state->Sensors->empty()) << at.count();
        EXPECT_EQ(state->System->front().Text("Status"), "OK") << at.count();
    }
    // Silent for longer: nothing to show but why.
    clock.Set(5100ms);
    connection.ScrapeNow();
    const auto gone = connection.Latest();
    EXPECT_EQ(gone->Problem, "the connection was refused");
    EXPECT_TRUE(gone->Sensors->empty());
    EXPECT_TRUE(gone->Hardware->empty());
    EXPECT_EQ(gone->System->front().Text("Description"), "cannot be reached");
    EXPECT_EQ(gone->System->front().Text("Caption"), "the connection was refused");
    EXPECT_EQ(gone->Scrapes, 1) << "the good scrapes are still counted";
}

TEST(NodeExporterConnection, RatesRunOverTheServersClockNotTheArrivalOfTheAnswers)
{
    // The second answer arrives 300 ms after the first, but the server read
    // its counters 2 s apart (the first answer was late).
    TestClock clock;
    ScriptedServer server({Good(Metrics(1000, 0)), Refused(), Good(Metrics(1002, 2000))});
    TRemoteConnection connection("http://nas:9100/metrics", {}, server.Function(), clock.Function());
    connection.ScrapeNow();
    EXPECT_EQ(SensorValue(*connection.Latest(), "/nic/eth0/throughput/8"), 0) << "no rate from one scrape";
    clock.Set(100ms);
    connection.ScrapeNow(); // refused: the counters of the first scrape stay
    clock.Set(300ms);
    connection.ScrapeNow();
    EXPECT_DOUBLE_EQ(SensorValue(*connection.Latest(), "/nic/eth0/throughput/8"), 1000);
}

TEST(NodeExporterConnection, TheQueriesOfOneCycleShareOneScrape)
{
    TestClock clock;
    ScriptedServer server({Good(Metrics(1, 0)), Good(Metrics(2, 500))});
    TRemoteConnection connection("http://nas:9100/metrics", {}, server.Function(), clock.Function());
    connection.ScrapeNow();
    const auto first = connection.Latest();
    // Half a second on, a cycle's first query asks for a new scrape, which
    // lands while the cycle is still querying: the cycle goes on reading the one it began with.
    clock.Set(500ms);
    EXPECT_EQ(connection.Latest(), first);
    for (int i = 0; i < 200 && connection.ScrapesEnded() < 2; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(connection.ScrapesEnded(), 2);
    clock.Set(600ms);
    EXPECT_EQ(connection.Latest(), first) << "a query of the same cycle";
    // The next cycle reads the new one.
    clock.Set(1500ms);
    const auto next = connection.Latest();
    EXPECT_NE(next, first);
    EXPECT_EQ(next->Scrapes, 2);
}

// --- over the wire ---

std::string TargetOf(const std::string& head) { return head.substr(4, head.find(' ', 4) - 4); }

TEST(NodeExporterConnection, OneKeptConnectionAsksForTheMappedCollectorsTheServerRuns)
{
    TRecordingHttpServer server([](const std::string&) { return TRecordingHttpServer::TAnswer{200, Metrics(1, 0)}; });
    TRemoteConnection connection("http://127.0.0.1:" + std::to_string(server.Port()) + "/metrics", {});
    for (int i = 0; i < 3; ++i) connection.ScrapeNow();
    EXPECT_EQ(connection.Latest()->Problem, "");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(TargetOf(requests[0]), "/metrics") << "the first asks what the server runs";
    // Of those it ran, the ones the mapping reads, in the mapping's order; not textfile.
    const std::string named = "/metrics?collect%5B%5D=cpu&collect%5B%5D=meminfo&collect%5B%5D=netdev&collect%5B%5D=time";
    EXPECT_EQ(TargetOf(requests[1]), named);
    EXPECT_EQ(TargetOf(requests[2]), named);
    EXPECT_EQ(server.ConnectionsAccepted(), 1) << "one connection, kept";
}

TEST(NodeExporterConnection, AServerThatRefusesCollectorsByNameIsScrapedWhole)
{
    // A proxy in front of the exporter with rules of its own answers 400 to any query.
    TRecordingHttpServer server([](const std::string& target) {
        return target.find('?') == std::string::npos ? TRecordingHttpServer::TAnswer{200, Metrics(1, 0)}
                                                     : TRecordingHttpServer::TAnswer{400, "no queries here\n"};
    });
    TRemoteConnection connection("http://127.0.0.1:" + std::to_string(server.Port()) + "/metrics", {});
    for (int i = 0; i < 3; ++i) {
        connection.ScrapeNow();
        EXPECT_EQ(connection.Latest()->Problem, "") << i;
    }
    std::vector<std::string> targets;
    for (const std::string& head : server.Requests()) targets.push_back(TargetOf(head));
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], "/metrics");
    EXPECT_NE(targets[1].find("collect%5B%5D="), std::string::npos);
    EXPECT_EQ(targets[2], "/metrics") << "the refused scrape again, whole";
    EXPECT_EQ(targets[3], "/metrics") << "and whole from then on";
}

TEST(NodeExporterConnection, EveryWayOfWritingAServerIsOneConnectionClosedWithItsLastUser)
{
    TRecordingHttpServer server([](const std::string&) { return TRecordingHttpServer::TAnswer{200, Metrics(1, 0)}; });
    TempDir tree;
    TWbemLocator locator(LocalNamespaces(tree.Path()));
    const std::string port = std::to_string(server.Port());
    // The window's service and the refresh thread's, the address written two ways.
    auto window = locator.ConnectServer("127.0.0.1:" + port, HardwareNamespace);
    auto refresh = locator.ConnectServer("http://127.0.0.1:" + port + "/metrics", HardwareNamespace);
    const auto answered = [&] { return !window->ExecQuery("SELECT * FROM Hardware").empty() && !refresh->ExecQuery("SELECT * FROM Hardware").empty(); };
    for (int i = 0; i < 200 && !answered(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.ConnectionsAccepted(), 1) << "one scraper for both";
    window.reset();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.ConnectionsOpen(), 1) << "kept while a service uses it";
    refresh.reset();
    for (int i = 0; i < 200 && server.ConnectionsOpen() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.ConnectionsOpen(), 0) << "closed with its last service";
}

TEST(NodeExporterConnection, APasswordFromNetrcNeverTravelsOverHttp)
{
    TempDir home;
    WriteFileText(home / ".netrc", "machine 127.0.0.1 login ann password s3cret\n");
    std::filesystem::permissions(home / ".netrc", std::filesystem::perms(0600));
    const char* old = std::getenv("HOME");
    const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("HOME", home.Path().c_str(), 1);
    TRecordingHttpServer server([](const std::string&) { return TRecordingHttpServer::TAnswer{401, "who are you\n"}; });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/metrics";
    {
        TRemoteConnection connection(url, {});
        connection.ScrapeNow();
        EXPECT_EQ(connection.Latest()->Problem, "the server asks for a user name and password (401), which are sent only over https://");
    }
    THttpRequest request;
    request.Url = url;
    const THttpAnswer answer = HttpGet(request);
    EXPECT_FALSE(answer.Ok);
    kept ? ::setenv("HOME", kept->c_str(), 1) : ::unsetenv("HOME");
    ASSERT_EQ(server.Requests().size(), 2u);
    for (const std::string& head : server.Requests()) {
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("authorization"), std::string::npos) << head;
    }
}

} // namespace
