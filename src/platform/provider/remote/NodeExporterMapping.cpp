#include "NodeExporterMapping.h"

#include "HwmonChips.h"
#include "SourceReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace {

using TSamples = std::vector<const TMetricSample*>;

// The scrape's samples by metric name.
class TIndex {
public:
    // Only the table's names: what the mapping reads is what a query
    // selects and a node_exporter is asked for.
    explicit TIndex(const TExposition& scrape)
    {
        // A metric's samples come one after another: its name is looked up
        // once for the run.
        const std::string* runName = nullptr;
        TSamples* run = nullptr;
        for (const TMetricSample& s : scrape.Samples) {
            if (!runName || s.Name != *runName) {
                runName = &s.Name;
                run = IsMappedMetric(s.Name) ? &FByName[s.Name] : nullptr;
            }
            if (run) run->push_back(&s);
        }
    }
    const TSamples& Of(std::string_view name) const
    {
        static const TSamples none;
        const auto it = FByName.find(name);
        return it == FByName.end() ? none : it->second;
    }
    // The value of the sample of `name` whose `label` is `value` (any sample
    // for an empty label); nothing without one or for a value that is no number.
    std::optional<double> Value(std::string_view name, std::string_view label = {}, std::string_view value = {}) const
    {
        for (const TMetricSample* s : Of(name))
            if ((label.empty() || s->Label(label) == value) && std::isfinite(s->Value)) return s->Value;
        return std::nullopt;
    }

private:
    std::map<std::string, TSamples, std::less<>> FByName;
};

// A chip of the scrape: node_exporter's name for it, the name its driver
// gives (empty for a chip without a name file), the device it belongs to
// and the key the local provider uses.
struct TRemoteChip {
    std::string Label;
    std::string Name;
    std::string Device; // as the local provider names it; empty where the label tells none
    std::string Key;
    bool VideoCard() const { return IsVideoCardDriver(Name); }
    bool Intel() const { return Name == "i915" || Name == "xe"; }
};

// The hwmon metrics and the attribute prefix each stands for, in the order
// the local provider lists a chip's attributes.
struct TChipMetric {
    const char* Metric;
    const char* Prefix;
};
constexpr TChipMetric ChipMetrics[] = {
    {"node_hwmon_temp_celsius", "temp"},          {"node_hwmon_fan_rpm", "fan"},
    {"node_hwmon_in_volts", "in"},                {"node_hwmon_power_average_watt", "power"},
    {"node_hwmon_power_watt", "power"},           {"node_hwmon_energy_joule_total", "energy"},
    {"node_hwmon_pwm", "pwm"},
};

class TNodeExporterMapper : public TItemWriter {
public:
    TNodeExporterMapper(const TExposition& scrape, const std::map<std::string, double>& before,
                        std::map<std::string, double>& next, double seconds, THardwareSample& out)
        : TItemWriter(before, next, seconds, out), Index(scrape)
    {
        std::set<std::string> named;
        for (const TMetricSample* s : Index.Of("node_hwmon_chip_names")) {
            TRemoteChip chip{s->Label("chip"), std::string(SysfsValue(s->Label("chip_name"))), {}, {}};
            if (chip.Name.empty() || !named.insert(chip.Label).second) continue;
            AddChip(std::move(chip));
        }
        // A chip without a name file: node_exporter gives its sensors but no
        // name. The local provider shows it only in a video card's own
        // folder, where the card's driver names it (see MapCards).
        for (const TChipMetric& metric : ChipMetrics)
            for (const TMetricSample* s : Index.Of(metric.Metric))
                if (named.insert(s->Label("chip")).second) Unnamed.push_back({s->Label("chip"), {}, ChipDeviceOfLabel(s->Label("chip"), {}), {}});
    }

    void Map()
    {
        MapProcessor();
        MapMemory();
        MapCards();
        MapNetwork();
        MapDisks();
        MapOtherChips();
    }

private:
    TIndex Index;
    std::vector<TRemoteChip> Chips;
    std::vector<TRemoteChip> Unnamed; // chips without a name file
    std::set<std::string> Shown;      // chips shown under a device

    void AddChip(TRemoteChip chip)
    {
        chip.Device = ChipDeviceOfLabel(chip.Label, chip.Name);
        chip.Key = chip.Device.empty() ? chip.Name : chip.Name + "@" + chip.Device;
        Chips.push_back(std::move(chip));
    }

    // The value of a chip's metric for one of its sensors, if the scrape has it.
    std::optional<double> ChipValue(const char* metric, const TRemoteChip& chip, const std::string& sensor) const
    {
        for (const TMetricSample* s : Index.Of(metric))
            if (s->Label("chip") == chip.Label && s->Label("sensor") == sensor) return s->Value;
        return std::nullopt;
    }

    // A chip's sensors in the local provider's order: by kind, then by
    // number (temp2 before temp10, where the scrape sorts them as text).
    void ChipSensors(const std::string& hardware, const TRemoteChip& chip, const std::string& keyPart = {})
    {
        Shown.insert(chip.Label);
        std::set<std::string> seen; // power: the average wins over the input
        for (const TChipMetric& metric : ChipMetrics) {
            std::vector<std::pair<int, const TMetricSample*>> numbered;
            for (const TMetricSample* s : Index.Of(metric.Metric)) {
                if (s->Label("chip") != chip.Label) continue;
                const std::string& sensor = s->Label("sensor");
                if (!sensor.starts_with(metric.Prefix)) continue;
                if (const auto index = ToNumber<int>(std::string_view(sensor).substr(std::string_view(metric.Prefix).size())))
                    numbered.emplace_back(*index, s);
            }
            std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [index, s] : numbered) {
                const std::string& sensor = s->Label("sensor");
                if (!seen.insert(sensor).second) continue;
                std::string label;
                for (const TMetricSample* l : Index.Of("node_hwmon_sensor_label"))
                    if (l->Label("chip") == chip.Label && l->Label("sensor") == sensor) label = SysfsValue(l->Label("label"));
                const std::optional<TChipAttribute> a = DescribeAttribute(metric.Prefix, index, label);
                if (!a) continue;
                // node_exporter gives the units the local provider scales to, but for the raw duty of pwm.
                const double value = std::string_view(metric.Prefix) == "pwm" ? s->Value * a->Scale : s->Value;
                if (!(value >= a->Min && value <= a->Max) || (a->ZeroIsNoValue && value == 0)) continue;
                const std::string rest = ChipSensorRest(*a, keyPart);
                const TTemperatureLimits limits = a->Kind == "temperature"
                                                      ? TemperatureLimits(chip.Name, ChipValue("node_hwmon_temp_max_celsius", chip, sensor),
                                                                          ChipValue("node_hwmon_temp_crit_celsius", chip, sensor),
                                                                          ChipValue("node_hwmon_temp_emergency_celsius", chip, sensor))
                                                      : TTemperatureLimits{};
                Sensor(hardware, rest, a->Name, a->Type, a->IsEnergy ? CounterRate(hardware + "/" + rest, value) : value, limits);
            }
        }
    }

    void MapProcessor()
    {
        const std::string hw = "/cpu/0";
        std::string name = "Processor";
        for (const TMetricSample* s : Index.Of("node_cpu_info"))
            if (!s->Label("model_name").empty()) name = s->Label("model_name");
        Hardware(hw, name, "Cpu");
        const std::size_t firstSensor = Out.Sensors.size();

        // The busy share of user..steal as /proc/stat counts it; guest time is in user.
        static constexpr std::array<std::string_view, 8> Modes{"user", "nice", "system", "idle", "iowait", "irq", "softirq", "steal"};
        std::map<int, std::pair<double, double>> cpus; // number -> total, idle
        for (const TMetricSample* s : Index.Of("node_cpu_seconds_total")) {
            const auto cpu = ToNumber<int>(s->Label("cpu"));
            const std::string& mode = s->Label("mode");
            if (!cpu || *cpu < 0 || std::find(Modes.begin(), Modes.end(), mode) == Modes.end() || !std::isfinite(s->Value))
                continue;
            auto& [total, idle] = cpus[*cpu];
            total += s->Value;
            if (mode == "idle" || mode == "iowait") idle += s->Value;
        }
        const auto load = [&](const std::string& id, const std::string& label, double total, double idle) {
            const auto totalBefore = Before(hw + "/load/" + id + ":total");
            const auto idleBefore = Before(hw + "/load/" + id + ":idle");
            Remember(hw + "/load/" + id + ":total", total);
            Remember(hw + "/load/" + id + ":idle", idle);
            double busy = 0.0;
            if (totalBefore && idleBefore && total > *totalBefore && idle >= *idleBefore)
                busy = BusyPercent(idle - *idleBefore, total - *totalBefore);
            Sensor(hw, "load/" + id, label, "Load", busy);
        };
        if (!cpus.empty()) {
            double total = 0, idle = 0;
            for (const auto& [cpu, times] : cpus) {
                total += times.first;
                idle += times.second;
            }
            load("0", "CPU Total", total, idle);
            for (const auto& [cpu, times] : cpus)
                load(std::to_string(cpu + 1), "CPU Core #" + std::to_string(cpu + 1), times.first, times.second);
        }

        for (const char* metric : {"node_cpu_scaling_frequency_hertz", "node_cpu_frequency_hertz"}) {
            bool any = false;
            for (const TMetricSample* s : Index.Of(metric)) {
                const auto cpu = ToNumber<int>(s->Label("cpu"));
                if (!cpu || !std::isfinite(s->Value) || s->Value <= 0) continue;
                any = true;
                const std::string n = std::to_string(*cpu + 1);
                Sensor(hw, "clock/" + n, "CPU Core #" + n, "Clock", s->Value / 1e6);
            }
            if (any) break;
        }
        for (const TRemoteChip& chip : Chips)
            if (IsCpuChip(chip.Name)) ChipSensors(hw, chip, chip.Key);
        for (const TMetricSample* s : Index.Of("node_rapl_package_joules_total")) {
            const std::string& path = s->Label("path");
            const std::string zone = path.substr(path.find_last_of('/') + 1);
            if (!zone.starts_with("intel-rapl:") || zone.find(':', 11) != std::string::npos || !std::isfinite(s->Value)) continue;
            Sensor(hw, "power/" + zone, "CPU Package", "Power", CounterRate(hw + "/power/" + zone, s->Value));
        }
        if (Out.Sensors.size() == firstSensor) Out.Hardware.pop_back();
    }

    void MapMemory()
    {
        const auto total = Index.Value("node_memory_MemTotal_bytes");
        if (!total || *total <= 0) return;
        auto available = Index.Value("node_memory_MemAvailable_bytes");
        if (!available)
            available = Index.Value("node_memory_MemFree_bytes").value_or(0) + Index.Value("node_memory_Buffers_bytes").value_or(0) +
                        Index.Value("node_memory_Cached_bytes").value_or(0);
        const double free = std::clamp(*available, 0.0, *total);
        const std::string hw = "/ram";
        Hardware(hw, "Memory", "Memory");
        Sensor(hw, "data/0", "Memory Used", "Data", (*total - free) / GiB);
        Sensor(hw, "data/1", "Memory Available", "Data", free / GiB);
        Sensor(hw, "load/0", "Memory", "Load", 100.0 * (*total - free) / *total);
        const auto swapTotal = Index.Value("node_memory_SwapTotal_bytes");
        const auto swapFree = Index.Value("node_memory_SwapFree_bytes");
        if (swapTotal && swapFree && *swapTotal > 0) {
            const double unused = std::clamp(*swapFree, 0.0, *swapTotal);
            Sensor(hw, "data/2", "Swap Used", "Data", (*swapTotal - unused) / GiB);
            Sensor(hw, "data/3", "Swap Available", "Data", unused / GiB);
            Sensor(hw, "load/1", "Swap", "Load", 100.0 * (*swapTotal - unused) / *swapTotal);
        }
    }

    // The video cards. node_exporter 1.5's drm collector reports every drm
    // card as an AMD one, an Intel or NVIDIA card with nothing but zeros: an
    // amdgpu card is one with video memory (or, in a captured tree without
    // the memory's files, with a load). A card's hwmon chip names its PCI
    // address, which is the local provider's identifier of the card; the drm
    // collector names only "cardN". The two are one card without doubt only
    // where the machine has one amdgpu card and one amdgpu chip's address;
    // elsewhere the loads stay under "cardN".
    void MapCards()
    {
        const TSamples& listed = Index.Of("node_drm_card_info");
        std::vector<std::string> amdCards;
        for (const TMetricSample* info : listed) {
            const std::string& card = info->Label("card");
            const bool amdgpu = Index.Value("node_drm_memory_vram_size_bytes", "card", card).value_or(0) > 0 ||
                                Index.Value("node_drm_gpu_busy_percent", "card", card).value_or(0) > 0;
            if (info->Label("vendor") == "amd" && amdgpu && std::find(amdCards.begin(), amdCards.end(), card) == amdCards.end())
                amdCards.push_back(card);
        }
        // The cards by PCI address, each with its chips and their driver. A
        // chip whose device node_exporter could not read (a captured tree
        // without links) is a card of its own driver.
        struct TCard {
            std::string Address, Driver;
            std::vector<const TRemoteChip*> Chips;
        };
        std::map<std::string, TCard> cards;
        const auto cardOf = [&cards](const std::string& address, const std::string& driver) -> TCard& {
            TCard& card = cards[IsPciAddress(address) ? address : "#" + driver];
            if (card.Driver.empty()) card = {IsPciAddress(address) ? address : std::string(), driver, {}};
            return card;
        };
        for (const TRemoteChip& chip : Chips)
            if (chip.VideoCard()) cardOf(chip.Device, chip.Name).Chips.push_back(&chip);
        // A chip without a name at a card's address is that card's; at
        // another address it is the one amdgpu card's where that leaves no doubt.
        const auto amdgpuCards = [&cards] {
            return std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c.second.Driver == "amdgpu"; });
        };
        const auto unnamedAddresses = std::count_if(Unnamed.begin(), Unnamed.end(), [](const TRemoteChip& u) { return IsPciAddress(u.Device); });
        // An idle card whose drm folder tells no video memory says nothing of
        // itself; where it is the machine's only drm card, no chip names a
        // video card's driver and one chip without a name sits at a PCI
        // address, the two are one amdgpu card.
        if (amdCards.empty() && listed.size() == 1 && cards.empty() && unnamedAddresses == 1)
            amdCards.push_back(listed.front()->Label("card"));
        std::vector<TRemoteChip> unnamedOfCards;
        for (const TRemoteChip& chip : Unnamed) {
            if (!IsPciAddress(chip.Device)) continue;
            if (cards.count(chip.Device))
                unnamedOfCards.push_back({chip.Label, cards[chip.Device].Driver, chip.Device, {}});
            else if (amdCards.size() == 1 && amdgpuCards() == 0 && unnamedAddresses == 1)
                unnamedOfCards.push_back({chip.Label, "amdgpu", chip.Device, {}});
        }
        for (TRemoteChip& chip : unnamedOfCards) chip.Key = chip.Name + "@" + chip.Device;
        for (const TRemoteChip& chip : unnamedOfCards) cardOf(chip.Device, chip.Name).Chips.push_back(&chip);

        const bool paired = amdCards.size() == 1 && amdgpuCards() == 1;
        for (const auto& [key, card] : cards) {
            const bool intel = card.Driver == "i915" || card.Driver == "xe";
            const bool withLoads = paired && card.Driver == "amdgpu";
            // Without an address the card is named as node_exporter names it:
            // its drm name where the machine has one card, else its chip's.
            std::string id = card.Address;
            if (id.empty()) id = withLoads ? amdCards.front() : listed.size() == 1 ? listed.front()->Label("card") : card.Chips.front()->Label;
            const std::string hw = (intel ? "/gpu-intel/" : "/gpu-amd/") + id;
            Hardware(hw, intel ? "Intel Graphics" : "AMD Radeon Graphics", intel ? "GpuIntel" : "GpuAmd");
            if (withLoads) DrmSensors(hw, amdCards.front());
            for (const TRemoteChip* chip : card.Chips) ChipSensors(hw, *chip, card.Chips.size() > 1 ? chip->Key : std::string());
        }
        if (paired) return;
        for (const std::string& card : amdCards) {
            const std::string hw = "/gpu-amd/" + card;
            Hardware(hw, amdgpuCards() > 0 ? "AMD Radeon Graphics (" + card + ")" : "AMD Radeon Graphics", "GpuAmd");
            DrmSensors(hw, card);
        }
    }

    // A card's load and video memory from the drm collector.
    void DrmSensors(const std::string& hw, const std::string& card)
    {
        const double busy = Index.Value("node_drm_gpu_busy_percent", "card", card).value_or(-1);
        if (busy >= 0 && busy <= 100) Sensor(hw, "load/0", "GPU Core", "Load", busy);
        const double size = Index.Value("node_drm_memory_vram_size_bytes", "card", card).value_or(0);
        const auto used = Index.Value("node_drm_memory_vram_used_bytes", "card", card);
        if (used && *used >= 0 && size > 0 && *used <= size) {
            Sensor(hw, "load/1", "GPU Memory", "Load", 100.0 * *used / size);
            Sensor(hw, "data/0", "GPU Memory Used", "Data", *used / GiB);
        }
    }

    // The adapters in the local provider's order: those backed by a device
    // first, then the virtual ones that carry the user's own traffic (known
    // by the kernel's names for them: tunnels, PPP links, bonds), each in the
    // kernel's order, which is that of their interface indexes (netclass's
    // node_network_iface_id; by name where node_exporter gives none).
    std::vector<const TMetricSample*> AdaptersInOrder() const
    {
        constexpr double ArphrdPpp = 512;
        static constexpr std::string_view UserTraffic[] = {"tun", "tap", "wg", "ppp", "bond"};
        struct TAdapter {
            const TMetricSample* Rx;
            bool Virtual;
            double Index;
        };
        std::vector<TAdapter> adapters;
        for (const TMetricSample* rx : Index.Of("node_network_receive_bytes_total")) {
            const std::string& name = rx->Label("device");
            const bool userTraffic = Index.Value("node_network_protocol_type", "device", name) == ArphrdPpp ||
                                     std::any_of(std::begin(UserTraffic), std::end(UserTraffic),
                                                 [&](std::string_view p) { return name.starts_with(p); });
            const auto index = Index.Value("node_network_iface_id", "device", name);
            adapters.push_back({rx, userTraffic, index && std::isfinite(*index) ? *index : HUGE_VAL});
        }
        std::stable_sort(adapters.begin(), adapters.end(), [](const TAdapter& a, const TAdapter& b) {
            return std::tie(a.Virtual, a.Index) < std::tie(b.Virtual, b.Index);
        });
        std::vector<const TMetricSample*> out;
        for (const TAdapter& a : adapters) out.push_back(a.Rx);
        return out;
    }

    void MapNetwork()
    {
        for (const TMetricSample* rx : AdaptersInOrder()) {
            const std::string& name = rx->Label("device");
            const auto tx = Index.Value("node_network_transmit_bytes_total", "device", name);
            if (name.empty() || !tx || !std::isfinite(rx->Value) || !Listed(name)) continue;
            const std::string hw = "/nic/" + name;
            Hardware(hw, name, "Network");
            const double up = CounterRate(hw + "/throughput/7", *tx);
            const double down = CounterRate(hw + "/throughput/8", rx->Value);
            Sensor(hw, "throughput/7", "Upload Speed", "Throughput", up);
            Sensor(hw, "throughput/8", "Download Speed", "Throughput", down);
            Sensor(hw, "data/2", "Data Uploaded", "Data", *tx / GiB);
            Sensor(hw, "data/3", "Data Downloaded", "Data", rx->Value / GiB);
            if (const auto speed = Index.Value("node_network_speed_bytes", "device", name); speed && *speed > 0) {
                const double load = 100.0 * std::max(up, down) / *speed;
                if (load <= 100.0) Sensor(hw, "load/1", "Network Utilization", "Load", load);
            }
        }
    }

    // The adapters the local provider lists: loopback and the virtual ones
    // that only repeat traffic counted elsewhere (bridges, veth pairs, ifb,
    // dummy) are left out. node_exporter tells no device link, so the kinds
    // are known by the kernel's names for them.
    bool Listed(const std::string& name) const
    {
        constexpr double ArphrdLoopback = 772;
        if (name == "lo" || Index.Value("node_network_protocol_type", "device", name) == ArphrdLoopback) return false;
        // Without /sys/class/net node_exporter cannot tell either: listed, as the local provider does.
        if (Index.Value("node_scrape_collector_success", "collector", "netclass") != 1.0) return true;
        static constexpr std::string_view Repeaters[] = {"veth", "ifb", "dummy", "docker", "br-", "virbr", "cni", "flannel"};
        return std::none_of(std::begin(Repeaters), std::end(Repeaters), [&](std::string_view p) { return name.starts_with(p); });
    }

    void MapDisks()
    {
        TSourceReader::TDiskNames names;
        for (const TMetricSample* s : Index.Of("node_disk_io_time_seconds_total")) names.insert(s->Label("device"));
        for (const std::string& name : names) {
            if (name.starts_with("loop") || name.starts_with("ram") || name.starts_with("zram") ||
                TSourceReader::IsPartitionOf(name, names))
                continue;
            const auto busy = Index.Value("node_disk_io_time_seconds_total", "device", name);
            const auto reading = Index.Value("node_disk_read_time_seconds_total", "device", name);
            const auto writing = Index.Value("node_disk_write_time_seconds_total", "device", name);
            const auto read = Index.Value("node_disk_read_bytes_total", "device", name);
            const auto written = Index.Value("node_disk_written_bytes_total", "device", name);
            if (!busy || !reading || !writing || !read || !written) continue;
            std::string model;
            for (const TMetricSample* info : Index.Of("node_disk_info"))
                if (info->Label("device") == name) model = FirstLineTrimmed(SysfsValue(info->Label("model")));
            const std::string hw = "/storage/" + name;
            Hardware(hw, model.empty() ? name : model + " (" + name + ")", "Storage");
            // Busy milliseconds per elapsed millisecond, as the local provider counts them.
            const auto activity = [&](const char* key, double seconds) {
                return std::min(100.0, CounterRate(hw + key, seconds * 1000.0) / 10.0);
            };
            Sensor(hw, "load/0", "Total Activity", "Load", activity("/load/0", *busy));
            Sensor(hw, "load/1", "Read Activity", "Load", activity("/load/1", *reading));
            Sensor(hw, "load/2", "Write Activity", "Load", activity("/load/2", *writing));
            Sensor(hw, "throughput/0", "Read Rate", "Throughput", CounterRate(hw + "/throughput/0", *read));
            Sensor(hw, "throughput/1", "Write Rate", "Throughput", CounterRate(hw + "/throughput/1", *written));
            // An NVMe disk's chips: the chip's device is the controller the disk's name begins with.
            std::vector<const TRemoteChip*> chips;
            for (const TRemoteChip& chip : Chips)
                if (chip.Name == "nvme" && !chip.Device.empty() && name.starts_with(chip.Device + "n")) chips.push_back(&chip);
            for (const TRemoteChip* chip : chips) ChipSensors(hw, *chip, chips.size() > 1 ? chip->Key : std::string());
        }
    }

    void MapOtherChips()
    {
        bool board = false;
        for (const TRemoteChip& chip : Chips) {
            if (Shown.count(chip.Label) || IsCpuChip(chip.Name)) continue;
            if (IsSuperIoChip(chip.Name)) {
                if (!board) {
                    Hardware("/motherboard", BoardName(), "Motherboard");
                    board = true;
                }
                const std::string hw = "/lpc/" + chip.Key;
                Hardware(hw, Upper(chip.Name), "SuperIO", "/motherboard");
                ChipSensors(hw, chip);
            } else {
                const std::string hw = "/hwmon/" + chip.Key;
                Hardware(hw, chip.Name, "Motherboard");
                ChipSensors(hw, chip);
            }
        }
    }

    std::string BoardName() const
    {
        for (const TMetricSample* s : Index.Of("node_dmi_info")) {
            const std::string vendor(SysfsValue(s->Label("board_vendor")));
            const std::string name(SysfsValue(s->Label("board_name")));
            const std::string both = vendor.empty() ? name : (name.empty() ? vendor : vendor + " " + name);
            if (!both.empty()) return both;
        }
        return "Motherboard";
    }
};

} // namespace

namespace {

bool AllOf(std::string_view text, bool (*accept)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), accept);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// "_dddd:bb:ss_f" at the end of a label: a PCI address (domain, bus, slot) and
// its function, the "." written as "_". Returns "dddd:bb:ss.f", or nothing.
std::string PciAddressAtEnd(std::string_view label)
{
    constexpr std::size_t Length = 13; // "_0000:03:00_0"
    if (label.size() < Length) return {};
    const std::string_view tail = label.substr(label.size() - Length);
    if (tail[0] != '_' || tail[5] != ':' || tail[8] != ':' || tail[11] != '_') return {};
    if (!AllOf(tail.substr(1, 4), IsLowerHex) || !AllOf(tail.substr(6, 2), IsLowerHex) ||
        !AllOf(tail.substr(9, 2), IsLowerHex) || tail[12] < '0' || tail[12] > '7')
        return {};
    return std::string(tail.substr(1, 10)) + "." + tail[12];
}

// Whether `text` is made of hexadecimal runs of these lengths, each after
// the first behind a `separator`.
bool HexRuns(std::string_view text, std::initializer_list<std::size_t> lengths, char separator)
{
    std::size_t at = 0;
    bool first = true;
    for (std::size_t length : lengths) {
        if (!first && (at >= text.size() || text[at++] != separator)) return false;
        first = false;
        if (at + length > text.size() || !AllOf(text.substr(at, length), IsLowerHex)) return false;
        at += length;
    }
    return at == text.size();
}

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Platform devices whose names hold a "-", which node_exporter writes "_"
// (their drivers' own names; the kernel gives no instance number to them).
constexpr std::string_view DashedPlatformDevices[] = {"asus-ec-sensors", "dell-smm-hwmon", "gpd-fan", "hp-wmi-sensors",
                                                      "surface-fan", "cros-ec-hwmon", "macsmc-hwmon"};

} // namespace

std::string ChipDeviceOfLabel(const std::string& chipLabel, const std::string& chipName)
{
    if (chipLabel == chipName || chipLabel.empty()) return {};
    const std::string_view label = chipLabel;
    if (label.starts_with("hwmon") && AllOf(label.substr(5), IsDigit)) return {};
    // A PCI device: its address is the label's end.
    if (std::string pci = PciAddressAtEnd(label); !pci.empty()) return pci;
    // A WMI device: its GUID, which the kernel writes in capitals with "-".
    if (label.size() > 37 && label[label.size() - 37] == '_') {
        std::string guid(label.substr(label.size() - 36));
        if (HexRuns(guid, {8, 4, 4, 4, 12}, '_')) {
            std::replace(guid.begin(), guid.end(), '_', '-');
            return UpperAscii(guid);
        }
    }
    // A HID device "0003:1B1C:0C10.0001", the kernel's capitals again.
    if (label.size() > 20 && label[label.size() - 20] == '_') {
        std::string hid(label.substr(label.size() - 19));
        if (HexRuns(std::string_view(hid).substr(0, 14), {4, 4, 4}, ':') && hid[14] == '_' && HexRuns(std::string_view(hid).substr(15), {4}, '_')) {
            hid[14] = '.';
            return UpperAscii(hid);
        }
    }
    // "<parent>_<device>": the parent's name ("platform", "nvme", "i2c_1")
    // first.
    std::size_t split = chipLabel.find('_');
    if (split == std::string::npos) return {};
    // An I2C client "1-004c" on bus "i2c-1": "i2c_1_1_004c".
    if (label.starts_with("i2c_")) {
        const std::size_t busEnd = chipLabel.find('_', 4);
        const std::string_view bus = label.substr(4, busEnd == std::string::npos ? std::string_view::npos : busEnd - 4);
        if (busEnd != std::string::npos && AllOf(bus, IsDigit)) {
            const std::string_view client = label.substr(busEnd + 1);
            if (client.size() == bus.size() + 5 && client.starts_with(bus) && client[bus.size()] == '_' &&
                HexRuns(client.substr(bus.size() + 1), {4}, '_'))
                return std::string(bus) + "-" + std::string(client.substr(bus.size() + 1));
            split = busEnd;
        }
    }
    std::string device = chipLabel.substr(split + 1);
    if (label.starts_with("platform_")) {
        for (std::string_view dashed : DashedPlatformDevices) {
            std::string written(dashed);
            std::replace(written.begin(), written.end(), '-', '_');
            if (device == written) return std::string(dashed);
        }
    }
    // A platform device's instance number ("coretemp.0") was written "_0".
    const std::size_t instance = device.rfind('_');
    if (instance != std::string::npos && instance > 0 && AllOf(std::string_view(device).substr(instance + 1), IsDigit))
        device[instance] = '.';
    return device;
}

bool IsMappedMetric(std::string_view name)
{
    static const std::unordered_set<std::string_view> names = [] {
        std::unordered_set<std::string_view> out;
        for (const TMappedMetric& m : MappedMetrics) out.insert(m.Name);
        return out;
    }();
    return names.count(name) > 0;
}

const std::string& MappedMetricsPattern()
{
    static const std::string pattern = [] {
        std::string out;
        for (const TMappedMetric& m : MappedMetrics) out += std::string(m.Name) + "|";
        return out + "up";
    }();
    return pattern;
}

std::vector<std::string_view> MappedCollectors()
{
    std::vector<std::string_view> out;
    for (const TMappedMetric& m : MappedMetrics)
        if (!m.Collector.empty() && std::find(out.begin(), out.end(), m.Collector) == out.end()) out.push_back(m.Collector);
    return out;
}

THardwareSample MapNodeExporterScrape(const TExposition& scrape, const std::map<std::string, double>& before,
                                      std::map<std::string, double>& next, double seconds)
{
    THardwareSample out;
    TNodeExporterMapper(scrape, before, next, seconds, out).Map();
    return out;
}

TWbemObject NodeExporterSystem(const TExposition& scrape, const std::string& server)
{
    const TIndex index(scrape);
    std::string host = server, release, caption = "Linux";
    for (const TMetricSample* s : index.Of("node_uname_info")) {
        if (!s->Label("nodename").empty()) host = s->Label("nodename");
        release = s->Label("release");
    }
    for (const TMetricSample* s : index.Of("node_os_info"))
        if (!s->Label("pretty_name").empty()) caption = s->Label("pretty_name");
    std::string description;
    for (const TMetricSample* s : index.Of("node_dmi_info")) {
        const std::string vendor(SysfsValue(s->Label("system_vendor")));
        const std::string product(SysfsValue(s->Label("product_name")));
        description = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
    }
    TWbemObject os("CIM_OperatingSystem");
    // node_exporter tells no user sessions; its running processes are not all of them.
    os.Set("CSName", CleanName(host))
        .Set("Description", CleanName(description))
        .Set("Caption", CleanName(caption))
        .Set("Version", CleanName(release))
        .Set("NumberOfUsers", std::string("-"))
        .Set("NumberOfProcesses", std::string("-"))
        .Set("Status", std::string("OK"));
    return os;
}
