// The connection's side for a Prometheus server: which server it is, which
// of its machines is shown, one instant query a cycle, the past at connection.

#include "Exposition.h"
#include "NodeExporterMapping.h"
#include "NodeExporterProvider.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

// Answers of the API are small but for the past's, which grows with the
// machine's sensors: a few MB for a large server's 100 seconds.
constexpr std::size_t SmallAnswer = 4 * 1024 * 1024;
constexpr std::size_t PastAnswer = 64 * 1024 * 1024;

// The most the past's answer may take: the instant answer's size, and for
// each of its series (half as many again for series that were there before,
// and a few) a point a step of 48 bytes ([1765000000.123,"1.2345678901234567e+09"],
// the longest the server writes). A larger answer is refused unread: a
// parse holds several times an answer's size, and the gadget rests at a
// few tens of MB.
std::size_t PastAnswerBound(std::size_t instantBytes, std::size_t series, int steps)
{
    const std::size_t points = (series + series / 2 + 16) * static_cast<std::size_t>(std::max(steps, 1));
    return std::min(PastAnswer, instantBytes + points * 48 + 64 * 1024);
}
// The scrape interval assumed where the server does not say (its default).
constexpr double DefaultScrapeInterval = 60;

THttpAnswer AskServer(const TNodeExporterConnection::TGet& get, const std::string& address, const std::string& caFile,
                      std::size_t maxBytes = SmallAnswer)
{
    THttpRequest request;
    request.Url = address;
    request.CaFile = caFile;
    request.MaxBytes = maxBytes;
    return get(request);
}

// Why an answer is none: the server's own reason where it gives one.
std::string AnswerProblem(const THttpAnswer& answer)
{
    if (answer.Status != 0)
        if (const auto reason = ParsePrometheusError(answer.Body))
            return Tellvane::Args(Tellvane::Tr("the server answers: %1"), {*reason});
    return answer.Error.empty() ? Tellvane::Tr("no answer") : answer.Error;
}

std::string Seconds(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

std::optional<std::string> PrometheusApiBase(const TNodeExporterConnection::TGet& get, const std::string& url,
                                             const std::string& caFile, std::string* unanswered, bool* silent)
{
    // The API lives where the listing would: the address without "/metrics".
    std::string base = url.substr(0, url.find('?'));
    if (base.ends_with("/metrics")) base.resize(base.size() - 8);
    while (base.ends_with('/')) base.pop_back();
    const THttpAnswer answer = AskServer(get, base + "/api/v1/status/buildinfo", caFile, 64 * 1024);
    if (!answer.Ok && unanswered) *unanswered = AnswerProblem(answer);
    if (silent) *silent = answer.Status == 0;
    if (!answer.Ok || !ParsePrometheusBuildInfo(answer.Body)) return std::nullopt;
    return base;
}

std::optional<std::vector<TPrometheusTarget>> PrometheusInstances(const TNodeExporterConnection::TGet& get,
                                                                  const std::string& apiBase, const std::string& caFile,
                                                                  std::string& error)
{
    const THttpAnswer listed = AskServer(get, apiBase + "/api/v1/targets?state=active", caFile);
    if (!listed.Ok) {
        error = AnswerProblem(listed);
        return std::nullopt;
    }
    auto targets = ParsePrometheusTargets(listed.Body, error);
    if (!targets) return std::nullopt;
    // Which of them are node_exporters: those a machine's node_uname_info
    // came from lately. A target that is not up cannot be told: it is listed.
    std::set<std::pair<std::string, std::string>> nodes;
    const THttpAnswer asked = AskServer(get, apiBase + "/api/v1/query?query=" + UrlEncoded(NodeInstancesQuery), caFile);
    double at = 0;
    std::string ignored;
    if (const auto vector = asked.Ok ? ParsePrometheusVector(asked.Body, at, ignored, true) : std::nullopt)
        for (const TMetricSample& s : vector->Samples) nodes.emplace(s.Label("instance"), s.Label("job"));
    std::erase_if(*targets, [&](const TPrometheusTarget& t) { return t.Health == "up" && !nodes.count({t.Instance, t.Job}); });
    return targets;
}

TMachineInstances ListMachineInstances(const std::string& server, const std::string& caFile,
                                       const TNodeExporterConnection::TGet& given)
{
    TMachineInstances result;
    const auto url = NodeExporterUrl(server, result.Error);
    if (!url) return result;
    TNodeExporterConnection::TGet get = given;
    if (!get) get = [session = std::make_shared<THttpSession>()](const THttpRequest& request) { return session->Get(request); };
    std::string unanswered;
    const auto base = PrometheusApiBase(get, *url, caFile, &unanswered);
    if (!base) {
        // A node_exporter says so by its listing; any other answer tells
        // nothing yet (the page keeps the machine chosen and asks again).
        const THttpAnswer listing = AskServer(get, *url, caFile);
        std::string ignored;
        const auto scrape = listing.Ok ? ParseExposition(listing.Body, ignored) : std::nullopt;
        if (!scrape || !HasNodeMetrics(*scrape))
            result.Error = !unanswered.empty() ? unanswered : listing.Ok ? Tellvane::Tr("no answer") : AnswerProblem(listing);
        return result;
    }
    result.Prometheus = true;
    if (auto instances = PrometheusInstances(get, *base, caFile, result.Error)) result.Instances = std::move(*instances);
    return result;
}

THttpAnswer TNodeExporterConnection::Ask(const std::string& path) { return AskServer(FGet, FApiBase + path, FCaFile); }

bool TNodeExporterConnection::AskIfPrometheus(std::string* unanswered)
{
    const auto base = PrometheusApiBase(FGet, FUrl, FCaFile, unanswered);
    if (!base) return false;
    FApiBase = *base;
    return true;
}

bool TNodeExporterConnection::ChooseInstance()
{
    if (FChosen) return true;
    // Both named: nothing to ask.
    if (!FWantedMachine.Instance.empty() && !FWantedMachine.Job.empty()) {
        FInstance = FWantedMachine.Instance;
        FJob = FWantedMachine.Job;
        FChosen = true;
        return true;
    }
    const std::string serverHost = HostOfUrl(FApiBase);
    std::string problem;
    const auto instances = PrometheusInstances(FGet, FApiBase, FCaFile, problem);
    if (!instances) {
        Failed(problem);
        return false;
    }
    // None named: the first the server watches.
    if (FWantedMachine.Instance.empty()) {
        if (instances->empty()) {
            Failed(Tellvane::Tr("it watches no node_exporter"),
                   Tellvane::Args(Tellvane::Tr("The Prometheus server at %1 watches no node_exporter"), {serverHost}));
            return false;
        }
        FInstance = instances->front().Instance;
        FJob = instances->front().Job;
        FScrapeInterval = instances->front().ScrapeIntervalSeconds;
        FChosen = true;
        return true;
    }
    // An instance without its job: the job of the only node_exporter target
    // with that instance. Where several share it (the instance relabelled to
    // the host's name), which one is meant cannot be told: the user chooses.
    FInstance = FWantedMachine.Instance;
    std::vector<const TPrometheusTarget*> targets;
    for (const TPrometheusTarget& t : *instances)
        if (t.Instance == FInstance) targets.push_back(&t);
    if (targets.size() > 1) {
        std::string jobs;
        for (const TPrometheusTarget* t : targets) jobs += (jobs.empty() ? "" : ", ") + t->Job;
        Failed(Tellvane::Args(Tellvane::Tr("watched under several jobs: %1"), {jobs}),
               Tellvane::Args(Tellvane::Tr("The instance %1 is watched under several jobs (%2): choose one in the settings"),
                              {FInstance, jobs}));
        return false;
    }
    // Not watched at all: the query says so, and keeps asking.
    FJob = targets.empty() ? std::string() : targets.front()->Job;
    if (!targets.empty()) FScrapeInterval = targets.front()->ScrapeIntervalSeconds;
    FChosen = !targets.empty();
    return true;
}

namespace {

// The time series the sample-time label marks out of a query's answer: when
// the server took the machine's newest sample.
std::optional<double> TakeSampleTime(TExposition& answer)
{
    std::optional<double> time;
    std::erase_if(answer.Samples, [&](const TMetricSample& s) {
        if (s.Label(SampleTimeLabel) != SampleTimeValue) return false;
        if (std::isfinite(s.Value)) time = s.Value;
        return true;
    });
    return time;
}

} // namespace

void TNodeExporterConnection::QueryPrometheus()
{
    const std::string serverHost = HostOfUrl(FApiBase);
    if (!ChooseInstance()) return;
    const THttpAnswer answer = Ask("/api/v1/query?query=" + UrlEncoded(InstanceQuery({FInstance, FJob})));
    if (!answer.Ok) {
        Failed(AnswerProblem(answer));
        return;
    }
    double evaluatedAt = 0;
    std::string error;
    auto vector = ParsePrometheusVector(answer.Body, evaluatedAt, error);
    if (!vector) {
        Failed(error);
        return;
    }
    const std::optional<double> sampleTime = TakeSampleTime(*vector);
    std::optional<double> up;
    TExposition scrape;
    scrape.Samples.reserve(vector->Samples.size());
    for (TMetricSample& s : vector->Samples) {
        if (s.Name == "up") {
            up = s.Value;
        } else {
            scrape.Samples.push_back(std::move(s));
        }
    }
    // Down, or not watched at all: the server's targets say why.
    if (!up || *up != 1 || FScrapeInterval == 0) {
        std::string problem;
        const auto targets = PrometheusInstances(FGet, FApiBase, FCaFile, problem);
        const TPrometheusTarget* target = nullptr;
        if (targets)
            for (const TPrometheusTarget& t : *targets)
                if (t.Instance == FInstance && (FJob.empty() || t.Job == FJob)) target = &t;
        FScrapeInterval = target && target->ScrapeIntervalSeconds > 0 ? target->ScrapeIntervalSeconds : DefaultScrapeInterval;
        if (!up) {
            Failed(Tellvane::Args(Tellvane::Tr("not watched by the Prometheus server at %1"), {serverHost}),
                   Tellvane::Args(Tellvane::Tr("The instance %1 is not watched by the Prometheus server at %2"), {FInstance, serverHost}));
            return;
        }
        if (*up != 1) {
            const std::string why =
                target && !target->LastError.empty() ? ScrapeErrorReasonFirst(target->LastError) : Tellvane::Tr("its last scrape failed");
            Failed(Tellvane::Args(Tellvane::Tr("down: %1"), {why}), Tellvane::Args(Tellvane::Tr("The instance %1 is down: %2"), {FInstance, why}));
            return;
        }
    }
    if (FWantHistory) {
        FWantHistory = false;
        FetchHistory(evaluatedAt, answer.Body.size(), scrape.Samples.size());
    }
    // The computer line names the instance; the machine's own name and model follow.
    TWbemObject system = NodeExporterSystem(scrape, FInstance);
    const std::string host = system.Text("CSName"), model = system.Text("Description");
    const std::string own = host == FInstance ? model : model.empty() ? host : host + ", " + model;
    system.Set("CSName", FInstance).Set("Description", own);
    if (sampleTime && evaluatedAt - *sampleTime > 2 * FScrapeInterval)
        system.Set("Status", Tellvane::Args(Tellvane::Tr("newest sample %1 s old"),
                                            {std::to_string(static_cast<long long>(evaluatedAt - *sampleTime))}));
    Succeeded(scrape, std::move(system), sampleTime);
}

void TNodeExporterConnection::FetchHistory(double evaluatedAt, std::size_t instantBytes, std::size_t series)
{
    // The seconds before the live one, and before them the samples in force
    // then, whose counters give the first column its rates.
    const int lead = std::clamp(static_cast<int>(std::ceil(FScrapeInterval)) + 1, 2, 61);
    const int columns = HistorySeconds - 1;
    const int steps = columns + lead;
    const double end = evaluatedAt - 1;
    const double start = end - (steps - 1);
    const THttpAnswer answer = AskServer(FGet,
                                         FApiBase + "/api/v1/query_range?query=" + UrlEncoded(InstanceQuery({FInstance, FJob})) +
                                             "&start=" + Seconds(start) + "&end=" + Seconds(end) + "&step=1",
                                         FCaFile, PastAnswerBound(instantBytes, series, steps));
    std::string error;
    auto frames = answer.Ok ? ParsePrometheusMatrix(answer.Body, start, 1, steps, error) : std::nullopt;
    if (!frames) return; // the diagrams start empty, as from a node_exporter
    const auto nothing = std::make_shared<TState>();
    nothing->Hardware = std::make_shared<const TWbemObjects>();
    nothing->Sensors = std::make_shared<const TWbemObjects>();
    std::vector<std::shared_ptr<const TState>> past;
    std::shared_ptr<const TState> inForce;
    for (int step = 0; step < steps; ++step) {
        TExposition& frame = (*frames)[static_cast<std::size_t>(step)];
        const std::optional<double> time = TakeSampleTime(frame);
        if (!time) {
            // No sample then (the machine was down): the rates start again after.
            inForce.reset();
            FCounters.clear();
            FServerTime.reset();
        } else if (!inForce || !FServerTime || *time != *FServerTime) {
            // Where the server scrapes less often than every second, a sample
            // stands for the seconds until the next.
            inForce = Mapped(frame, TWbemObject("CIM_OperatingSystem"), time);
        }
        if (step >= lead) past.push_back(inForce ? inForce : nothing);
    }
    std::lock_guard lock(FMutex);
    FHistory = std::move(past);
}
