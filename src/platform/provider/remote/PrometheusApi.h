#pragma once
// What the gadget asks of a Prometheus server's HTTP API (/api/v1), and its
// JSON answers read into the records the node_exporter mapping reads:
//
// | request | answer |
// |---|---|
// | status/buildinfo | whether the server is a Prometheus server at all |
// | targets | the watched machines: instance, job, health, last error, scrape interval |
// | query (instant) | one machine's node_exporter metrics as the server last scraped them |
// | query_range | the same for every second of a past stretch of time |
//
// The answers are parsed by simdjson; nothing in them is trusted: a
// field of the wrong kind makes the answer unusable, with the reason.

#include "Exposition.h"
#include "Wbem.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The server's version when `body` is a Prometheus server's answer to
// /api/v1/status/buildinfo; nothing for anything else (a node_exporter
// answers every path with a page of its own).
std::optional<std::string> ParsePrometheusBuildInfo(std::string_view body);

struct TPrometheusTarget {
    std::string Instance;
    std::string Job;
    std::string Health;    // "up", "down" or "unknown"
    std::string LastError; // the last scrape's error; empty after a good one
    double ScrapeIntervalSeconds = 0; // 0 where the server does not say
    std::string HostName = {}; // the machine's own name (node_uname_info's nodename); empty where not told
    bool operator==(const TPrometheusTarget&) const = default;
};

// What the Machine page shows of an address: whether it is a Prometheus
// server, and then the instances it watches (or why they cannot be listed).
struct TMachineInstances {
    bool Prometheus = false;
    std::vector<TPrometheusTarget> Instances;
    std::string Error; // why the server cannot be asked; empty when it answered
};

// The active targets of an answer to /api/v1/targets, in the server's order.
std::optional<std::vector<TPrometheusTarget>> ParsePrometheusTargets(std::string_view body, std::string& error);

// The server's own reason in an answer with "status": "error"; nothing for
// any other answer.
std::optional<std::string> ParsePrometheusError(std::string_view body);

// A scrape error as the server words it, its reason first: the server
// writes the request before the reason ("Get \"http://…/metrics\": dial tcp
// …: connect: connection refused"), and a line cut at its end would show the
// address and lose the reason. "connection refused (Get \"http://…/metrics\":
// dial tcp …: connect)"; a text of one part as it is.
std::string ScrapeErrorReasonFirst(std::string_view error);

// A Prometheus duration ("1s", "15s", "1m30s", "500ms") in seconds; nothing
// for anything else.
std::optional<double> ParsePrometheusDuration(std::string_view text);

// The labels of a sample as it is read: views into the answer, valid during
// the call that gets them.
using TLabelViews = std::vector<std::pair<std::string_view, std::string_view>>;
using TVectorSampleVisitor = std::function<void(const TLabelViews& labels, double time, double value)>;

// Each sample of an instant query's vector, in the server's order, without
// a copy of its labels: for a reader of many samples that keeps few of
// their texts. False, and why, where the answer is none.
bool ForEachVectorSample(std::string_view body, std::string& error, const TVectorSampleVisitor& visit);

// Each series of a range query's matrix with its points (time, value), in
// the server's order; the labels and points are valid during the call.
using TMatrixPoints = std::vector<std::pair<double, double>>;
using TMatrixSeriesVisitor = std::function<void(const TLabelViews& labels, const TMatrixPoints& points)>;
bool ForEachMatrixSeries(std::string_view body, std::string& error, const TMatrixSeriesVisitor& visit);

// An instant query's vector: each element a sample named by its __name__,
// with its other labels but `instance` and `job` (the server's, not the
// machine's; kept with `targetLabels`), in the order the server gave.
// `evaluatedAt` gets the query's time.
std::optional<TExposition> ParsePrometheusVector(std::string_view body, double& evaluatedAt, std::string& error,
                                                 bool targetLabels = false);

// A range query's matrix as one exposition per step (`steps` of them from
// `start`, `step` seconds apart): the value each series had at that step,
// a series without one left out.
std::optional<std::vector<TExposition>> ParsePrometheusMatrix(std::string_view body, double start, double step, int steps,
                                                              std::string& error);

// The text of a PromQL string: quoted, with \ and " escaped.
std::string PromqlString(std::string_view text);

// The selector of the node_exporter metrics the mapping reads, of one
// machine (its instance, and its job where known).
std::string NodeMetricsSelector(const TWatchedMachine& machine);

// The label set to a query's answer that marks the time the server took the
// machine's newest sample: the server's own timestamp of a series every
// node_exporter gives, whatever collectors it runs
// (node_scrape_collector_success).
inline constexpr const char* SampleTimeLabel = "tellvane";
inline constexpr const char* SampleTimeValue = "sample_time";

// The machine's mapped metrics, its `up` and the time its newest sample was
// taken: one cycle's instant query, and the past's range query.
std::string InstanceQuery(const TWatchedMachine& machine);

// The node_exporter instances of the server from an answer of
// NodeInstancesQuery (instance and job): those a machine has shown
// node_exporter's metrics under in the last hour, by the one series every
// node_exporter has, whatever collectors it runs.
// The machines' own names come with them, where a node_exporter runs the uname
// collector (a series with the label nodename).
inline constexpr const char* NodeInstancesQuery =
    "group by (instance, job) (last_over_time(node_scrape_collector_success[1h]))"
    " or group by (instance, job, nodename) (last_over_time(node_uname_info[1h]))";

// "%XX" for every byte of `text` but letters, digits and -._~.
std::string UrlEncoded(std::string_view text);
