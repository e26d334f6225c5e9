#include "PrometheusFleet.h"

#include "PrometheusSource.h"
#include "SourceReader.h"
#include "Texts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cmath>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {

// The scrape interval assumed where the server names none (its default).
constexpr double DefaultScrapeInterval = 60;

using TKey = std::pair<std::string, std::string>; // instance, job

// An expression's series marked as one measure.
std::string Measure(const char* name, const std::string& expression)
{
    return "label_replace(" + expression + ", \"" + FleetMeasureLabel + "\", \"" + name + "\", \"\", \"\")";
}

// The chips whose temperatures the row's hottest is taken from: the
// processors' and the video cards' (as the gadget tells them).
const char* const HotChips = "node_hwmon_chip_names{chip_name=~\"coretemp|k10temp|zenpower|amdgpu|radeon|i915|xe\"}";

std::optional<double> Finite(double value) { return std::isfinite(value) ? std::optional<double>(value) : std::nullopt; }

// A chip's hottest sensor and its limits, as the answer gives them.
struct TChipHeat {
    std::string Name; // the driver's
    std::optional<double> Celsius, Max, Crit, Emergency;
};

// What the answer tells of one machine.
struct TMachineNumbers {
    bool Node = false;
    std::string HostName;
    std::optional<double> SampleTime, Load, MemoryTotal, MemoryAvailable, Down, Up, Disk, Uptime;
    std::vector<std::pair<std::string, TChipHeat>> Chips; // by node_exporter's chip label: a few a machine

    TChipHeat& Chip(std::string_view label)
    {
        for (auto& [name, heat] : Chips)
            if (name == label) return heat;
        return Chips.emplace_back(std::string(label), TChipHeat{}).second;
    }
};

// How much worse the hottest runs than its limit: its share of the high
// limit (else of the critical); 0 without a temperature or a limit.
double HeatShare(const TFleetRow& row)
{
    const auto limit = row.HottestLimits.High ? row.HottestLimits.High : row.HottestLimits.Critical;
    if (!row.HottestCelsius || !limit || *limit <= 0) return 0;
    return *row.HottestCelsius / *limit;
}

bool HasAlert(const TFleetRow& row, std::string_view severity)
{
    return std::any_of(row.Alerts.begin(), row.Alerts.end(),
                       [&](const TFleetAlert& a) { return !a.Silenced && a.Severity() == severity; });
}

} // namespace

bool TFleetRow::Down() const
{
    if (Health == "down") return true;
    const double interval = ScrapeIntervalSeconds > 0 ? ScrapeIntervalSeconds : DefaultScrapeInterval;
    return !Instance.empty() && (!SampleAgeSeconds || *SampleAgeSeconds > 2 * interval);
}

int FleetRateWindow(double scrapeIntervalSeconds)
{
    const double interval = scrapeIntervalSeconds > 0 ? scrapeIntervalSeconds : DefaultScrapeInterval;
    return std::max(2, static_cast<int>(std::ceil(2.5 * interval)));
}

namespace {

// The expressions both queries share: the rates over a window, the hottest
// sensor of each chip.
struct TFleetExpressions {
    explicit TFleetExpressions(int rateWindowSeconds) : Window("[" + std::to_string(rateWindowSeconds) + "s]") {}
    std::string Window;
    // The share of the processors' time not idle: the idle modes' rate
    // against a second per processor (a rate of every mode would decode four
    // times the series, for the same share).
    std::string Load() const
    {
        return "100 * (1 - sum by (instance, job) (irate(node_cpu_seconds_total{mode=~\"idle|iowait\"}" + Window +
               ")) / count by (instance, job) (node_cpu_seconds_total{mode=\"idle\"}))";
    }
    std::string Hottest() const
    {
        return "topk by (instance, job, chip) (1, node_hwmon_temp_celsius and on (instance, job, chip) " + std::string(HotChips) + ")";
    }
    std::string Network(const char* direction) const
    {
        return std::string("sum by (instance, job) (irate(node_network_") + direction + "_bytes_total{device!=\"lo\"}" + Window + "))";
    }
    std::string Disk() const { return "100 * max by (instance, job) (irate(node_disk_io_time_seconds_total" + Window + "))"; }
};

std::string Joined(const std::vector<std::string>& measures)
{
    std::string query;
    for (const std::string& m : measures) query += (query.empty() ? "" : " or ") + m;
    return query;
}

// The measure names of the trend query, in TFleetMeasure's order.
constexpr std::array<std::string_view, FleetMeasureCount> TrendMeasureNames = {"load", "temp", "memory", "down", "up", "disk"};

} // namespace

std::string FleetQuery(int rateWindowSeconds)
{
    const TFleetExpressions e(rateWindowSeconds);
    const std::string hottest = e.Hottest();
    const auto limit = [&](const char* metric) { return std::string(metric) + " and on (instance, job, chip, sensor) " + hottest; };
    return Joined({
        Measure("node", "group by (instance, job) (last_over_time(node_scrape_collector_success[1h]))"),
        Measure("host", "group by (instance, job, nodename) (last_over_time(node_uname_info[1h]))"),
        Measure("time", "max by (instance, job) (timestamp(node_scrape_collector_success))"),
        Measure("load", e.Load()),
        Measure("memory_total", "max by (instance, job) (node_memory_MemTotal_bytes)"),
        Measure("memory_available", "max by (instance, job) (node_memory_MemAvailable_bytes)"),
        Measure("down", e.Network("receive")),
        Measure("up", e.Network("transmit")),
        Measure("disk", e.Disk()),
        Measure("uptime", "max by (instance, job) (node_time_seconds - node_boot_time_seconds)"),
        Measure("chip", HotChips),
        Measure("temp", hottest),
        Measure("temp_max", limit("node_hwmon_temp_max_celsius")),
        Measure("temp_crit", limit("node_hwmon_temp_crit_celsius")),
        Measure("temp_emergency", limit("node_hwmon_temp_emergency_celsius")),
    });
}

std::string FleetTrendQuery(int rateWindowSeconds)
{
    const TFleetExpressions e(rateWindowSeconds);
    return Joined({
        Measure("load", e.Load()),
        Measure("temp", "max by (instance, job) (node_hwmon_temp_celsius and on (instance, job, chip) " + std::string(HotChips) + ")"),
        Measure("memory", "max by (instance, job) (node_memory_MemTotal_bytes - node_memory_MemAvailable_bytes)"),
        Measure("down", e.Network("receive")),
        Measure("up", e.Network("transmit")),
        Measure("disk", e.Disk()),
    });
}

std::optional<double> FleetValue(const TFleetRow& row, TFleetMeasure measure)
{
    switch (measure) {
    case TFleetMeasure::Load: return row.LoadPercent;
    case TFleetMeasure::Hottest: return row.HottestCelsius;
    case TFleetMeasure::Memory: return row.MemoryUsedBytes;
    case TFleetMeasure::Down: return row.DownBytesPerSecond;
    case TFleetMeasure::Up: return row.UpBytesPerSecond;
    case TFleetMeasure::Disk: return row.BusiestDiskPercent;
    }
    return std::nullopt;
}

TFleetTrend::TFleetTrend()
{
    for (auto& values : Values) values.fill(std::numeric_limits<float>::quiet_NaN());
}

float TFleetTrend::At(TFleetMeasure measure, long second) const
{
    if (second > Last || second <= Last - FleetTrendSeconds) return std::numeric_limits<float>::quiet_NaN();
    return Values[static_cast<std::size_t>(measure)][Column(second)];
}

void TFleetTrend::Put(TFleetMeasure measure, long second, std::optional<double> value)
{
    Values[static_cast<std::size_t>(measure)][Column(second)] =
        value ? static_cast<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

std::size_t TFleetTrend::Column(long second)
{
    return static_cast<std::size_t>(((second % FleetTrendSeconds) + FleetTrendSeconds) % FleetTrendSeconds);
}

void TFleetTrend::Record(const TFleetRow& row, long second)
{
    if (second <= Last - FleetTrendSeconds) return;
    if (second < Last) { // an older second than written: that second only
        for (int m = 0; m < FleetMeasureCount; ++m) Put(static_cast<TFleetMeasure>(m), second, FleetValue(row, static_cast<TFleetMeasure>(m)));
        return;
    }
    // The seconds since the last one written hold its successor's value
    // where the gap is a refresh's (the server's numbers stand between its
    // scrapes); a longer gap is none. The row ends at `second`.
    const long from = std::max(Last + 1, second - FleetTrendSeconds + 1);
    const bool hold = Last >= 0 && second - Last <= FleetTrendHoldSeconds;
    for (int m = 0; m < FleetMeasureCount; ++m) {
        const auto measure = static_cast<TFleetMeasure>(m);
        const auto value = FleetValue(row, measure);
        for (long s = from; s < second; ++s) Put(measure, s, hold ? value : std::nullopt);
        Put(measure, second, value);
    }
    Last = second;
}

bool FleetTrendsFromRange(std::string_view answer, TFleetTrends& trends, std::string& error)
{
    std::string key;
    return ForEachMatrixSeries(answer, error, [&](const TLabelViews& labels, const TMatrixPoints& points) {
        std::string_view instance, job, measure;
        for (const auto& [name, text] : labels) {
            if (name == "instance") instance = text;
            else if (name == "job") job = text;
            else if (name == FleetMeasureLabel) measure = text;
        }
        const auto found = std::find(TrendMeasureNames.begin(), TrendMeasureNames.end(), measure);
        if (found == TrendMeasureNames.end() || points.empty()) return;
        const auto m = static_cast<TFleetMeasure>(found - TrendMeasureNames.begin());
        TFleetTrend& trend = trends[{std::string(instance), std::string(job)}];
        const long newest = std::lround(points.back().first);
        if (newest > trend.Last) {
            // Seconds that were written before and lie in the new stretch
            // are cleared: the answer tells them all.
            for (auto& values : trend.Values)
                for (long s = std::max(trend.Last + 1, newest - FleetTrendSeconds + 1); s <= newest; ++s)
                    values[TFleetTrend::Column(s)] = std::numeric_limits<float>::quiet_NaN();
            trend.Last = newest;
        }
        for (const auto& [time, value] : points) {
            const long second = std::lround(time);
            if (second > trend.Last - FleetTrendSeconds) trend.Put(m, second, Finite(value));
        }
    });
}

std::optional<std::vector<TFleetRow>> FleetRows(const std::vector<TPrometheusTarget>& targets, std::string_view answer,
                                                std::string& error)
{
    // The machines by instance and job, read straight from the answer: with
    // hundreds of machines, copies of every sample's labels would cost more
    // than the rest of the cycle.
    std::unordered_map<std::string, TMachineNumbers> machines;
    std::string key;
    double evaluatedAt = 0;
    const bool read = ForEachVectorSample(answer, error, [&](const TLabelViews& labels, double time, double number) {
        std::string_view instance, job, measure, chip, chipName, nodename;
        for (const auto& [name, text] : labels) {
            if (name == "instance") instance = text;
            else if (name == "job") job = text;
            else if (name == FleetMeasureLabel) measure = text;
            else if (name == "chip") chip = text;
            else if (name == "chip_name") chipName = text;
            else if (name == "nodename") nodename = text;
        }
        evaluatedAt = time;
        key.assign(instance).append(1, '\0').append(job);
        TMachineNumbers& m = machines[key];
        const auto value = Finite(number);
        if (measure == "node") m.Node = true;
        else if (measure == "host") m.HostName = nodename;
        else if (measure == "time") m.SampleTime = value;
        else if (measure == "load") m.Load = value;
        else if (measure == "memory_total") m.MemoryTotal = value;
        else if (measure == "memory_available") m.MemoryAvailable = value;
        else if (measure == "down") m.Down = value;
        else if (measure == "up") m.Up = value;
        else if (measure == "disk") m.Disk = value;
        else if (measure == "uptime") m.Uptime = value;
        else if (measure == "chip") m.Chip(chip).Name = chipName;
        else if (measure == "temp") m.Chip(chip).Celsius = value;
        else if (measure == "temp_max") m.Chip(chip).Max = value;
        else if (measure == "temp_crit") m.Chip(chip).Crit = value;
        else if (measure == "temp_emergency") m.Chip(chip).Emergency = value;
    });
    if (!read) return std::nullopt;
    const auto find = [&](const std::string& instance, const std::string& job) {
        key.assign(instance).append(1, '\0').append(job);
        const auto found = machines.find(key);
        return found == machines.end() ? nullptr : &found->second;
    };

    // The machines in the order of the server's targets, then those it
    // names without a target. A target that is up and gave no
    // node_exporter metric is another program; one that is down cannot be
    // told, and is shown.
    std::vector<TFleetRow> rows;
    std::set<TKey> placed;
    double fleetInterval = 0; // the server's, for the machines without a target of their own
    for (const TPrometheusTarget& t : targets) fleetInterval = std::max(fleetInterval, t.ScrapeIntervalSeconds);
    for (const TPrometheusTarget& t : targets) {
        const TMachineNumbers* found = find(t.Instance, t.Job);
        const bool node = found && found->Node;
        if ((t.Health == "up" && !node) || !placed.insert({t.Instance, t.Job}).second) continue;
        TFleetRow row;
        row.Instance = t.Instance;
        row.Job = t.Job;
        row.Health = t.Health;
        row.LastError = t.LastError.empty() ? std::string() : ScrapeErrorReasonFirst(t.LastError);
        row.ScrapeIntervalSeconds = t.ScrapeIntervalSeconds;
        rows.push_back(std::move(row));
    }
    // Those without a target, in the order of their names.
    std::vector<TKey> untargeted;
    for (const auto& [both, m] : machines) {
        const std::size_t split = both.find('\0');
        TKey named{both.substr(0, split), both.substr(split + 1)};
        if (m.Node && !placed.count(named)) untargeted.push_back(std::move(named));
    }
    std::sort(untargeted.begin(), untargeted.end());
    for (TKey& named : untargeted) {
        TFleetRow row;
        row.Instance = std::move(named.first);
        row.Job = std::move(named.second);
        row.ScrapeIntervalSeconds = fleetInterval;
        rows.push_back(std::move(row));
    }

    for (TFleetRow& row : rows) {
        const TMachineNumbers* found = find(row.Instance, row.Job);
        if (!found) continue;
        const TMachineNumbers& m = *found;
        row.HostName = m.HostName;
        if (m.SampleTime) row.SampleAgeSeconds = std::max(0.0, evaluatedAt - *m.SampleTime);
        row.LoadPercent = m.Load;
        row.MemoryTotalBytes = m.MemoryTotal;
        if (m.MemoryTotal && m.MemoryAvailable) row.MemoryUsedBytes = std::max(0.0, *m.MemoryTotal - *m.MemoryAvailable);
        row.DownBytesPerSecond = m.Down;
        row.UpBytesPerSecond = m.Up;
        row.BusiestDiskPercent = m.Disk;
        row.UptimeSeconds = m.Uptime;
        for (const auto& [chip, heat] : m.Chips) {
            if (!heat.Celsius || (row.HottestCelsius && *row.HottestCelsius >= *heat.Celsius)) continue;
            row.HottestCelsius = heat.Celsius;
            row.HottestLimits = TemperatureLimits(heat.Name, heat.Max, heat.Crit, heat.Emergency);
        }
    }
    return rows;
}

void AddFleetAlerts(std::vector<TFleetRow>& rows, const std::vector<TFleetAlert>& alerts)
{
    TFleetRow elsewhere; // the alerts of no machine listed
    for (const TFleetAlert& alert : alerts) {
        const std::string& job = alert.Labels.count("job") ? alert.Labels.at("job") : std::string();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TFleetRow& r) {
            return !alert.Instance().empty() && r.Instance == alert.Instance() && (job.empty() || r.Job == job);
        });
        (row != rows.end() ? row->Alerts : elsewhere.Alerts).push_back(alert);
    }
    if (!elsewhere.Alerts.empty()) rows.push_back(std::move(elsewhere));
}

void SortWorstFirst(std::vector<TFleetRow>& rows)
{
    // Each row's rank once; the rows move once, to their places.
    const auto rank = [](const TFleetRow& r) {
        const double busiest = std::max(r.LoadPercent.value_or(0), r.BusiestDiskPercent.value_or(0));
        // Smaller is worse; the row of no machine goes last.
        return std::make_tuple(r.Instance.empty(), !r.Down(), !HasAlert(r, "critical"), !HasAlert(r, "warning"), -HeatShare(r),
                               -busiest);
    };
    std::vector<std::pair<decltype(rank(rows.front())), std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(rank(rows[i]), i);
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const TFleetRow &ra = rows[a.second], &rb = rows[b.second];
        return std::tie(ra.Instance, ra.Job, a.second) < std::tie(rb.Instance, rb.Job, b.second);
    });
    std::vector<TFleetRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& [r, i] : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

TFleet ReadFleet(const TRemoteAccess& api, const std::optional<TRemoteAccess>& alertmanager)
{
    TFleet fleet;
    const THttpAnswer listed = api.Ask(api.Url + "/api/v1/targets?state=active");
    const auto targets = listed.Ok ? ParsePrometheusTargets(listed.Body, fleet.Error) : std::nullopt;
    if (!targets) {
        if (fleet.Error.empty()) fleet.Error = listed.Error;
        return fleet;
    }
    double interval = 0;
    for (const TPrometheusTarget& t : *targets) interval = std::max(interval, t.ScrapeIntervalSeconds);
    const THttpAnswer asked = api.Ask(api.Url + "/api/v1/query?query=" + UrlEncoded(FleetQuery(FleetRateWindow(interval))),
                                      64 * 1024 * 1024);
    auto rows = asked.Ok ? FleetRows(*targets, asked.Body, fleet.Error) : std::nullopt;
    if (!rows) {
        if (fleet.Error.empty()) fleet.Error = asked.Error;
        return fleet;
    }
    fleet.Rows = std::move(*rows);
    const THttpAnswer alerting = api.Ask(api.Url + "/api/v1/alerts");
    std::string ignored; // a server without rules still shows its machines
    if (auto alerts = alerting.Ok ? ParsePrometheusAlerts(alerting.Body, ignored) : std::nullopt) {
        if (alertmanager && !alerts->empty()) {
            const THttpAnswer held = alertmanager->Ask(alertmanager->Url + "/api/v2/alerts?active=true&silenced=true&inhibited=true");
            auto holds = held.Ok ? ParseAlertmanagerAlerts(held.Body, fleet.AlertmanagerError) : std::nullopt;
            if (holds)
                MarkSilenced(*alerts, *holds);
            else if (fleet.AlertmanagerError.empty())
                fleet.AlertmanagerError = held.Error;
        }
        AddFleetAlerts(fleet.Rows, *alerts);
    }
    SortWorstFirst(fleet.Rows);
    return fleet;
}
