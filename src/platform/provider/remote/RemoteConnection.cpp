#include "RemoteConnection.h"

#include "NodeExporterMapping.h"
#include "NodeExporterSource.h"
#include "PrometheusSource.h"
#include "RemoteAddress.h"
#include "Texts.h"

namespace {

// The problem of a connection before its first scrape has ended.
constexpr const char* NoAnswerYet = Tellvane::Tn("no answer yet");

TRemoteConnection::TGet OwnSession(const std::atomic<bool>* abort)
{
    auto session = std::make_shared<THttpSession>();
    session->SetAbort(abort);
    return [session](const THttpRequest& request) { return session->Get(request); };
}

} // namespace

TRemoteConnection::TRemoteConnection(std::string url, std::string caFile, TGet get, TClock clock, TWatchedMachine machine)
    : FAccess{std::move(url), std::move(caFile), get ? std::move(get) : OwnSession(&FAbort)}, FClock(std::move(clock)),
      FWantedMachine(std::move(machine)), FAddress(FAccess.Url)
{
    auto first = std::make_shared<TState>();
    first->Hardware = std::make_shared<const TWbemObjects>();
    first->Sensors = std::make_shared<const TWbemObjects>();
    TWbemObject os("CIM_OperatingSystem");
    os.Set("CSName", FWantedMachine.Instance.empty() ? HostOfUrl(FAccess.Url) : FWantedMachine.Instance).Set("Description", Tellvane::Tr("connecting")).Set("Caption", std::string("..."))
        .Set("Version", std::string("...")).Set("NumberOfUsers", std::string("-")).Set("NumberOfProcesses", std::string("-"))
        .Set("Status", std::string("Unknown"));
    first->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(os)});
    first->Problem = Tellvane::Tr(NoAnswerYet);
    FState = std::move(first);
    FThread = std::thread([this] { Run(); });
}

TRemoteConnection::~TRemoteConnection()
{
    AbortSessionTransfers(FAbort);
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

long TRemoteConnection::ScrapesEnded() const
{
    std::lock_guard lock(FMutex);
    return FEnded;
}

std::string TRemoteConnection::ScrapeUrl() const
{
    std::lock_guard lock(FMutex);
    return FAddress;
}

std::shared_ptr<const TRemoteConnection::TState> TRemoteConnection::Latest()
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

void TRemoteConnection::ScrapeNow()
{
    std::unique_lock lock(FMutex);
    const long ended = FEnded;
    FWanted = true;
    FFailedAt.reset(); // asked for: no waiting for the retry
    FWake.notify_all();
    FDone.wait(lock, [&] { return FEnded > ended || FStop; });
    FServedAt.reset();
}

void TRemoteConnection::Run()
{
    std::unique_lock lock(FMutex);
    while (true) {
        FWake.wait(lock, [this] { return FStop || FWanted; });
        if (FStop) return;
        // After a failure the server is asked again a second later while the
        // last good scrape still stands for it, then only every few seconds.
        if (FFailedAt) {
            const bool kept = FGoodAt && *FFailedAt - *FGoodAt < KeptFor;
            const auto retry = *FFailedAt + (kept ? std::chrono::seconds(FirstRetry) : std::chrono::seconds(RetryInterval));
            if (FWake.wait_until(lock, retry, [this] { return FStop || !FFailedAt; })) {
                if (FStop) return;
            }
        }
        lock.unlock();
        Scrape();
        lock.lock();
        FWanted = false;
        ++FEnded;
        FDone.notify_all();
    }
}

std::vector<std::shared_ptr<const TRemoteConnection::TState>> TRemoteConnection::TakeHistory()
{
    std::lock_guard lock(FMutex);
    return std::exchange(FHistory, {});
}

std::shared_ptr<TRemoteConnection::TState> TRemoteConnection::Unreachable(const std::string& problem,
                                                                                   bool instanceProblem) const
{
    auto state = std::make_shared<TState>();
    state->Hardware = std::make_shared<const TWbemObjects>();
    state->Sensors = std::make_shared<const TWbemObjects>();
    TWbemObject os("CIM_OperatingSystem");
    // The computer line names the server that cannot be reached (or the
    // instance its Prometheus server cannot show), the next line says why.
    const TWatchedMachine shown = FSource ? FSource->Shown() : TWatchedMachine();
    const bool instance = instanceProblem && !shown.Instance.empty();
    os.Set("CSName", instance ? shown.Instance : HostOfUrl(FAccess.Url))
        .Set("Description", Tellvane::Tr(instance ? Tellvane::Tn("cannot be shown") : Tellvane::Tn("cannot be reached")))
        .Set("Caption", problem)
        .Set("Version", std::string()).Set("NumberOfUsers", std::string("-")).Set("NumberOfProcesses", std::string("-"))
        .Set("Status", std::string("Error"));
    state->System = std::make_shared<const TWbemObjects>(TWbemObjects{std::move(os)});
    state->Problem = problem;
    state->Instance = shown.Instance;
    state->Job = shown.Job;
    return state;
}

void TRemoteConnection::Failed(const std::string& problem, const std::string& sentence)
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
    if (FSource) FSource->Lost();
    FWantHistory = true;
    const long scrapes = FState->Scrapes;
    auto state = Unreachable(problem, !sentence.empty());
    state->Scrapes = scrapes;
    state->Unavailable = sentence;
    FState = std::move(state);
}

std::shared_ptr<TRemoteConnection::TState> TRemoteConnection::Mapped(const TExposition& scrape, TWbemObject system,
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
    if (FSource) {
        const TWatchedMachine shown = FSource->Shown();
        state->Instance = shown.Instance;
        state->Job = shown.Job;
    }
    FMappedLast = state;
    return state;
}

void TRemoteConnection::Succeeded(const TExposition& scrape, TWbemObject system, std::optional<double> serverTime)
{
    const auto now = FClock();
    std::shared_ptr<TState> state;
    if (FSource && FSource->SamplesRepeat() && serverTime && FServerTime && *serverTime == *FServerTime && FMappedLast) {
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
    std::lock_guard lock(FMutex);
    FState = std::move(state);
    FTaken = now;
    FGoodAt = now;
    FFailedAt.reset();
}

void TRemoteConnection::Scrape()
{
    TRemoteReading reading = FSource ? FSource->Read() : FirstRead();
    {
        std::lock_guard lock(FMutex);
        FAddress = FSource ? FSource->Address() : FAccess.Url;
    }
    if (!reading.Scrape) {
        Failed(reading.Problem, reading.Sentence);
        return;
    }
    // A server that keeps the machine's past gives the seconds before this
    // one first: the rates of this one then run from the last of them.
    const bool asked = FPastAsked.exchange(false);
    if ((FWantHistory || asked) && FSource) {
        FWantHistory = false;
        if (auto past = FSource->Past(HistorySeconds - 1)) KeepPast(*past);
    }
    Succeeded(*reading.Scrape, std::move(reading.System), reading.Time);
}

TRemoteReading TRemoteConnection::FirstRead()
{
    // What the server is, found once it answers: a node_exporter's listing
    // says so; anything else (a Prometheus server's own metrics, a page that
    // is no listing, no such page) is asked whether it is a Prometheus server.
    // Only a listing of node_ metrics or a Prometheus server's build
    // information decides; anything else (a Prometheus server that is still
    // loading its data answers its API with 503 and /metrics with its own
    // metrics; a proxy may guard /api alone) is asked again at the next
    // read, as a failed read is.
    THttpRequest request;
    request.Url = FAccess.Url;
    request.CaFile = FAccess.CaFile;
    const THttpAnswer answer = FAccess.Get(request);
    auto node = std::make_unique<TNodeExporterSource>(FAccess);
    TRemoteReading reading = node->Taken(answer, false);
    if (!answer.Ok && answer.Status != 404) return reading;
    if (reading.Scrape && HasNodeMetrics(*reading.Scrape)) {
        FSource = std::move(node);
        return reading;
    }
    std::string unanswered;
    if (auto prometheus = TPrometheusSource::Asked(FAccess, FWantedMachine, &unanswered)) {
        FSource = std::move(prometheus);
        return FSource->Read();
    }
    return TRemoteReading::Failed(!unanswered.empty() ? unanswered : !reading.Problem.empty() ? reading.Problem : Tellvane::Tr("no answer"));
}

void TRemoteConnection::KeepPast(TRemotePast& past)
{
    const auto nothing = std::make_shared<TState>();
    nothing->Hardware = std::make_shared<const TWbemObjects>();
    nothing->Sensors = std::make_shared<const TWbemObjects>();
    std::vector<std::shared_ptr<const TState>> kept;
    std::shared_ptr<const TState> inForce;
    for (std::size_t step = 0; step < past.Seconds.size(); ++step) {
        TRemotePast::TSecond& second = past.Seconds[step];
        if (!second.Time) {
            // No sample then (the machine was down): the rates start again after.
            inForce.reset();
            FCounters.clear();
            FServerTime.reset();
        } else if (!inForce || !FServerTime || *second.Time != *FServerTime) {
            // Where the server scrapes less often than every second, a sample
            // stands for the seconds until the next.
            inForce = Mapped(second.Scrape, TWbemObject("CIM_OperatingSystem"), second.Time);
        }
        if (static_cast<int>(step) >= past.Lead) kept.push_back(inForce ? inForce : nothing);
    }
    std::lock_guard lock(FMutex);
    FHistory = std::move(kept);
}

bool TRemoteConnection::TState::Unanswered() const { return Scrapes == 0 && Problem == Tellvane::Tr(NoAnswerYet); }
