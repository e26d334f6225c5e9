#pragma once
// Another machine behind the two namespaces: one connection that keeps the
// machine's state, read by a thread of its own at most once per
// SampleMaxAge through a source that says what the server is: its
// node_exporter (NodeExporterSource.h), or one of the machines a Prometheus
// server watches (PrometheusSource.h), with the last 100 seconds of them at
// once when the connection is made. The connection keeps one HTTP session,
// the counters that give rates, the retries and the hold of a last good read.
// Queries answer from the last good read and never wait on the network. A
// read that fails leaves the last good one standing for a few seconds; a
// server that stays silent longer is tried again every few seconds, and
// meanwhile the hardware lists nothing and the system line says which server
// and why.

#include "Exposition.h"
#include "HardwareProvider.h"
#include "HttpClient.h"
#include "RemoteSource.h"
#include "Wbem.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TRemoteConnection {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    using TGet = TRemoteAccess::TGet;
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
    TRemoteConnection(std::string url, std::string caFile, TGet get = {},
                            TClock clock = std::chrono::steady_clock::now, TWatchedMachine machine = {});
    ~TRemoteConnection();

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
        // Whether this is the state before any read has ended.
        bool Unanswered() const;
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
    // The next good read asks the source for the past again (TakeHistory
    // gives it after), where the source keeps one.
    void AskPast() { FPastAsked = true; }
    // How many seconds of history are asked for: a diagram's width.
    static constexpr int HistorySeconds = 100;

    const std::string& Url() const { return FAccess.Url; }
    // The address of the next scrape: the plain one, or the one that names
    // the collectors the mapping reads (see CollectorsAddress).
    std::string ScrapeUrl() const;

private:
    void Run();
    // One cycle's read, through the source; the first finds what the server is.
    void Scrape();
    TRemoteReading FirstRead();
    // `instanceProblem`: the server answers, but cannot show the instance.
    std::shared_ptr<TState> Unreachable(const std::string& problem, bool instanceProblem = false) const;
    // A read that failed: the last good one stands a few seconds longer.
    // `sentence`: what the user reads of an instance the server cannot show
    // (empty: the server itself cannot be reached).
    void Failed(const std::string& problem, const std::string& sentence = {});
    // A good read; `system` is the system lines' object, `time` when the
    // sample was taken (nothing where unknown).
    void Succeeded(const TExposition& scrape, TWbemObject system, std::optional<double> time);
    // The state of a good read, mapped with the counters kept (and keeping
    // the new ones); rates over the time since the last sample's `time`.
    std::shared_ptr<TState> Mapped(const TExposition& scrape, TWbemObject system, std::optional<double> time);
    // The past a source gave, mapped; seeds the counters.
    void KeepPast(TRemotePast& past);

    TRemoteAccess FAccess;
    // Set when the connection closes: ends a transfer under way at once
    // (its session's requests look at it), whatever the network is doing.
    std::atomic<bool> FAbort{false};
    TClock FClock;
    TWatchedMachine FWantedMachine; // the machine the settings name

    mutable std::mutex FMutex;
    std::condition_variable FWake, FDone;
    bool FWanted = false;
    bool FStop = false;
    long FEnded = 0; // reads ended, good or not
    std::optional<std::chrono::steady_clock::time_point> FTaken, FFailedAt, FGoodAt;
    std::shared_ptr<const TState> FState;  // the newest
    std::shared_ptr<const TState> FServed; // the one the queries answer from
    std::optional<std::chrono::steady_clock::time_point> FServedAt;
    std::string FAddress; // the source's address, for ScrapeUrl
    std::vector<std::shared_ptr<const TState>> FHistory;
    // Kept by the connection's thread only.
    std::unique_ptr<IRemoteSource> FSource;  // nothing until the server has said what it is
    std::map<std::string, double> FCounters; // the counters of the last good read
    std::optional<double> FServerTime;       // when it was taken (see Succeeded)
    std::shared_ptr<const TState> FMappedLast; // what it was mapped to
    bool FWantHistory = true;                // the next good read fetches the past first
    std::atomic<bool> FPastAsked{false};     // the same, asked from another thread
    std::thread FThread;                     // last: started when everything it uses exists
};
