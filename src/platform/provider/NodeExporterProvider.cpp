/*
 * Serves another machine's hardware, sensors and system lines from its node_exporter or a
 * Prometheus server. A TNodeExporterConnection keeps a thread (Run) that sleeps until Latest or
 * ScrapeNow asks for a scrape; Scrape learns what kind of server answers, fetches, and ends in
 * Succeeded or Failed, which replace the shared TState under FMutex. Latest renews the state it
 * serves at most once per SampleMaxAge, so readers within one period all see the same state.
 * TRemoteClasses expose the latest state as WBEM classes, and TPastClasses wrap earlier states
 * taken from the history.
 */
#include "NodeExporterProvider.h"

#include "AsciiText.h"
#include "NodeExporterMapping.h"
#include "SystemInfoProvider.h"
#include "Texts.h"

#include <charconv>
#include <cmath>
#include <set>

namespace {

// The letters an unbracketed host name may hold; a bracketed IPv6 host is not checked against
// them.
bool HostLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// The problem of a connection before its first scrape has ended.
constexpr const char* NoAnswerYet = Tellvane::Tn("no answer yet");

// The hardware classes of one past second.
class TPastClasses : public IWbemProvider {
public:
    // The shared pointer keeps this past state alive however often the connection replaces its
    // own.
    explicit TPastClasses(std::shared_ptr<const TNodeExporterConnection::TState> state) : FState(std::move(state)) {}
    // Only Hardware and Sensor are served for a past second, matched ignoring ASCII case; nullopt
    // tells that the class is not served here.
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        if (SameTextIgnoringAsciiCase(className, "Hardware")) return FState->Hardware;
        if (SameTextIgnoringAsciiCase(className, "Sensor")) return FState->Sensors;
        return std::nullopt;
    }

private:
    std::shared_ptr<const TNodeExporterConnection::TState> FState;
};

// One class of the connection's listing.
class TRemoteClasses : public IWbemProvider {
public:
    // Hardware serves the Hardware and Sensor classes, System serves CIM_OperatingSystem;
    // NodeExporterNamespaces makes one of each over the same connection.
    enum class TWhich { Hardware, System };
    TRemoteClasses(std::shared_ptr<TNodeExporterConnection> connection, TWhich which)
        : FConnection(std::move(connection)), FWhich(which)
    {
    }
    // Every call goes through Latest, which may also wake the scraping thread when the last good
    // scrape is too old.
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        if (FWhich == TWhich::System) {
            if (!SameTextIgnoringAsciiCase(className, "CIM_OperatingSystem")) return std::nullopt;
            return FConnection->Latest()->System;
        }
        if (SameTextIgnoringAsciiCase(className, "Hardware")) return FConnection->Latest()->Hardware;
        if (SameTextIgnoringAsciiCase(className, "Sensor")) return FConnection->Latest()->Sensors;
        return std::nullopt;
    }
    // Only the Hardware instance drains the history: TakeHistory empties it, so a second taker
    // would get nothing, and each past state is handed out once.
    std::vector<std::shared_ptr<IWbemProvider>> TakePast() override
    {
        std::vector<std::shared_ptr<IWbemProvider>> past;
        if (FWhich != TWhich::Hardware) return past;
        for (auto& state : FConnection->TakeHistory()) past.push_back(std::make_shared<TPastClasses>(std::move(state)));
        return past;
    }
    // Empty means the machine is available. A sentence set by Failed wins; before any scrape,
    // while the problem is still the translated NoAnswerYet stored at construction, it says the
    // machine has not answered yet; otherwise it gives the host and the problem.
    std::string Unavailable() override
    {
        const auto state = FConnection->Latest();
        if (state->Problem.empty()) return {};
        if (!state->Unavailable.empty()) return state->Unavailable;
        const std::string machine = HostOfUrl(FConnection->Url());
        return state->Scrapes == 0 && state->Problem == Tellvane::Tr(NoAnswerYet)
                   ? Tellvane::Args(Tellvane::Tr("The machine %1 has not answered yet"), {machine})
                   : Tellvane::Args(Tellvane::Tr("The machine %1 cannot be reached: %2"), {machine, state->Problem});
    }

private:
    std::shared_ptr<TNodeExporterConnection> FConnection;
    TWhich FWhich;
};

} // namespace

std::string HostOfUrl(const std::string& url)
{
    const std::size_t start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

// Nullopt where the scrape has no finite node_time_seconds; Mapped then times rates by the local
// clock.
std::optional<double> ServerTime(const TExposition& scrape)
{
    for (const TMetricSample& s : scrape.Samples)
        if (s.Name == "node_time_seconds" && std::isfinite(s.Value)) return s.Value;
    return std::nullopt;
}

// Empty, "." or "localhost" in any case name this machine.
bool IsLocalServer(std::string_view server)
{
    return server.empty() || server == "." || SameTextIgnoringAsciiCase(server, "localhost");
}

std::optional<std::string> NodeExporterUrl(const std::string& server, std::string& error)
{
    std::string scheme = "http";
    std::string_view rest = server;
    if (const std::size_t colon = rest.find("://"); colon != std::string_view::npos) {
        scheme = std::string(rest.substr(0, colon));
        for (char& c : scheme) c = AsciiLower(c);
        rest.remove_prefix(colon + 3);
        if (scheme != "http" && scheme != "https") {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no address of a node_exporter: give http:// or https://"), {server});
            return std::nullopt;
        }
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
    // An empty path or "/" becomes "/metrics"; any other path is kept as given.
    if (path.empty() || path == "/") path = "/metrics";
    // host, host:port, [v6]:port; the user's name and password come from ~/.netrc, never from here.
    if (authority.find('@') != std::string_view::npos) {
        error = Tellvane::Tr("the address holds a user name: user names and passwords are read from ~/.netrc");
        return std::nullopt;
    }
    std::string_view host = authority, port;
    // A bracketed IPv6 host keeps its brackets so it can be written back into the URL; after "]"
    // only ":port" or nothing may follow.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host"), {authority});
            return std::nullopt;
        }
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host and port"), {authority});
                return std::nullopt;
            }
            port = authority.substr(close + 2);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    const bool bracketed = host.starts_with('[');
    if (host.empty() || (!bracketed && !std::all_of(host.begin(), host.end(), HostLetter))) {
        error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host name"), {host});
        return std::nullopt;
    }
    // The default port where none is given, also for "host:" with nothing after the colon. A given
    // port must be digits only and within 1..65535: "90a" and "-5" are refused.
    int number = 9100;
    if (!port.empty()) {
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (ec != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535) {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no port"), {port});
            return std::nullopt;
        }
    }
    // Every byte of the path must be printable ASCII other than a blank.
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            error = Tellvane::Tr("the address's path holds a blank or a letter outside ASCII");
            return std::nullopt;
        }
    return scheme + "://" + std::string(host) + ":" + std::to_string(number) + path;
}

// The scrape address that asks only for collectors both listed in MappedCollectors and reported by
// the full scrape's node_scrape_collector_success, as escaped collect[] parameters in
// MappedCollectors' order: for collectors a and b, "url?collect%5B%5D=a&collect%5B%5D=b" ("&"
// where the URL already has "?"). Empty where none match, and the caller keeps the full address.
std::string CollectorsAddress(const std::string& url, const TExposition& fullScrape)
{
    std::set<std::string, std::less<>> ran;
    for (const TMetricSample& s : fullScrape.Samples)
        if (s.Name == "node_scrape_collector_success") ran.insert(s.Label("collector"));
    std::string query;
    for (const char* collector : MappedCollectors)
        if (ran.count(std::string_view(collector))) query += (query.empty() ? "" : "&") + std::string("collect%5B%5D=") + collector;
    if (query.empty()) return {};
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

namespace {

// The default getter: one HTTP session for the connection's life, held by the lambda; the abort
// flag lets the destructor cut off a transfer in progress.
TNodeExporterConnection::TGet OwnSession(const std::atomic<bool>* abort)
{
    auto session = std::make_shared<THttpSession>();
    session->SetAbort(abort);
    return [session](const THttpRequest& request) { return session->Get(request); };
}

} // namespace

// A listing with any node_ metric is taken for a node_exporter's, unlike a Prometheus server's own
// metrics.
bool HasNodeMetrics(const TExposition& scrape)
{
    return std::any_of(scrape.Samples.begin(), scrape.Samples.end(), [](const TMetricSample& s) { return s.Name.starts_with("node_"); });
}

// Starts from a placeholder state: no hardware, no sensors, a system line naming the wanted
// instance or else the host, Scrapes at 0 and the NoAnswerYet problem. The thread is started last,
// once the state it reads is set.
TNodeExporterConnection::TNodeExporterConnection(std::string url, std::string caFile, TGet get, TClock clock,
                                                 TWatchedMachine machine)
    : FUrl(std::move(url)), FCaFile(std::move(caFile)), FGet(get ? std::move(get) : OwnSession(&FAbort)), FClock(std::move(clock)),
      FWantedMachine(std::move(machine))
{
    auto first = std::make_shared<TState>();
    first->Hardware = std::make_shared<const TWbemObjects>();
    first->Sensors = std::make_shared<const TWbemObjects>();
    TWbemObject os("CIM_OperatingSystem");
    os.Set("CSName", FWantedMachine.Instance.empty() ? HostOfUrl(FUrl) : FWantedMachine.Instance).Set("Description", std::string("connecting")).Set("Caption", std::string("..."))
        .Set("Version", std::string("...")).Set("NumberOfUsers", std::string("-")).Set("NumberOfProcesses", std::string("-"))
        .Set("Status", std::string("Unknown"));
    first->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(os)});
    first->Problem = Tellvane::Tr(NoAnswerYet);
    FState = std::move(first);
    FThread = std::thread([this] { Run(); });
}

// Order matters: aborting transfers makes a blocking Get return, FStop under the lock with a wake
// makes Run leave its waits, and the join ends the thread before any member goes.
TNodeExporterConnection::~TNodeExporterConnection()
{
    AbortSessionTransfers(FAbort);
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

// Counts scrapes that have ended, failed ones included.
long TNodeExporterConnection::ScrapesEnded() const
{
    std::lock_guard lock(FMutex);
    return FEnded;
}

// The collectors-only address once CollectorsAddress has given one, else the full URL.
std::string TNodeExporterConnection::ScrapeUrl() const
{
    std::lock_guard lock(FMutex);
    return FFiltered.empty() ? FUrl : FFiltered;
}

// The served state changes at most once per SampleMaxAge, even if a scrape ends in between.
// Independently, with no good scrape yet or one SampleMaxAge old, the thread is woken once
// (FWanted stops repeated wakes); the caller still gets the older state and sees the new one on a
// later call.
std::shared_ptr<const TNodeExporterConnection::TState> TNodeExporterConnection::Latest()
{
    std::lock_guard lock(FMutex);
    const auto now = FClock();
    if (!FServedAt || now - *FServedAt >= THardwareProvider::SampleMaxAge) {
        FServed = FState;
        FServedAt = now;
    }
    const bool stale = !FTaken || now - *FTaken >= THardwareProvider::SampleMaxAge;
    if (stale && !FWanted) {
        FWanted = true;
        FWake.notify_all();
    }
    return FServed;
}

// Blocks until a scrape ends after this call (one already running counts) or the connection stops.
// Clearing FFailedAt ends a retry wait at once, and clearing FServedAt makes the next Latest serve
// the newest state.
void TNodeExporterConnection::ScrapeNow()
{
    std::unique_lock lock(FMutex);
    const long ended = FEnded;
    FWanted = true;
    FFailedAt.reset(); // asked for: no waiting for the retry
    FWake.notify_all();
    FDone.wait(lock, [&] { return FEnded > ended || FStop; });
    FServedAt.reset();
}

// The thread holds the mutex except while it scrapes, so Scrape and the methods it calls take
// FMutex themselves.
void TNodeExporterConnection::Run()
{
    std::unique_lock lock(FMutex);
    while (true) {
        FWake.wait(lock, [this] { return FStop || FWanted; });
        if (FStop) return;
        // After a failure the server is asked again a second later while the
        // last good scrape still stands for it, then only every few seconds.
        if (FFailedAt) {
            // After a failure within KeptFor of the last good scrape the retry comes FirstRetry
            // seconds after it, otherwise RetryInterval seconds. The wait ends early when stopping
            // or when ScrapeNow clears FFailedAt, and a scrape follows at once unless stopping.
            const bool kept = FGoodAt && *FFailedAt - *FGoodAt < KeptFor;
            const auto retry = *FFailedAt + (kept ? std::chrono::seconds(FirstRetry) : std::chrono::seconds(RetryInterval));
            if (FWake.wait_until(lock, retry, [this] { return FStop || !FFailedAt; })) {
                if (FStop) return;
            }
        }
        // Unlocked during the network call, so Latest and ScrapeNow are not held up by a slow
        // server.
        lock.unlock();
        Scrape();
        lock.lock();
        // A want raised while the scrape ran is cleared with it; after a failure FTaken is empty,
        // so the next Latest asks again. FEnded and FDone release ScrapeNow's waiters.
        FWanted = false;
        ++FEnded;
        FDone.notify_all();
    }
}

// Hands over the past states gathered so far and leaves the history empty, so each is given out
// once.
std::vector<std::shared_ptr<const TNodeExporterConnection::TState>> TNodeExporterConnection::TakeHistory()
{
    std::lock_guard lock(FMutex);
    return std::exchange(FHistory, {});
}

// A state with no hardware or sensors whose system line says why; with instanceProblem and a known
// instance it names the instance as "cannot be shown", otherwise the host as "cannot be reached".
// Scrapes is left for the caller to set.
std::shared_ptr<TNodeExporterConnection::TState> TNodeExporterConnection::Unreachable(const std::string& problem,
                                                                                   bool instanceProblem) const
{
    auto state = std::make_shared<TState>();
    state->Hardware = std::make_shared<const TWbemObjects>();
    state->Sensors = std::make_shared<const TWbemObjects>();
    TWbemObject os("CIM_OperatingSystem");
    // The computer line names the server that cannot be reached (or the
    // instance its Prometheus server cannot show), the next line says why.
    const bool instance = instanceProblem && !FInstance.empty();
    os.Set("CSName", instance ? FInstance : HostOfUrl(FUrl))
        .Set("Description", Tellvane::Tr(instance ? Tellvane::Tn("cannot be shown") : Tellvane::Tn("cannot be reached")))
        .Set("Caption", problem)
        .Set("Version", std::string()).Set("NumberOfUsers", std::string("-")).Set("NumberOfProcesses", std::string("-"))
        .Set("Status", std::string("Error"));
    state->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(os)});
    state->Problem = problem;
    state->Instance = FInstance;
    state->Job = FJob;
    return state;
}

// Emptying FTaken makes every Latest ask again, and FFailedAt makes Run wait for the retry. A
// non-empty sentence marks the problem as the instance's, not the server's.
void TNodeExporterConnection::Failed(const std::string& problem, const std::string& sentence)
{
    const auto now = FClock();
    std::lock_guard lock(FMutex);
    FTaken.reset();
    FFailedAt = now;
    // A far link that loses an answer now and then: the last good scrape
    // stands for the machine a few seconds longer, so nothing blanks.
    if (FGoodAt && now - *FGoodAt < KeptFor) return;
    // Gone: nothing to show but why. The rates start again from the next
    // good scrape, the server is asked which collectors it runs, and a
    // Prometheus server gives the seconds missed.
    FCounters.clear();
    FServerTime.reset();
    FFiltered.clear();
    FWantHistory = true;
    const long scrapes = FState->Scrapes;
    auto state = Unreachable(problem, !sentence.empty());
    state->Scrapes = scrapes;
    state->Unavailable = sentence;
    FState = std::move(state);
}

// Seconds between samples come from the two server times where both are known: node_time_seconds
// of 1000.0 then 1015.2 gives 15.2 s, however long the answer took. Otherwise the local clock
// since the last good scrape, or 0 where there is none. The new counters become the base for the
// next scrape, and the state is kept in FMappedLast for Succeeded.
std::shared_ptr<TNodeExporterConnection::TState> TNodeExporterConnection::Mapped(const TExposition& scrape, TWbemObject system,
                                                                               std::optional<double> serverTime)
{
    // Rates over the time between the two samples as the machine's (or its
    // Prometheus server's) clock saw it: a slow or late answer does not
    // stretch or squeeze them.
    double seconds = 0.0;
    if (serverTime && FServerTime) {
        seconds = *serverTime - *FServerTime;
    } else {
        std::lock_guard lock(FMutex);
        seconds = FTaken ? std::chrono::duration<double>(FClock() - *FTaken).count() : 0.0;
    }
    std::map<std::string, double> next;
    const THardwareSample sample = MapNodeExporterScrape(scrape, FCounters, next, seconds);
    FCounters.swap(next);
    FServerTime = serverTime;
    auto state = std::make_shared<TState>();
    state->Hardware = std::make_shared<const TWbemObjects>(HardwareObjects(sample.Hardware));
    state->Sensors = std::make_shared<const TWbemObjects>(SensorObjects(sample.Sensors));
    state->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(system)});
    state->Instance = FInstance;
    state->Job = FJob;
    FMappedLast = state;
    return state;
}

// `now` is taken before mapping, so FTaken and FGoodAt mark when the scrape was answered.
void TNodeExporterConnection::Succeeded(const TExposition& scrape, TWbemObject system, std::optional<double> serverTime)
{
    const auto now = FClock();
    std::shared_ptr<TState> state;
    // A Prometheus server whose time has not moved would give rates over 0 seconds: the last
    // mapped sample is copied instead and the scrape count stays.
    if (FKind == TKind::Prometheus && serverTime && FServerTime && *serverTime == *FServerTime && FMappedLast) {
        // The server has not scraped the machine since: its sample stands,
        // with the system lines of now.
        state = std::make_shared<TState>(*FMappedLast);
        state->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(system)});
        std::lock_guard lock(FMutex);
        state->Scrapes = FState->Scrapes;
    } else {
        state = Mapped(scrape, std::move(system), serverTime);
        std::lock_guard lock(FMutex);
        state->Scrapes = FState->Scrapes + 1;
    }
    // A good scrape clears FFailedAt, so the next failure starts again with the short retry.
    std::lock_guard lock(FMutex);
    FState = std::move(state);
    FTaken = now;
    FGoodAt = now;
    FFailedAt.reset();
}

// A known Prometheus server is only queried; otherwise the scrape is a plain GET of ScrapeUrl.
void TNodeExporterConnection::Scrape()
{
    if (FKind == TKind::Prometheus) {
        QueryPrometheus();
        return;
    }
    THttpRequest request;
    request.Url = ScrapeUrl();
    request.CaFile = FCaFile;
    THttpAnswer answer = FGet(request);
    // A server that will not run the collectors by name (an older one, or a
    // proxy in front of it that keeps its own query rules) is scraped whole.
    const bool filtered = request.Url != FUrl;
    // A 4xx answer to the collectors-only address, other than 401 or 403, drops it and sets
    // FFilterRefused, then repeats the request with the full URL within the same scrape.
    if (filtered && !answer.Ok && answer.Status >= 400 && answer.Status < 500 && answer.Status != 401 && answer.Status != 403) {
        {
            std::lock_guard lock(FMutex);
            FFiltered.clear();
        }
        FFilterRefused = true;
        request.Url = FUrl;
        answer = FGet(request);
    }
    // The problem starts as the transport error; an answer that does not parse replaces it.
    std::string problem = answer.Error;
    std::optional<TExposition> scrape;
    if (answer.Ok) {
        std::string error;
        scrape = ParseExposition(answer.Body, error);
        if (!scrape) problem = Tellvane::Args(Tellvane::Tr("the answer is no metrics text (%1)"), {error});
    }
    // What the server is, found once it answers: a node_exporter's listing
    // says so; anything else (a Prometheus server's own metrics, a page that
    // is no listing, no such page) is asked whether it is a Prometheus server.
    // Only a listing of node_ metrics or a Prometheus server's build
    // information decides; anything else (a Prometheus server that is still
    // loading its data answers its API with 503 and /metrics with its own
    // metrics; a proxy may guard /api alone) is asked again at the next
    // scrape, as a failed scrape is.
    if (FKind == TKind::Unknown && (answer.Ok || answer.Status == 404)) {
        std::string unanswered;
        if (scrape && HasNodeMetrics(*scrape)) {
            FKind = TKind::NodeExporter;
        } else if (AskIfPrometheus(&unanswered)) {
            FKind = TKind::Prometheus;
            QueryPrometheus();
            return;
        } else {
            Failed(unanswered.empty() ? (problem.empty() ? Tellvane::Tr("no answer") : problem) : unanswered);
            return;
        }
    }
    if (!scrape) {
        Failed(problem);
        return;
    }
    // After the result is stored, only a full scrape of the plain URL, with filtering never
    // refused, sets the collectors-only address for the scrapes after.
    Succeeded(*scrape, NodeExporterSystem(*scrape, HostOfUrl(FUrl)), ServerTime(*scrape));
    if (!filtered && !FFilterRefused)
        if (std::string collectors = CollectorsAddress(FUrl, *scrape); !collectors.empty()) {
            std::lock_guard lock(FMutex);
            FFiltered = std::move(collectors);
        }
}

// A bad address throws EWbemError with the reason before any connection is made. The empty getter
// gives the connection its own session; the Hardware and System providers share that one
// connection.
std::shared_ptr<TWbemNamespaces> NodeExporterNamespaces(const std::string& server, const std::string& caFile,
                                                        const TWatchedMachine& machine)
{
    std::string error;
    const auto url = NodeExporterUrl(server, error);
    if (!url) throw EWbemError(Tellvane::Args(Tellvane::Tr("The server \"%1\" cannot be used: %2"), {server, error}));
    auto connection = std::make_shared<TNodeExporterConnection>(*url, caFile, TNodeExporterConnection::TGet{},
                                                                std::chrono::steady_clock::now, machine);
    auto namespaces = std::make_shared<TWbemNamespaces>();
    namespaces->Register(std::string(HardwareNamespace),
                         std::make_shared<TRemoteClasses>(connection, TRemoteClasses::TWhich::Hardware));
    namespaces->Register(std::string(SystemNamespace), std::make_shared<TRemoteClasses>(connection, TRemoteClasses::TWhich::System));
    return namespaces;
}
