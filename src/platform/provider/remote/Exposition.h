#pragma once
// The Prometheus text exposition format (version 0.0.4), as node_exporter
// serves it on /metrics: "# HELP" and "# TYPE" lines, samples with labels
// (escapes \\, \" and \n in their values), values as floats with NaN, +Inf
// and -Inf, and optional timestamps in milliseconds. A label value may hold
// any bytes but an unescaped quote or backslash: node_exporter passes sysfs
// files padded with NULs through as they are.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TMetricSample {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Labels; // in the order written
    double Value = 0.0;
    std::optional<std::int64_t> TimestampMs;

    // A label's value; empty when the sample has no such label.
    const std::string& Label(std::string_view name) const;
};

struct TExposition {
    std::vector<TMetricSample> Samples;
    std::map<std::string, std::string, std::less<>> Types; // metric family -> counter, gauge, ...
    std::map<std::string, std::string, std::less<>> Help;  // metric family -> its text, unescaped
};

// The limit of one line; a longer one is no exposition a server would send.
inline constexpr std::size_t ExpositionLineLimit = 64 * 1024;

// A sample value: a float as Go writes it, or NaN, +Inf, -Inf (any letter
// case); nothing for anything else.
std::optional<double> ParseSampleValue(std::string_view text);

// Which samples a parse holds, by their metric name.
using TKeepSample = bool (*)(std::string_view name);

// Parses a whole exposition. A line that breaks the format ends the parse:
// nothing then, and `error` says which line and why. With `keep`, only the
// samples it names are held, and no HELP or TYPE (every line is still
// checked): a reader that looks for a few metrics spares itself the copies
// of the rest.
std::optional<TExposition> ParseExposition(std::string_view text, std::string& error, TKeepSample keep = nullptr);
