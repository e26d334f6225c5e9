/*
 * Turns answers of the Prometheus HTTP API into the program's types and builds the queries sent to
 * it. Every parser goes through ParseJson and Data, which reject an answer that is no JSON or not
 * "success", leaving the reason in error. ReadMetric and ReadPoint then turn each series into a
 * TMetricSample like an exposition line's, dropping instance and job unless target labels are
 * asked for. A vector answer becomes one TExposition, and a matrix answer one per step of a time
 * grid. The query builders quote instance names with PromqlString, and UrlEncoded escapes text for
 * a URL.
 */
#include "PrometheusApi.h"

#include "NodeExporterMapping.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {

using TJson = nlohmann::json;

// The document, or nothing when it is no JSON (nlohmann-json raises no
// exception with allow_exceptions = false: a discarded value instead).
std::optional<TJson> ParseJson(std::string_view body, std::string& error)
{
    TJson document = TJson::parse(body.begin(), body.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "the answer is no JSON";
        return std::nullopt;
    }
    return document;
}

// Null for a non-object or a missing member, so callers can chain lookups without checking each
// level's type.
const TJson* Member(const TJson& object, const char* name)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// An absent or non-string value reads as an empty string.
std::string Text(const TJson* value) { return value && value->is_string() ? value->get<std::string>() : std::string(); }

// The "data" of a successful answer; nothing with the server's own reason
// for an answer with "status": "error".
const TJson* Data(const TJson& document, std::string& error)
{
    const std::string status = Text(Member(document, "status"));
    // The reason is the answer's "error" text, empty when it gives none.
    if (status == "error") {
        error = "the server answers: " + Text(Member(document, "error"));
        return nullptr;
    }
    const TJson* data = Member(document, "data");
    // Any other status, or a missing "data", means the server is not speaking this API.
    if (status != "success" || !data) {
        error = "the answer is no answer of a Prometheus server";
        return nullptr;
    }
    return data;
}

// [time, "value"] as the API writes a sample.
bool ReadPoint(const TJson& point, double& time, double& value)
{
    // The time must be a JSON number and the value a string, which ParseSampleValue reads as the
    // exposition format writes it.
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_string()) return false;
    time = point[0].get<double>();
    const auto parsed = ParseSampleValue(point[1].get_ref<const std::string&>());
    if (!parsed) return false;
    value = *parsed;
    return true;
}

// A series' labels as a sample's: __name__ its name, instance and job left out.
bool ReadMetric(const TJson* metric, TMetricSample& sample, bool targetLabels = false)
{
    if (!metric || !metric->is_object()) return false;
    for (const auto& [name, value] : metric->items()) {
        // One label value that is no string rejects the whole series.
        if (!value.is_string()) return false;
        if (name == "__name__") {
            sample.Name = value.get<std::string>();
        } else if (targetLabels || (name != "instance" && name != "job")) {
            sample.Labels.emplace_back(name, value.get<std::string>());
        }
    }
    return true;
}

} // namespace

std::optional<std::string> ParsePrometheusBuildInfo(std::string_view body)
{
    std::string error;
    const auto document = ParseJson(body, error);
    // A server counts as Prometheus only when "data" holds a non-empty "version"; the reason for
    // anything else is dropped.
    if (!document) return std::nullopt;
    const TJson* data = Data(*document, error);
    const std::string version = data ? Text(Member(*data, "version")) : std::string();
    if (version.empty()) return std::nullopt;
    return version;
}

std::optional<double> ParsePrometheusDuration(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    // "ms" must come before "m": otherwise "500ms" would read as 500 minutes followed by an
    // unknown "s". Example: "1h30m" gives 3600 + 1800 = 5400 seconds.
    static constexpr std::pair<std::string_view, double> Units[] = {{"ms", 0.001}, {"y", 365 * 86400.0}, {"w", 7 * 86400.0},
                                                                    {"d", 86400.0}, {"h", 3600.0},        {"m", 60.0},
                                                                    {"s", 1.0}};
    double total = 0;
    while (!text.empty()) {
        std::uint64_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Each part must start with digits: "h", "-1s" and "1.5s" fail ("1" is read, then ".5s"
        // has no unit).
        if (ec != std::errc{} || end == text.data()) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        bool known = false;
        for (const auto& [unit, seconds] : Units)
            if (text.starts_with(unit)) {
                total += static_cast<double>(number) * seconds;
                text.remove_prefix(unit.size());
                known = true;
                break;
            }
        if (!known) return std::nullopt;
    }
    return total;
}

std::optional<std::vector<TPrometheusTarget>> ParsePrometheusTargets(std::string_view body, std::string& error)
{
    const auto document = ParseJson(body, error);
    if (!document) return std::nullopt;
    const TJson* data = Data(*document, error);
    if (!data) return std::nullopt;
    const TJson* active = Member(*data, "activeTargets");
    if (!active || !active->is_array()) {
        error = "the answer lists no targets";
        return std::nullopt;
    }
    std::vector<TPrometheusTarget> targets;
    for (const TJson& entry : *active) {
        const TJson* labels = Member(entry, "labels");
        TPrometheusTarget target;
        target.Instance = labels ? Text(Member(*labels, "instance")) : std::string();
        target.Job = labels ? Text(Member(*labels, "job")) : std::string();
        // A target without an instance label is left out; one whose interval cannot be read gets
        // 0.
        if (target.Instance.empty()) continue;
        target.Health = Text(Member(entry, "health"));
        target.LastError = Text(Member(entry, "lastError"));
        target.ScrapeIntervalSeconds = ParsePrometheusDuration(Text(Member(entry, "scrapeInterval"))).value_or(0);
        targets.push_back(std::move(target));
    }
    return targets;
}

std::optional<TExposition> ParsePrometheusVector(std::string_view body, double& evaluatedAt, std::string& error,
                                                 bool targetLabels)
{
    const auto document = ParseJson(body, error);
    if (!document) return std::nullopt;
    const TJson* data = Data(*document, error);
    if (!data) return std::nullopt;
    const TJson* result = Member(*data, "result");
    if (Text(Member(*data, "resultType")) != "vector" || !result || !result->is_array()) {
        error = "the answer holds no vector";
        return std::nullopt;
    }
    TExposition out;
    out.Samples.reserve(result->size());
    for (const TJson& series : *result) {
        TMetricSample sample;
        double time = 0;
        const TJson* point = Member(series, "value");
        if (!ReadMetric(Member(series, "metric"), sample, targetLabels) || !point || !ReadPoint(*point, time, sample.Value)) {
            error = "a sample of the answer is no sample";
            return std::nullopt;
        }
        // Ends as the time of the last series; an empty vector leaves evaluatedAt as the caller
        // set it.
        evaluatedAt = time;
        out.Samples.push_back(std::move(sample));
    }
    return out;
}

std::optional<std::vector<TExposition>> ParsePrometheusMatrix(std::string_view body, double start, double step, int steps,
                                                              std::string& error)
{
    const auto document = ParseJson(body, error);
    if (!document) return std::nullopt;
    const TJson* data = Data(*document, error);
    if (!data) return std::nullopt;
    const TJson* result = Member(*data, "result");
    // A negative step count or a step that is not positive (NaN included, by the negated test) is
    // refused, so the division below never divides by zero.
    if (Text(Member(*data, "resultType")) != "matrix" || !result || !result->is_array() || steps < 0 || !(step > 0)) {
        error = "the answer holds no matrix";
        return std::nullopt;
    }
    // Slot i holds the samples of the time start + i * step.
    std::vector<TExposition> out(static_cast<std::size_t>(steps));
    for (const TJson& series : *result) {
        TMetricSample sample;
        const TJson* values = Member(series, "values");
        if (!ReadMetric(Member(series, "metric"), sample) || !values || !values->is_array()) {
            error = "a series of the answer is no series";
            return std::nullopt;
        }
        for (const TJson& point : *values) {
            double time = 0;
            if (!ReadPoint(point, time, sample.Value) || !std::isfinite(time)) {
                error = "a sample of the answer is no sample";
                return std::nullopt;
            }
            // Each point goes to the nearest step. With start 1000, step 1 and 100 steps, time
            // 1042.4 goes to slot 42, and 1099.6 rounds to 100 and is dropped. The series' name
            // and labels are copied into each slot; only Value changes.
            const double at = std::round((time - start) / step);
            if (at < 0 || at >= steps) continue;
            out[static_cast<std::size_t>(at)].Samples.push_back(sample);
        }
    }
    return out;
}

std::string PromqlString(std::string_view text)
{
    // A PromQL string literal: a backslash or quote gets a backslash before it and a newline
    // becomes \n, so a"b becomes "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

std::string NodeMetricsSelector(const std::string& instance)
{
    // Selects every mapped metric of one instance by matching __name__ against the pattern.
    return std::string("{__name__=~\"") + MappedMetricsPattern + "\",instance=" + PromqlString(instance) + "}";
}

std::string InstanceQuery(const std::string& instance)
{
    // The "or" adds one series holding when node_time_seconds was sampled; label_replace with an
    // empty source and regex sets SampleTimeLabel to SampleTimeValue, so the parser can pick it
    // out.
    return NodeMetricsSelector(instance) + " or label_replace(timestamp(node_time_seconds{instance=" + PromqlString(instance) +
           "}), \"" + SampleTimeLabel + "\", \"" + SampleTimeValue + "\", \"\", \"\")";
}

std::string UrlEncoded(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Only the unreserved characters of RFC 3986 stay as they are. Every other byte, including
        // each byte of UTF-8 text, becomes %XX in upper-case hex: a space becomes %20 and "="
        // becomes %3D.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}
