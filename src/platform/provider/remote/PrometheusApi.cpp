/*
 * Reads a Prometheus server's JSON answers with simdjson and builds the PromQL and URL text sent
 * to it. Each reader parses the body with ParseJson, finds the payload through Data or Result, and
 * on an unusable answer fills `error` and returns nothing or false. The vector and matrix readers
 * hand each series to a visitor with label views into the parsed document. ParsePrometheusVector
 * and ParsePrometheusMatrix gather what the visitor gets into expositions. The query builders pass
 * every label value through PromqlString before joining it into a selector.
 */
#include "PrometheusApi.h"

#include "NodeExporterMapping.h"
#include "PrometheusJson.h"
#include "Texts.h"

#include <charconv>
#include <cmath>

using namespace PrometheusJson;

namespace {

using namespace simdjson;

// [time, "value"] as the API writes a sample.
bool ReadPoint(dom::element point, double& time, double& value)
{
    dom::array pair;
    std::string_view text;
    // A point counts only as an array of exactly two items, a number and then a string; the value
    // comes as text, and if ParseSampleValue cannot read it the whole point fails.
    if (point.get_array().get(pair) != SUCCESS || pair.size() != 2 || pair.at(0).get_double().get(time) != SUCCESS ||
        pair.at(1).get_string().get(text) != SUCCESS)
        return false;
    const auto parsed = ParseSampleValue(text);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

// The "result" array of a successful answer of that type.
std::optional<dom::array> Result(dom::element document, const char* type, std::string& error)
{
    const auto data = Data(document, error);
    if (!data) return std::nullopt;
    dom::array result;
    // resultType must match `type` exactly, so a matrix answer given to the vector reader fails
    // here with "the answer holds no vector".
    if (Text(*data, "resultType") != type || (*data)["result"].get_array().get(result) != SUCCESS) {
        error = Tellvane::Args(Tellvane::Tr("the answer holds no %1"), {type});
        return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<std::string> ParsePrometheusBuildInfo(std::string_view body)
{
    std::string error;
    // A parse failure, a missing data object and an empty version all give nothing; the error text
    // is dropped.
    const auto document = ParseJson(CycleParser(), body, error);
    const auto data = document ? Data(*document, error) : std::nullopt;
    const std::string_view version = data ? Text(*data, "version") : std::string_view();
    if (version.empty()) return std::nullopt;
    return std::string(version);
}

std::optional<std::string> ParsePrometheusError(std::string_view body)
{
    std::string error;
    const auto document = ParseJson(CycleParser(), body, error);
    // Only a parsed answer whose status is "error" gives a result; one without an "error" field
    // gives an empty string, not nothing.
    if (!document || Text(*document, "status") != "error") return std::nullopt;
    return std::string(Text(*document, "error"));
}

std::optional<double> ParsePrometheusDuration(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    // "ms" must come before "m": otherwise "500ms" would match "m", leaving "s" with no number,
    // and fail. "1m30s" adds 1·60 and 30·1 for 90.
    static constexpr std::pair<std::string_view, double> Units[] = {{"ms", 0.001}, {"y", 365 * 86400.0}, {"w", 7 * 86400.0},
                                                                    {"d", 86400.0}, {"h", 3600.0},        {"m", 60.0},
                                                                    {"s", 1.0}};
    double total = 0;
    while (!text.empty()) {
        std::uint64_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Each part must begin with digits: "s", "1.5s" (".5s" has no unit) and a number too large
        // for uint64 all give nothing.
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
    const auto document = ParseJson(CycleParser(), body, error);
    const auto data = document ? Data(*document, error) : std::nullopt;
    if (!data) return std::nullopt;
    dom::array active;
    if ((*data)["activeTargets"].get_array().get(active) != SUCCESS) {
        error = Tellvane::Tr("the answer lists no targets");
        return std::nullopt;
    }
    std::vector<TPrometheusTarget> targets;
    for (const dom::element entry : active) {
        dom::element labels;
        // An entry without labels or without an instance is skipped, not counted as a failure of
        // the whole answer.
        if (entry["labels"].get(labels) != SUCCESS) continue;
        TPrometheusTarget target;
        target.Instance = Text(labels, "instance");
        target.Job = Text(labels, "job");
        if (target.Instance.empty()) continue;
        target.Health = Text(entry, "health");
        target.LastError = Text(entry, "lastError");
        // A missing or unreadable interval becomes 0; HostName is not filled here.
        target.ScrapeIntervalSeconds = ParsePrometheusDuration(Text(entry, "scrapeInterval")).value_or(0);
        targets.push_back(std::move(target));
    }
    return targets;
}

bool ForEachVectorSample(std::string_view body, std::string& error, const TVectorSampleVisitor& visit)
{
    const auto document = ParseJson(CycleParser(), body, error);
    const auto result = document ? Result(*document, "vector", error) : std::nullopt;
    if (!result) return false;
    TLabelViews labels;
    for (const dom::element series : *result) {
        // The vector is reused across series to keep its capacity, so it must be emptied first.
        labels.clear();
        dom::object metric;
        dom::element point;
        double time = 0, value = 0;
        bool read = series["metric"].get_object().get(metric) == SUCCESS;
        if (read)
            for (const dom::key_value_pair field : metric) {
                std::string_view text;
                // Once one label value is not a string, read stays false; the pair is still
                // appended, but the series is rejected below before the visitor sees it.
                read = read && field.value.get_string().get(text) == SUCCESS;
                labels.emplace_back(field.key, text);
            }
        if (!read || series["value"].get(point) != SUCCESS || !ReadPoint(point, time, value)) {
            error = Tellvane::Tr("a sample of the answer is no sample");
            return false;
        }
        // Series before a bad one have already been visited when false is returned, so a visitor
        // may see part of an answer that then fails.
        visit(labels, time, value);
    }
    return true;
}

std::optional<TExposition> ParsePrometheusVector(std::string_view body, double& evaluatedAt, std::string& error,
                                                 bool targetLabels)
{
    TExposition out;
    // evaluatedAt ends as the time of the last sample and stays untouched when the vector is
    // empty.
    const bool read = ForEachVectorSample(body, error, [&](const TLabelViews& labels, double time, double value) {
        TMetricSample& sample = out.Samples.emplace_back();
        sample.Labels.reserve(labels.size());
        for (const auto& [key, text] : labels) {
            if (key == "__name__")
                sample.Name = text;
            else if (targetLabels || (key != "instance" && key != "job"))
                sample.Labels.emplace_back(key, text);
        }
        sample.Value = value;
        evaluatedAt = time;
    });
    if (!read) return std::nullopt;
    return out;
}

bool ForEachMatrixSeries(std::string_view body, std::string& error, const TMatrixSeriesVisitor& visit)
{
    // A matrix of a long stretch is some MB: a parser of its own, freed with it.
    dom::parser parser;
    const auto document = ParseJson(parser, body, error);
    const auto result = document ? Result(*document, "matrix", error) : std::nullopt;
    if (!result) return false;
    TLabelViews labels;
    TMatrixPoints points;
    for (const dom::element series : *result) {
        labels.clear();
        points.clear();
        dom::object metric;
        dom::array values;
        // A series needs both a metric object and a values array.
        bool read = series["metric"].get_object().get(metric) == SUCCESS && series["values"].get_array().get(values) == SUCCESS;
        if (read)
            for (const dom::key_value_pair field : metric) {
                std::string_view text;
                read = read && field.value.get_string().get(text) == SUCCESS;
                labels.emplace_back(field.key, text);
            }
        if (!read) {
            error = Tellvane::Tr("a series of the answer is no series");
            return false;
        }
        for (const dom::element point : values) {
            double time = 0, value = 0;
            // A NaN time would pass both range checks in ParsePrometheusMatrix, so a time that is
            // not finite fails the answer.
            if (!ReadPoint(point, time, value) || !std::isfinite(time)) {
                error = Tellvane::Tr("a sample of the answer is no sample");
                return false;
            }
            points.emplace_back(time, value);
        }
        visit(labels, points);
    }
    return true;
}

std::optional<std::vector<TExposition>> ParsePrometheusMatrix(std::string_view body, double start, double step, int steps,
                                                              std::string& error)
{
    // Written as !(step > 0) so that a NaN step is refused too; zero steps give an empty result.
    if (steps < 0 || !(step > 0)) {
        error = Tellvane::Tr("no steps asked for");
        return std::nullopt;
    }
    std::vector<TExposition> out(static_cast<std::size_t>(steps));
    const bool read = ForEachMatrixSeries(body, error, [&](const TLabelViews& labels, const TMatrixPoints& points) {
        // The series' labels as a sample's: __name__ its name, instance and job left out.
        TMetricSample sample;
        for (const auto& [key, text] : labels) {
            if (key == "__name__")
                sample.Name = text;
            else if (key != "instance" && key != "job")
                sample.Labels.emplace_back(key, text);
        }
        for (const auto& [time, value] : points) {
            // Each point goes to its nearest step. With start 1000 and step 15, time 1022 gives
            // 1.47, so step 1, and 1023 gives 1.53, so step 2. Points outside 0..steps-1 are
            // dropped, and two points that round to one step both land in it.
            const double at = std::round((time - start) / step);
            if (at < 0 || at >= steps) continue;
            // One sample is reused, so each step gets a copy of the Name and Labels with that
            // point's value.
            sample.Value = value;
            out[static_cast<std::size_t>(at)].Samples.push_back(sample);
        }
    });
    if (!read) return std::nullopt;
    return out;
}

std::string PromqlString(std::string_view text)
{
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

namespace {

std::string MachineLabels(const TWatchedMachine& machine)
{
    // With an empty job only the instance is matched: instance="h:9100" rather than
    // instance="h:9100",job="node".
    return "instance=" + PromqlString(machine.Instance) + (machine.Job.empty() ? "" : ",job=" + PromqlString(machine.Job));
}

} // namespace

std::string NodeMetricsSelector(const TWatchedMachine& machine)
{
    return std::string("{__name__=~\"") + MappedMetricsPattern() + "\"," + MachineLabels(machine) + "}";
}

std::string InstanceQuery(const TWatchedMachine& machine)
{
    // label_replace with an empty source label and an empty regex always matches, so it adds
    // SampleTimeLabel=SampleTimeValue to the newest collector timestamp; this tells it apart from
    // the metric series in the same answer.
    return NodeMetricsSelector(machine) + " or label_replace(max(timestamp(node_scrape_collector_success{" +
           MachineLabels(machine) + "})), \"" + SampleTimeLabel + "\", \"" + SampleTimeValue + "\", \"\", \"\")";
}

std::string UrlEncoded(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte is read as unsigned so that the shifts give correct hex digits: a space becomes
    // %20, '/' becomes %2F and byte 0xC3 becomes %C3.
    for (unsigned char c : text) {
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

std::string ScrapeErrorReasonFirst(std::string_view error)
{
    // The split is at the last ": ", so "a: b: c" becomes "c (a: b)"; a text with none, or one
    // that ends in ": ", comes back unchanged.
    const std::size_t last = error.rfind(": ");
    if (last == std::string_view::npos || last + 2 >= error.size()) return std::string(error);
    return std::string(error.substr(last + 2)) + " (" + std::string(error.substr(0, last)) + ")";
}
