#include "PrometheusSource.h"

#include "Exposition.h"
#include "NodeExporterMapping.h"
#include "NodeExporterSource.h"
#include "RemoteAddress.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Answers of the API are small but for the past's, which grows with the
// machine's sensors: a few MB for a large server's 100 seconds.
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

std::optional<std::string> PrometheusApiBase(const TRemoteAccess& server, std::string* unanswered, bool* silent)
{
    // The API lives where the listing would: the address without "/metrics".
    std::string base = server.Url.substr(0, server.Url.find('?'));
    if (base.ends_with("/metrics")) base.resize(base.size() - 8);
    while (base.ends_with('/')) base.pop_back();
    const THttpAnswer answer = server.Ask(base + "/api/v1/status/buildinfo", 64 * 1024);
    if (!answer.Ok && unanswered) *unanswered = AnswerProblem(answer);
    if (silent) *silent = answer.Status == 0;
    if (!answer.Ok || !ParsePrometheusBuildInfo(answer.Body)) return std::nullopt;
    return base;
}

std::optional<std::vector<TPrometheusTarget>> PrometheusInstances(const TRemoteAccess& api, std::string& error)
{
    const THttpAnswer listed = api.Ask(api.Url + "/api/v1/targets?state=active");
    if (!listed.Ok) {
        error = AnswerProblem(listed);
        return std::nullopt;
    }
    auto targets = ParsePrometheusTargets(listed.Body, error);
    if (!targets) return std::nullopt;
    // Which of them are node_exporters: those that gave node_exporter's
    // metrics lately. A target that is not up cannot be told: it is listed.
    std::map<std::pair<std::string, std::string>, std::string> nodes; // (instance, job) to its host name
    const THttpAnswer asked = api.Ask(api.Url + "/api/v1/query?query=" + UrlEncoded(NodeInstancesQuery));
    double at = 0;
    std::string ignored;
    if (const auto vector = asked.Ok ? ParsePrometheusVector(asked.Body, at, ignored, true) : std::nullopt)
        for (const TMetricSample& s : vector->Samples) {
            std::string& host = nodes[{s.Label("instance"), s.Label("job")}];
            if (!s.Label("nodename").empty()) host = s.Label("nodename");
        }
    std::erase_if(*targets, [&](const TPrometheusTarget& t) { return t.Health == "up" && !nodes.count({t.Instance, t.Job}); });
    for (TPrometheusTarget& t : *targets)
        if (const auto found = nodes.find({t.Instance, t.Job}); found != nodes.end()) t.HostName = found->second;
    return targets;
}

TMachineInstances ListMachineInstances(const std::string& server, const std::string& caFile,
                                       const TRemoteAccess::TGet& given)
{
    TMachineInstances result;
    const auto url = NodeExporterUrl(server, result.Error);
    if (!url) return result;
    TRemoteAccess::TGet get = given;
    if (!get) get = [session = std::make_shared<THttpSession>()](const THttpRequest& request) { return session->Get(request); };
    const TRemoteAccess access{*url, caFile, get};
    std::string unanswered;
    const auto base = PrometheusApiBase(access, &unanswered);
    if (!base) {
        // A node_exporter says so by its listing; any other answer tells
        // nothing yet (the page keeps the machine chosen and asks again).
        const THttpAnswer listing = access.Ask(*url);
        std::string ignored;
        const auto scrape = listing.Ok ? ParseExposition(listing.Body, ignored) : std::nullopt;
        if (!scrape || !HasNodeMetrics(*scrape))
            result.Error = !unanswered.empty() ? unanswered : listing.Ok ? Tellvane::Tr("no answer") : AnswerProblem(listing);
        return result;
    }
    result.Prometheus = true;
    if (auto instances = PrometheusInstances({*base, caFile, get}, result.Error)) result.Instances = std::move(*instances);
    return result;
}

std::unique_ptr<TPrometheusSource> TPrometheusSource::Asked(const TRemoteAccess& server, TWatchedMachine wanted,
                                                            std::string* unanswered)
{
    const auto base = PrometheusApiBase(server, unanswered);
    if (!base) return nullptr;
    return std::unique_ptr<TPrometheusSource>(new TPrometheusSource(server, {*base, server.CaFile, server.Get}, std::move(wanted)));
}

TPrometheusSource::TPrometheusSource(TRemoteAccess server, TRemoteAccess api, TWatchedMachine wanted)
    : FServer(std::move(server)), FApi(std::move(api)), FWantedMachine(std::move(wanted))
{
}

bool TPrometheusSource::ChooseInstance(TRemoteReading& failure)
{
    if (FChosen) return true;
    // Both named: nothing to ask.
    if (!FWantedMachine.Instance.empty() && !FWantedMachine.Job.empty()) {
        FInstance = FWantedMachine.Instance;
        FJob = FWantedMachine.Job;
        FChosen = true;
        return true;
    }
    const std::string serverHost = HostOfUrl(FApi.Url);
    std::string problem;
    const auto instances = PrometheusInstances(FApi, problem);
    if (!instances) {
        failure = TRemoteReading::Failed(problem);
        return false;
    }
    // None named: the first the server watches.
    if (FWantedMachine.Instance.empty()) {
        if (instances->empty()) {
            failure = TRemoteReading::Failed(Tellvane::Tr("it watches no node_exporter"),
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
        failure = TRemoteReading::Failed(
            Tellvane::Args(Tellvane::Tr("watched under several jobs: %1"), {jobs}),
            Tellvane::Args(Tellvane::Tr("The instance %1 is watched under several jobs (%2): choose one in the settings"), {FInstance, jobs}));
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

TRemoteReading TPrometheusSource::Read()
{
    const std::string serverHost = HostOfUrl(FApi.Url);
    TRemoteReading failure;
    if (!ChooseInstance(failure)) return failure;
    const THttpAnswer answer = FApi.Ask(FApi.Url + "/api/v1/query?query=" + UrlEncoded(InstanceQuery({FInstance, FJob})));
    if (!answer.Ok) return TRemoteReading::Failed(AnswerProblem(answer));
    double evaluatedAt = 0;
    std::string error;
    auto vector = ParsePrometheusVector(answer.Body, evaluatedAt, error);
    if (!vector) return TRemoteReading::Failed(error);
    TRemoteReading reading;
    reading.Time = TakeSampleTime(*vector);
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
        const auto targets = PrometheusInstances(FApi, problem);
        const TPrometheusTarget* target = nullptr;
        if (targets)
            for (const TPrometheusTarget& t : *targets)
                if (t.Instance == FInstance && (FJob.empty() || t.Job == FJob)) target = &t;
        FScrapeInterval = target && target->ScrapeIntervalSeconds > 0 ? target->ScrapeIntervalSeconds : DefaultScrapeInterval;
        if (!up)
            return TRemoteReading::Failed(
                Tellvane::Args(Tellvane::Tr("not watched by the Prometheus server at %1"), {serverHost}),
                Tellvane::Args(Tellvane::Tr("The instance %1 is not watched by the Prometheus server at %2"), {FInstance, serverHost}));
        if (*up != 1) {
            const std::string why =
                target && !target->LastError.empty() ? ScrapeErrorReasonFirst(target->LastError) : Tellvane::Tr("its last scrape failed");
            return TRemoteReading::Failed(Tellvane::Args(Tellvane::Tr("down: %1"), {why}),
                                          Tellvane::Args(Tellvane::Tr("The instance %1 is down: %2"), {FInstance, why}));
        }
    }
    FEvaluatedAt = evaluatedAt;
    FAnswerBytes = answer.Body.size();
    FSeries = scrape.Samples.size();
    // The computer line names the instance; the machine's own name and model follow.
    TWbemObject system = NodeExporterSystem(scrape, FInstance);
    const std::string host = system.Text("CSName"), model = system.Text("Description");
    const std::string own = host == FInstance ? model : model.empty() ? host : host + ", " + model;
    system.Set("CSName", FInstance).Set("Description", own);
    if (reading.Time && evaluatedAt - *reading.Time > 2 * FScrapeInterval)
        system.Set("Status", Tellvane::Args(Tellvane::Tr("newest sample %1 s old"),
                                            {std::to_string(static_cast<long long>(evaluatedAt - *reading.Time))}));
    reading.System = std::move(system);
    reading.Scrape = std::move(scrape);
    return reading;
}

std::optional<TRemotePast> TPrometheusSource::Past(int columns)
{
    // The seconds before the live one, and before them the samples in force
    // then, whose counters give the first column its rates.
    const int lead = std::clamp(static_cast<int>(std::ceil(FScrapeInterval)) + 1, 2, 61);
    const int steps = columns + lead;
    const double end = FEvaluatedAt - 1;
    const double start = end - (steps - 1);
    const THttpAnswer answer =
        FApi.Ask(FApi.Url + "/api/v1/query_range?query=" + UrlEncoded(InstanceQuery({FInstance, FJob})) + "&start=" + Seconds(start) +
                     "&end=" + Seconds(end) + "&step=1",
                 PastAnswerBound(FAnswerBytes, FSeries, steps));
    std::string error;
    auto frames = answer.Ok ? ParsePrometheusMatrix(answer.Body, start, 1, steps, error) : std::nullopt;
    if (!frames) return std::nullopt; // the diagrams start empty, as from a node_exporter
    TRemotePast past;
    past.Lead = lead;
    past.Seconds.reserve(frames->size());
    double step = start;
    for (TExposition& frame : *frames) {
        const std::optional<double> time = TakeSampleTime(frame);
        // The server answers each step with the last sample of the five
        // minutes before it: a sample older than two scrape intervals at its
        // step was not renewed (the server or the machine was away then), and
        // that second has none, a gap as the live window shows it.
        if (time && step - *time > 2 * FScrapeInterval) past.Seconds.push_back({std::nullopt, TExposition()});
        else past.Seconds.push_back({time, std::move(frame)});
        step += 1;
    }
    return past;
}
