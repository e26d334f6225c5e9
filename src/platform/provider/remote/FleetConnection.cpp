/*
 * Runs the fleet's reads on a thread of its own, started last by the constructor: Run asks what
 * the server is until that is settled, then calls ReadOnce once a cycle, only while the window is
 * shown. Each read publishes a new TFleetView by swapping the shared pointer under FMutex, which
 * also guards the stop, shown and showings state and the server's kind; FApi and FTrends are
 * touched by the connection's thread only.
 */
#include "FleetConnection.h"

#include "NodeExporterSource.h"
#include "PrometheusSource.h"
#include "RemoteAddress.h"
#include "Texts.h"

#include <cmath>

namespace {

double UnixNow()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

TFleetConnection::TFleetConnection(std::string server, std::string caFile, std::string alertmanager,
                                   std::function<void()> changed, TGet get, TNow now)
    : FServer(std::move(server)), FCaFile(std::move(caFile)), FAlertmanager(std::move(alertmanager)),
      FChanged(std::move(changed)), FNow(now ? std::move(now) : TNow(UnixNow))
{
    // The lambda holds the default session, so every copy of FGet shares one kept connection; only
    // this session is bound to FAbort, not an injected get.
    if (get) {
        FGet = std::move(get);
    } else {
        auto session = std::make_shared<THttpSession>();
        session->SetAbort(&FAbort);
        FGet = [session](const THttpRequest& request) { return session->Get(request); };
    }
    FThread = std::thread([this] { Run(); });
}

TFleetConnection::~TFleetConnection()
{
    // Transfers are aborted before the stop is set, so a request in flight ends instead of holding
    // up the join.
    AbortSessionTransfers(FAbort);
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

TFleetServer TFleetConnection::Server() const
{
    std::lock_guard lock(FMutex);
    return FKind;
}

std::string TFleetConnection::ServerProblem() const
{
    std::lock_guard lock(FMutex);
    return FKindProblem;
}

void TFleetConnection::SetShown(bool shown)
{
    {
        std::lock_guard lock(FMutex);
        // Counts only a hidden-to-shown step; Run back-fills the sparklines once per count.
        if (shown && !FShown) ++FShowings;
        FShown = shown;
    }
    FWake.notify_all();
}

std::shared_ptr<const TFleetView> TFleetConnection::Latest() const
{
    std::lock_guard lock(FMutex);
    return FView;
}

std::optional<std::string> TFleetConnection::AlertmanagerBase(const std::string& address)
{
    std::string base = address;
    while (!base.empty() && (base.back() == '/' || base.back() == ' ')) base.pop_back();
    while (!base.empty() && base.front() == ' ') base.erase(0, 1);
    if (base.empty()) return std::nullopt;
    if (base.ends_with("/api/v2")) base.resize(base.size() - 7);
    if (base.find("://") == std::string::npos) base = "http://" + base;
    return base;
}

bool TFleetConnection::AskWhatTheServerIs()
{
    std::string error;
    const auto url = NodeExporterUrl(FServer, error);
    std::string unanswered;
    const TRemoteAccess server{url.value_or(""), FCaFile, FGet};
    if (url) FApi = PrometheusApiBase(server, &unanswered);
    // What the server is counts only once it says so: a Prometheus server by
    // its build information, a node_exporter by its listing. Any other
    // answer (a server still starting, a proxy that refuses, none in time)
    // tells nothing yet, and the question is asked again.
    bool node = false;
    if (url && !FApi) {
        const THttpAnswer listing = server.Ask(*url);
        std::string ignored;
        const auto scrape = listing.Ok ? ParseExposition(listing.Body, ignored) : std::nullopt;
        node = scrape && HasNodeMetrics(*scrape);
    }
    std::lock_guard lock(FMutex);
    if (FApi) {
        FKind = TFleetServer::Prometheus;
        FKindProblem.clear();
    } else if (!url || node) {
        FKind = TFleetServer::NoPrometheus;
        FKindProblem = url ? Tellvane::Args(Tellvane::Tr("%1 is no Prometheus server"), {HostOfUrl(*url)}) : error;
    } else {
        // This outcome leaves FKind at Asking, so the false return makes Run ask again.
        FKindProblem = Tellvane::Args(Tellvane::Tr("%1 cannot be read: %2"), {HostOfUrl(*url), unanswered});
    }
    return FKind != TFleetServer::Asking;
}

void TFleetConnection::ReadOnce(bool backFill)
{
    const TRemoteAccess api{*FApi, FCaFile, FGet};
    std::optional<TRemoteAccess> alertmanager;
    if (const auto base = AlertmanagerBase(FAlertmanager)) alertmanager = TRemoteAccess{*base, FCaFile, FGet};
    TFleet fleet = ReadFleet(api, alertmanager);
    const double now = FNow();
    // The floor takes the whole second: 1000.7 gives 1000, not 1001.
    const long second = std::lround(std::floor(now));
    auto view = std::make_shared<TFleetView>();
    {
        std::lock_guard lock(FMutex);
        *view = *FView;
    }
    ++view->Reads;
    view->Error = fleet.Error;
    view->AlertmanagerError = fleet.AlertmanagerError;
    if (fleet.Error.empty()) {
        if (backFill) {
            // The sparklines' past: one range query for every machine.
            double interval = 0;
            for (const TFleetRow& r : fleet.Rows) interval = std::max(interval, r.ScrapeIntervalSeconds);
            // Start and end are both included at step 1: 100 seconds ending at 1000 give 901 to
            // 1000, 100 points.
            const long start = second - FleetTrendSeconds + 1;
            const THttpAnswer past = api.Ask(api.Url + "/api/v1/query_range?query=" +
                                                 UrlEncoded(FleetTrendQuery(FleetRateWindow(interval))) + "&start=" +
                                                 std::to_string(start) + "&end=" + std::to_string(second) + "&step=1",
                                             64 * 1024 * 1024);
            std::string ignored; // without a past the sparklines start empty
            // Cleared even when the range query fails, so a showing never continues an older
            // showing's trends.
            FTrends.clear();
            if (past.Ok) FleetTrendsFromRange(past.Body, FTrends, ignored);
        }
        // Machines gone from the fleet lose their sparklines.
        TFleetTrends kept;
        view->Trends.clear();
        view->Trends.reserve(fleet.Rows.size());
        for (const TFleetRow& row : fleet.Rows) {
            auto node = FTrends.extract({row.Instance, row.Job});
            // A known machine's trend moves over without a copy; a new one starts empty. What
            // stays in FTrends belongs to machines gone from the fleet and is dropped below.
            TFleetTrend& trend = node ? kept.insert(std::move(node)).position->second : kept[{row.Instance, row.Job}];
            if (!row.Down()) trend.Record(row, second);
            view->Trends.push_back(trend);
        }
        FTrends = std::move(kept);
        view->Rows = std::move(fleet.Rows);
        view->NewestSecond = second;
        ++view->GoodReads;
    }
    {
        std::lock_guard lock(FMutex);
        FView = std::move(view);
    }
    if (FChanged) FChanged();
}

void TFleetConnection::Run()
{
    std::unique_lock lock(FMutex);
    // What the server is, asked again while it does not answer.
    while (!FStop) {
        // The lock is released while asking, so SetShown and the destructor do not wait on the
        // network.
        lock.unlock();
        const bool known = AskWhatTheServerIs();
        if (FChanged) FChanged();
        lock.lock();
        if (known || FStop) break;
        FWake.wait_for(lock, AskAgain, [this] { return FStop; });
    }
    // A server that is no Prometheus server, or a stop while still asking, parks the thread until
    // the destructor.
    if (FKind != TFleetServer::Prometheus) {
        FWake.wait(lock, [this] { return FStop; });
        return;
    }
    long filledFor = 0; // the showing whose past was fetched
    while (true) {
        FWake.wait(lock, [this] { return FStop || FShown; });
        if (FStop) return;
        // The first read always back-fills: a shown window has at least one showing, and filledFor
        // starts at 0.
        const bool backFill = filledFor != FShowings;
        filledFor = FShowings;
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        ReadOnce(backFill);
        const auto took = std::chrono::steady_clock::now() - started;
        lock.lock();
        // Example: a 50 ms read waits max(950, 450) = 950 ms; a 300 ms read waits max(700, 2700) =
        // 2700 ms.
        const auto wait = std::max<std::chrono::steady_clock::duration>(Cycle - took, (CycleToReadTime - 1) * took);
        // A showing that comes during the wait reads at once.
        const long showings = FShowings;
        // Hiding the window ends the wait early, and the loop then blocks at its top until the
        // window is shown again.
        FWake.wait_for(lock, wait, [&] { return FStop || !FShown || FShowings != showings; });
    }
}
