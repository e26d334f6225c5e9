/*
 * Reads a node_exporter's metrics over HTTP and turns each answer into a reading. Read asks at
 * Address(), which becomes a collect[]-filtered address once an unfiltered scrape has shown which
 * collectors ran. Taken then parses only the mapped metrics, builds the system object and the
 * server time, and works out that filtered address through CollectorsAddress. If a filtered
 * request is refused, the filter is dropped for good and the plain address is asked again. Lost
 * clears the filter, so the next read scrapes the whole listing.
 */
#include "NodeExporterSource.h"

#include "NodeExporterMapping.h"
#include "RemoteAddress.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <set>

TRemoteReading TNodeExporterSource::Read()
{
    THttpRequest request;
    request.Url = Address();
    request.CaFile = FAccess.CaFile;
    THttpAnswer answer = FAccess.Get(request);
    // A server that will not run the collectors by name (an older one, or a
    // proxy in front of it that keeps its own query rules) is scraped whole.
    const bool filtered = request.Url != FAccess.Url;
    // 401 and 403 mean access was denied rather than collect[] refused, so they are returned as
    // they are and the filter stays.
    if (filtered && !answer.Ok && answer.Status >= 400 && answer.Status < 500 && answer.Status != 401 && answer.Status != 403) {
        FFiltered.clear();
        FFilterRefused = true;
        request.Url = FAccess.Url;
        answer = FAccess.Get(request);
    }
    return Taken(answer, filtered);
}

TRemoteReading TNodeExporterSource::Taken(const THttpAnswer& answer, bool filtered)
{
    if (!answer.Ok) return TRemoteReading::Failed(answer.Error);
    std::string error;
    // The mapping reads its table's metrics alone: the rest is not held.
    auto scrape = ParseExposition(answer.Body, error, IsMappedMetric);
    if (!scrape) return TRemoteReading::Failed(Tellvane::Args(Tellvane::Tr("the answer is no metrics text (%1)"), {error}));
    TRemoteReading reading;
    reading.System = NodeExporterSystem(*scrape, HostOfUrl(FAccess.Url));
    reading.Time = ServerTime(*scrape);
    // Only an unfiltered scrape lists every collector that ran, so the filter is worked out from
    // that kind of scrape alone.
    if (!filtered && !FFilterRefused) FFiltered = CollectorsAddress(FAccess.Url, *scrape);
    reading.Scrape = std::move(scrape);
    return reading;
}

std::string CollectorsAddress(const std::string& url, const TExposition& fullScrape)
{
    std::set<std::string, std::less<>> ran;
    for (const TMetricSample& s : fullScrape.Samples)
        if (s.Name == "node_scrape_collector_success") ran.insert(s.Label("collector"));
    std::string query;
    for (const std::string_view collector : MappedCollectors())
        if (ran.count(collector)) query += (query.empty() ? "" : "&") + std::string("collect%5B%5D=") + std::string(collector);
    if (query.empty()) return {};
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

bool HasNodeMetrics(const TExposition& scrape)
{
    return std::any_of(scrape.Samples.begin(), scrape.Samples.end(), [](const TMetricSample& s) { return s.Name.starts_with("node_"); });
}

std::optional<double> ServerTime(const TExposition& scrape)
{
    for (const TMetricSample& s : scrape.Samples)
        if (s.Name == "node_time_seconds" && std::isfinite(s.Value)) return s.Value;
    return std::nullopt;
}
