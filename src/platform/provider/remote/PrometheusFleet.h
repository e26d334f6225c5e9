#pragma once
// A fleet at a glance: every node_exporter machine a Prometheus server
// watches, one row each, from two requests however many machines there are:
// the server's targets (health, last error, scrape interval) and one instant
// query that aggregates, by instance and job, the node_exporter metrics the
// rows show. The server already holds the numbers: nothing is kept here but
// the last answer.
//
// | row | from |
// |---|---|
// | a machine at all | node_scrape_collector_success in the last hour (every node_exporter has it) |
// | host name | node_uname_info's nodename |
// | state | the target's health and last error; the age of the newest sample (Prometheus's timestamp) |
// | processor load % | node_cpu_seconds_total: the share not idle or waiting, against a second per processor |
// | hottest | the hottest node_hwmon_temp_celsius of a processor or video card chip, with that sensor's limits |
// | memory | node_memory_MemTotal_bytes less MemAvailable_bytes |
// | network | node_network_receive/transmit_bytes_total of every adapter but loopback |
// | busiest disk % | node_disk_io_time_seconds_total |
// | uptime | node_time_seconds less node_boot_time_seconds |
//
// Rates run over a window of the server's scrape interval (two and a half
// of them: two samples at least).

#include "FleetAlerts.h"
#include "HwmonChips.h"
#include "PrometheusApi.h"
#include "RemoteSource.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TFleetRow {
    std::string Instance; // empty for the row of the alerts that belong to no machine
    std::string Job;
    std::string HostName; // the machine's own name, where its node_exporter tells it
    std::string Health;   // "up", "down", or empty where the server lists no target for it
    std::string LastError;
    double ScrapeIntervalSeconds = 0;
    std::optional<double> SampleAgeSeconds; // since the server took the newest sample

    std::optional<double> LoadPercent;
    std::optional<double> HottestCelsius;
    TTemperatureLimits HottestLimits; // the hottest sensor's own
    std::optional<double> MemoryUsedBytes, MemoryTotalBytes;
    std::optional<double> DownBytesPerSecond, UpBytesPerSecond;
    std::optional<double> BusiestDiskPercent;
    std::optional<double> UptimeSeconds;

    std::vector<TFleetAlert> Alerts; // firing

    // Down: the server's last scrape failed, or its newest sample is older
    // than two scrape intervals.
    bool Down() const;
};

// The rate window for a scrape interval, in whole seconds.
int FleetRateWindow(double scrapeIntervalSeconds);

// The one instant query of a cycle: every number of every machine, each
// series marked by its measure (label FleetMeasureLabel).
std::string FleetQuery(int rateWindowSeconds);
inline constexpr const char* FleetMeasureLabel = "tellvane_fleet";

// The rows from the server's targets and its answer to FleetQuery, in the
// targets' order; nothing, and why, where the answer is none. A target that
// gave no node_exporter metric in the last hour is no machine of the fleet;
// a machine the answer names without a target (its labels its own, honoured
// by the server) is, after the others.
std::optional<std::vector<TFleetRow>> FleetRows(const std::vector<TPrometheusTarget>& targets, std::string_view answer,
                                                std::string& error);

// Puts each alert in its machine's row (by its instance, and its job where
// it has one); alerts of no machine listed go to a row of their own at the end.
void AddFleetAlerts(std::vector<TFleetRow>& rows, const std::vector<TFleetAlert>& alerts);

// Worst first: down, a critical alert, a warning alert, hottest against its
// limit, busiest (load or disk); then by instance and job, so that rows of
// one rank keep their places from one cycle to the next.
void SortWorstFirst(std::vector<TFleetRow>& rows);

// The numbers a row's sparklines follow, a second each over the last
// FleetTrendSeconds: back-filled by one range query when the fleet is
// connected, then a column a cycle.
enum class TFleetMeasure { Load, Hottest, Memory, Down, Up, Disk };
inline constexpr int FleetMeasureCount = 6;
inline constexpr long FleetTrendSeconds = 100;
// The longest gap between two cycles whose seconds take the later value
// (a server's numbers stand between its scrapes); a longer one is no value.
inline constexpr long FleetTrendHoldSeconds = 30;

std::optional<double> FleetValue(const TFleetRow& row, TFleetMeasure measure);

// The range query of the sparklines: each measure's series per machine, by
// instance and job, marked as in FleetQuery.
std::string FleetTrendQuery(int rateWindowSeconds);

// One machine's sparklines: a ring of seconds (by the Unix time), NaN where
// there is no value.
struct TFleetTrend {
    TFleetTrend();
    // The value of a second; NaN where none, or outside the last
    // FleetTrendSeconds before the newest written.
    float At(TFleetMeasure measure, long second) const;
    // A cycle's values at `second` (see FleetTrendHoldSeconds).
    void Record(const TFleetRow& row, long second);
    void Put(TFleetMeasure measure, long second, std::optional<double> value);
    static std::size_t Column(long second);

    long Last = -1; // the newest second written
    std::array<std::array<float, FleetTrendSeconds>, FleetMeasureCount> Values;
};
using TFleetTrends = std::map<std::pair<std::string, std::string>, TFleetTrend>; // by instance and job

// Writes the seconds an answer to FleetTrendQuery (a matrix) tells into the
// machines' trends. False, and why, where the answer is none.
bool FleetTrendsFromRange(std::string_view answer, TFleetTrends& trends, std::string& error);

struct TFleet {
    std::vector<TFleetRow> Rows;
    std::string Error;             // why the server could not be read; empty when it was
    std::string AlertmanagerError; // why the Alertmanager could not be read; empty when it was or none was named
};

// One cycle's read of the fleet of the server whose API is at `api`
// (its address before /api/v1): the two requests, and the alerts. With an
// Alertmanager (`alertmanager`: its address before /api/v2; its Get and CA
// file may be the server's), the alerts it silences or inhibits are marked
// so; one that cannot be read leaves them all unmarked, and says why in
// AlertmanagerError.
TFleet ReadFleet(const TRemoteAccess& api, const std::optional<TRemoteAccess>& alertmanager = std::nullopt);
