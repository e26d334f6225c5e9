#pragma once
// The fleet window's connection to a Prometheus server: a thread of its own
// with one kept HTTP session, like a machine's connection. It first asks
// once whether the server is a Prometheus server at all (the menu offers the
// fleet only then); after that it reads nothing until the window is shown.
// While shown it reads the fleet (ReadFleet) a cycle at a time, and at each
// showing the last 100 seconds of the sparklines by one range query. A read
// that fails keeps the last rows, with the reason; the next cycles try
// again by themselves. The window's thread only takes the newest view.

#include "PrometheusFleet.h"
#include "RemoteSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What the fleet is, as far as the server has told.
enum class TFleetServer {
    Asking,        // the question has not been answered yet
    Prometheus,    // the fleet can be read
    NoPrometheus,  // the server said it is something else (a node_exporter), or its address is none
};

// What the window shows: the last good rows, their sparklines and the
// newest read's problems.
struct TFleetView {
    std::vector<TFleetRow> Rows;
    std::vector<TFleetTrend> Trends; // the rows' own, in their order
    long NewestSecond = 0;           // the Unix second of the last good read
    std::string Error;               // why the last read failed; empty when it did not
    std::string AlertmanagerError;
    long GoodReads = 0;
    long Reads = 0;
};

class TFleetConnection {
public:
    using TGet = TRemoteAccess::TGet;
    using TNow = std::function<double()>; // the Unix time, in seconds
    // The shortest time between two reads, and how many times its own
    // duration a read waits at least before the next: a fleet the server
    // takes long to count is asked less often, never more than a tenth of
    // the server's time.
    static constexpr std::chrono::milliseconds Cycle{1000};
    static constexpr int CycleToReadTime = 10;
    // How often a server that has not said what it is is asked again.
    static constexpr std::chrono::seconds AskAgain{3};

    // `server` and `alertmanager` as the user writes them (an empty
    // alertmanager: none); `caFile` for both (empty: the system's store).
    // `changed` runs on the connection's thread after each read and when the
    // server's kind is known; it must only post to the window.
    TFleetConnection(std::string server, std::string caFile, std::string alertmanager, std::function<void()> changed,
                     TGet get = {}, TNow now = {});
    ~TFleetConnection();
    TFleetConnection(const TFleetConnection&) = delete;
    TFleetConnection& operator=(const TFleetConnection&) = delete;

    TFleetServer Server() const;
    // Why the server is not offered (NoPrometheus), or the question's
    // problem while Asking; empty otherwise.
    std::string ServerProblem() const;
    const std::string& ServerAddress() const { return FServer; }

    // Reads go on only while the window is shown; a hidden window costs nothing.
    void SetShown(bool shown);
    std::shared_ptr<const TFleetView> Latest() const;

    // The Alertmanager's API address (before /api/v2) of an address as the
    // user writes it: "http://" where no scheme is given, without the
    // slashes or /api/v2 at its end; nothing for an empty one.
    static std::optional<std::string> AlertmanagerBase(const std::string& address);

private:
    void Run();
    // The first question; true when the answer is final.
    bool AskWhatTheServerIs();
    void ReadOnce(bool backFill);

    std::string FServer, FCaFile, FAlertmanager;
    std::function<void()> FChanged;
    std::atomic<bool> FAbort{false};
    TGet FGet;
    TNow FNow;

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    bool FShown = false;
    long FShowings = 0; // times the window was shown: each showing back-fills
    TFleetServer FKind = TFleetServer::Asking;
    std::string FKindProblem;
    std::shared_ptr<const TFleetView> FView = std::make_shared<TFleetView>();

    // Kept by the connection's thread only.
    std::optional<std::string> FApi;
    TFleetTrends FTrends;
    std::thread FThread; // last: started when everything it uses exists
};
