#pragma once
// A node_exporter's own listing as a source of the machine's metrics: one
// GET of /metrics a read, asking only for the collectors the mapping reads
// once the server has said which it runs.

#include "RemoteSource.h"

#include <optional>
#include <string>

class TNodeExporterSource : public IRemoteSource {
public:
    explicit TNodeExporterSource(TRemoteAccess access) : FAccess(std::move(access)) {}

    TRemoteReading Read() override;
    void Lost() override { FFiltered.clear(); }
    std::string Address() const override { return FFiltered.empty() ? FAccess.Url : FFiltered; }

    // The reading of an answer to the plain address (the one that told what
    // the server is, or a read's).
    TRemoteReading Taken(const THttpAnswer& answer, bool filtered);

private:
    TRemoteAccess FAccess;
    std::string FFiltered;       // the address with collect[], once known; empty: plain
    bool FFilterRefused = false; // the server answered no to collect[]
};

// The scrape address that asks only for the mapped collectors the server
// runs (those a full scrape names in node_scrape_collector_success); empty
// when the scrape names none of them.
std::string CollectorsAddress(const std::string& url, const TExposition& fullScrape);

// Whether a listing is a node_exporter's (a Prometheus server's own metrics
// hold none of its metrics).
bool HasNodeMetrics(const TExposition& scrape);

// The time the machine read its clock at, as its node_exporter tells it
// (node_time_seconds).
std::optional<double> ServerTime(const TExposition& scrape);
