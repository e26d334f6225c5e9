#pragma once
// Many machines from one small server of the tests' own: a /metrics page
// that holds the node_exporter series of `count` machines at once, each
// series labelled with its machine's instance and job, for a Prometheus
// server that scrapes it with honor_labels (the labels then stay the
// machines'), so that a fleet of hundreds needs no hundreds of processes.
// Their counters go on with the clock, so that rates show; machine N runs at
// 40 + N % 50 °C against limits of 80 and 100.

#include "LoopbackServers.h"

#include <chrono>
#include <cstdio>
#include <string>

class TManyMachines {
public:
    explicit TManyMachines(int count)
        : FCount(count), FServer([this](const std::string& target) {
              return TRecordingHttpServer::TAnswer{target.starts_with("/metrics") ? 200 : 404, Page()};
          })
    {
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(FServer.Port()); }
    static std::string Instance(int machine)
    {
        char name[64];
        std::snprintf(name, sizeof name, "machine-%04d.example.net:9100", machine);
        return name;
    }

private:
    std::string Page() const
    {
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::string page;
        page.reserve(static_cast<std::size_t>(FCount) * 6000);
        char line[512];
        for (int m = 0; m < FCount; ++m) {
            const std::string labels = "instance=\"" + Instance(m) + "\",job=\"node\"";
            const auto add = [&](const char* name, const std::string& more, double value) {
                std::snprintf(line, sizeof line, "%s{%s%s} %.17g\n", name, labels.c_str(), more.c_str(), value);
                page += line;
            };
            add("node_scrape_collector_success", ",collector=\"cpu\"", 1);
            add("node_uname_info", ",nodename=\"machine-" + std::to_string(m) + "\"", 1);
            const double busy = 0.1 + 0.8 * (m % 10) / 10.0; // a share of each processor's second
            for (int cpu = 0; cpu < 4; ++cpu)
                for (const char* mode : {"user", "nice", "system", "idle", "iowait", "irq", "softirq", "steal"}) {
                    const std::string mine = std::string(mode);
                    const double share = mine == "user" ? busy : mine == "idle" ? 1 - busy : 0;
                    add("node_cpu_seconds_total", ",cpu=\"" + std::to_string(cpu) + "\",mode=\"" + mine + "\"", share * now);
                }
            add("node_memory_MemTotal_bytes", "", 34359738368.0);
            add("node_memory_MemAvailable_bytes", "", 21474836480.0 - m * 1e6);
            add("node_network_receive_bytes_total", ",device=\"eth0\"", 125000.0 * m * now / 1000);
            add("node_network_transmit_bytes_total", ",device=\"eth0\"", 12500.0 * m * now / 1000);
            add("node_disk_io_time_seconds_total", ",device=\"sda\"", (m % 100) / 100.0 * now);
            add("node_time_seconds", "", now);
            add("node_boot_time_seconds", "", now - 86400 - m);
            add("node_hwmon_chip_names", ",chip=\"platform_coretemp_0\",chip_name=\"coretemp\"", 1);
            for (int sensor = 1; sensor <= 5; ++sensor) {
                const std::string chip = ",chip=\"platform_coretemp_0\",sensor=\"temp" + std::to_string(sensor) + "\"";
                add("node_hwmon_temp_celsius", chip, 40 + m % 50 - sensor);
                add("node_hwmon_temp_max_celsius", chip, 80);
                add("node_hwmon_temp_crit_celsius", chip, 100);
            }
        }
        return page;
    }

    int FCount;
    TRecordingHttpServer FServer; // last: it serves the page the members above make
};
