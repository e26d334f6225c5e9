#pragma once
// Another machine behind the two namespaces: its node_exporter, scraped over
// one kept HTTP connection at most once per SampleMaxAge by a thread of the
// connection's own, asking only for the collectors the mapping reads; or the
// same metrics of one of the machines a Prometheus server watches (an
// "instance"), through one instant query a cycle, with the last 100 seconds
// of them at once when the connection is made.
// Queries answer from the last good scrape and never wait on the network. A
// scrape that fails leaves the last good one standing for a few seconds; a
// server that stays silent longer is tried again every few seconds, and
// meanwhile the hardware lists nothing and the system line says which server
// and why.

#include "Exposition.h"
#include "HardwareProvider.h"
#include "HttpClient.h"
#include "PrometheusApi.h"
#include "Wbem.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The scrape address of a server as the user writes it: "http://HOST:PORT" or
// "https://HOST:PORT" (port 9100 when left out; "/metrics" when no path is
// given); a bare "HOST[:PORT]" means http://. Nothing, with the reason in
// `error`, for anything else.
std::optional<std::string> NodeExporterUrl(const std::string& server, std::string& error);

// Whether a server is this machine's own provider: empty, ".", "localhost".
bool IsLocalServer(std::string_view server);

// The host and port of an address, as the system line names a server.
std::string HostOfUrl(const std::string& url);

// The time the machine read its clock at, as its node_exporter tells it
// (node_time_seconds).
std::optional<double> ServerTime(const TExposition& scrape);

class TNodeExporterConnection {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    using TGet = std::function<THttpAnswer(const THttpRequest&)>;
    // After a failed scrape the server is asked again after FirstRetry while
    // the last good scrape is still shown, then every RetryInterval.
    static constexpr std::chrono::seconds FirstRetry{1};
    static constexpr std::chrono::seconds RetryInterval{3};
    // How long the last good scrape stands for the machine when the scrapes
    // after it fail: a far link that drops one answer shows no hole.
    static constexpr std::chrono::seconds KeptFor{5};

    // `url` as NodeExporterUrl gives it; `caFile` empty for the system's
    // store. Without `get`, the connection keeps one HTTP session of its own.
    // `machine`: the machine to show where the server is a Prometheus
    // server (empty: the first of its node_exporter instances).
    TNodeExporterConnection(std::string url, std::string caFile, TGet get = {},
                            TClock clock = std::chrono::steady_clock::now, TWatchedMachine machine = {});
    ~TNodeExporterConnection();

    // The machine as its last good scrape showed it, mapped.
    struct TState {
        std::shared_ptr<const TWbemObjects> Hardware;
        std::shared_ptr<const TWbemObjects> Sensors;
        std::shared_ptr<const TWbemObjects> System;
        std::string Problem; // why the machine cannot be shown; empty while a good scrape stands for it
        long Scrapes = 0;    // good scrapes so far
        // Through a Prometheus server: the instance shown and its job (empty
        // for a node_exporter), and the whole sentence that says why it
        // cannot be shown where Problem is set.
        std::string Instance;
        std::string Job;
        std::string Unavailable;
    };
    // The scrape the queries answer from. The queries of one refresh cycle
    // come within a few milliseconds: they all get the same scrape, which is
    // changed for a newer one only when it was first given out more than
    // SampleMaxAge ago. Asks for a new scrape when the last is that old.
    // Never waits.
    std::shared_ptr<const TState> Latest();
    // Asks for a scrape and waits until one has ended (not on the window's
    // thread); the next Latest gives its result.
    void ScrapeNow();

    // Scrapes ended so far, good or not (the newest may not be served yet).
    long ScrapesEnded() const;

    // The machine's past seconds, oldest first, that a Prometheus server gave
    // when the connection was made (or made again after the machine was
    // gone), each as a state like Latest's; given once, then nothing until
    // the next connection.
    std::vector<std::shared_ptr<const TState>> TakeHistory();
    // How many seconds of history are asked for: a diagram's width.
    static constexpr int HistorySeconds = 100;

    const std::string& Url() const { return FUrl; }
    // The address of the next scrape: the plain one, or the one that names
    // the collectors the mapping reads (see CollectorsAddress).
    std::string ScrapeUrl() const;

private:
    void Run();
    void Scrape();
    // `instanceProblem`: the server answers, but cannot show the instance.
    std::shared_ptr<TState> Unreachable(const std::string& problem, bool instanceProblem = false) const;
    // A scrape that failed: the last good one stands a few seconds longer.
    // `sentence`: what the user reads of an instance the server cannot show
    // (empty: the server itself cannot be reached).
    void Failed(const std::string& problem, const std::string& sentence = {});
    // A good scrape; `system` is the system lines' object, `time` when the
    // sample was taken (by the machine's clock, or the Prometheus server's;
    // nothing where unknown).
    void Succeeded(const TExposition& scrape, TWbemObject system, std::optional<double> time);
    // The state of a good scrape, mapped with the counters kept (and keeping
    // the new ones); rates over the time since the last sample's `time`.
    std::shared_ptr<TState> Mapped(const TExposition& scrape, TWbemObject system, std::optional<double> time);
    // Which machine of a Prometheus server is shown: the one the settings
    // name, its job found where they name none; false (said) while it cannot
    // be told.
    bool ChooseInstance();

    // Whether the server at FUrl's root is a Prometheus server; remembers
    // where its API lives. `unanswered` gets why it gave no build information.
    bool AskIfPrometheus(std::string* unanswered = nullptr);
    // One cycle's query of a Prometheus server.
    void QueryPrometheus();
    // The history before the sample at `evaluatedAt`, mapped; seeds the
    // counters. Its answer may be no larger than what that many seconds of
    // the instant answer (`instantBytes`, `series`) take.
    void FetchHistory(double evaluatedAt, std::size_t instantBytes, std::size_t series);
    THttpAnswer Ask(const std::string& path);

    std::string FUrl;
    std::string FCaFile;
    // Set when the connection closes: ends a transfer under way at once
    // (its session's requests look at it), whatever the network is doing.
    std::atomic<bool> FAbort{false};
    TGet FGet;
    TClock FClock;

    mutable std::mutex FMutex;
    std::condition_variable FWake, FDone;
    bool FWanted = false;
    bool FStop = false;
    long FEnded = 0; // scrapes ended, good or not
    std::optional<std::chrono::steady_clock::time_point> FTaken, FFailedAt, FGoodAt;
    std::shared_ptr<const TState> FState;  // the newest
    std::shared_ptr<const TState> FServed; // the one the queries answer from
    std::optional<std::chrono::steady_clock::time_point> FServedAt;
    // Kept by the scraping thread only.
    std::map<std::string, double> FCounters; // the counters of the last good scrape
    std::optional<double> FServerTime;       // when it was taken (see Succeeded)
    std::shared_ptr<const TState> FMappedLast; // what it was mapped to
    std::string FFiltered;                   // the address with collect[], once known; empty: plain
    bool FFilterRefused = false;             // the server answered no to collect[]
    enum class TKind { Unknown, NodeExporter, Prometheus };
    TKind FKind = TKind::Unknown; // what the server is, once it answered
    std::string FApiBase;         // a Prometheus server's address before /api/v1
    TWatchedMachine FWantedMachine; // the machine the settings name
    std::string FInstance;        // the instance shown
    std::string FJob;             // and its job (empty: not told)
    bool FChosen = false;         // FInstance and FJob are known
    double FScrapeInterval = 0;   // the server's interval for it (s)
    bool FWantHistory = true;     // the next good query fetches the past first
    std::vector<std::shared_ptr<const TState>> FHistory; // under FMutex
    std::thread FThread;                     // last: started when everything it uses exists
};

// The node_exporter collectors the mapping reads.
inline constexpr const char* MappedCollectors[] = {"cpu",     "cpufreq", "rapl",  "meminfo", "netdev", "netclass", "diskstats",
                                                   "hwmon",   "drm",     "dmi",   "uname",   "os",     "time"};

// The scrape address that asks only for the mapped collectors the server
// runs (those a full scrape names in node_scrape_collector_success); empty
// when the scrape names none of them.
std::string CollectorsAddress(const std::string& url, const TExposition& fullScrape);

// The namespaces root\LibreHardwareMonitor and root\CIMV2 of the
// node_exporter at `server` (see NodeExporterUrl), over one connection that
// lives as long as they do; raises EWbemError for an address that is none.
std::shared_ptr<TWbemNamespaces> NodeExporterNamespaces(const std::string& server, const std::string& caFile = {},
                                                        const TWatchedMachine& machine = {});

// The node_exporter instances a Prometheus server watches, in its order: the
// targets under which a machine has shown node_exporter's metrics in the last
// hour, and those that are not up (whose metrics cannot be known). Nothing,
// with the reason in `error`, when the server answers no target list.
std::optional<std::vector<TPrometheusTarget>> PrometheusInstances(const TNodeExporterConnection::TGet& get,
                                                                  const std::string& apiBase, const std::string& caFile,
                                                                  std::string& error);

// Asks the server at `server` (an address as the user writes it) over a
// connection of its own (or `get`); waits for the answers (never on the
// window's thread). What the server is counts only once it says so: a
// Prometheus server by its build information, a node_exporter by a listing
// of node_ metrics; any other answer (a server still starting, a proxy that
// refuses, no answer in time) is none yet, with the reason in Error.
TMachineInstances ListMachineInstances(const std::string& server, const std::string& caFile,
                                       const TNodeExporterConnection::TGet& get = {});

// Whether a listing is a node_exporter's (a Prometheus server's own metrics
// hold none of its metrics).
bool HasNodeMetrics(const TExposition& scrape);

// What a server is: a Prometheus server (its API's address, before
// "/api/v1"), or nothing for anything else. `url` as NodeExporterUrl gives
// it. `unanswered` (if given) gets why it gave no build information, and
// `silent` (if given) whether no server answered at all.
std::optional<std::string> PrometheusApiBase(const TNodeExporterConnection::TGet& get, const std::string& url,
                                             const std::string& caFile, std::string* unanswered = nullptr,
                                             bool* silent = nullptr);
