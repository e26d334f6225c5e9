// Another machine through its node_exporter: the address rules, the mapping of
// node_exporter's metrics onto this provider's items, and the real
// node_exporter, started here on the captured trees, against this provider's
// listing of the same trees.

#include "AsciiText.h"
#include "HardwareProvider.h"
#include "NodeExporter.h"
#include "NodeExporterMapping.h"
#include "RemoteNamespaces.h"
#include "SysfsMachine.h"
#include "TreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

namespace fs = std::filesystem;

TEST(NodeExporterAddress, HostPortAndSchemeAsTheUserWritesThem)
{
    struct Case {
        const char* Server;
        const char* Url; // "" for refused
        const char* Says;
    };
    const Case cases[] = {
        {"nas", "http://nas:9100/metrics", ""},
        {"nas:9200", "http://nas:9200/metrics", ""},
        {"http://192.168.1.5", "http://192.168.1.5:9100/metrics", ""},
        {"HTTPS://render-box.lan:9443/", "https://render-box.lan:9443/metrics", ""},
        {"https://nas/node/metrics", "https://nas:9100/node/metrics", ""},
        {"[::1]:9100", "http://[::1]:9100/metrics", ""},
        {"ftp://nas", "", "give http:// or https://"},
        {"http://ann:secret@nas", "", "user names and passwords are read from ~/.netrc"},
        {"nas:port", "", "\"port\" is no port"},
        {"nas:70000", "", "\"70000\" is no port"},
        {"na s", "", "is no host name"},
        {"http://", "", "is no host name"},
        {"nas/a b", "", "blank"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto url = NodeExporterUrl(c.Server, error);
        if (*c.Url) {
            EXPECT_EQ(url, std::optional<std::string>(c.Url)) << c.Server << ": " << error;
        } else {
            EXPECT_FALSE(url) << c.Server;
            EXPECT_NE(error.find(c.Says), std::string::npos) << c.Server << ": " << error;
        }
    }
    for (const char* local : {"", ".", "localhost", "LocalHost"}) EXPECT_TRUE(IsLocalServer(local)) << local;
    EXPECT_FALSE(IsLocalServer("nas"));
}

TEST(NodeExporterMapping, AChipsDeviceIsReadBackFromTheNameNodeExporterGivesIt)
{
    struct Case {
        const char* Label;
        const char* Name;
        const char* Device;
    };
    for (const Case& c : {Case{"pci0000:00_0000:00:18_3", "k10temp", "0000:00:18.3"},
                          Case{"platform_coretemp_0", "coretemp", "coretemp.0"},
                          Case{"platform_nct6775_656", "nct6779", "nct6775.656"},
                          Case{"platform_applesmc_768", "applesmc", "applesmc.768"},
                          Case{"nvme_nvme0", "nvme", "nvme0"},
                          Case{"platform_thinkpad_hwmon", "thinkpad", "thinkpad_hwmon"},
                          Case{"thinkpad", "thinkpad", ""},
                          Case{"hwmon4", "hwmon4", ""},
                          Case{"hwmon12", "acpitz", ""},
                          Case{"hwmonitor_x", "acpitz", "x"},
                          Case{"pci0000:00_0000:0A:00_0", "amdgpu", "0000:0A:00.0"},
                          Case{"platform_it87_", "it87", "it87_"},
                          // Names whose "-" or "." node_exporter wrote "_", given back.
                          Case{"i2c_1_1_004c", "lm75", "1-004c"},
                          Case{"i2c_12_12_0048", "tmp102", "12-0048"},
                          Case{"platform_asus_ec_sensors", "asusec", "asus-ec-sensors"},
                          Case{"platform_dell_smm_hwmon", "dell_smm", "dell-smm-hwmon"},
                          Case{"wmi_bus_pnp0c14:00_466747a0_70ec_11de_8a39_0800200c9a66", "asus_wmi_sensors",
                               "466747A0-70EC-11DE-8A39-0800200C9A66"},
                          Case{"1_1:1_0_0003:1b1c:0c10_0001", "corsaircpro", "0003:1B1C:0C10.0001"},
                          Case{"thermal_thermal_zone0", "acpitz", "thermal_zone0"},
                          // A chip without a name file is known by its device alone.
                          Case{"pci0000:00_0000:00:01_1_0000:03:00_0", "", "0000:03:00.0"},
                          Case{"hwmon5", "", ""}})
        EXPECT_EQ(ChipDeviceOfLabel(c.Label, c.Name), c.Device) << c.Label;
}

// The sensors of a mapped scrape, by identifier.
std::map<std::string, TSensorItem> Mapped(const std::string& text, std::map<std::string, double>& counters, double seconds)
{
    std::string error;
    const auto scrape = ParseExposition(text, error);
    EXPECT_TRUE(scrape) << error;
    std::map<std::string, double> next;
    const THardwareSample sample = MapNodeExporterScrape(*scrape, counters, next, seconds);
    counters.swap(next);
    std::map<std::string, TSensorItem> out;
    for (const TSensorItem& s : sample.Sensors) out.emplace(s.Identifier, s);
    return out;
}

TEST(NodeExporterMapping, ChipsGoUnderTheirDevicesWithTheLocalIdentifiersAndUnits)
{
    const std::string chips = R"(node_hwmon_chip_names{chip="platform_coretemp_0",chip_name="coretemp"} 1
node_hwmon_chip_names{chip="nvme_nvme0",chip_name="nvme"} 1
node_hwmon_chip_names{chip="platform_nct6775_656",chip_name="nct6779"} 1
node_hwmon_chip_names{chip="thinkpad",chip_name="thinkpad"} 1
node_hwmon_sensor_label{chip="platform_coretemp_0",label="Package id 0",sensor="temp1"} 1
node_hwmon_temp_celsius{chip="platform_coretemp_0",sensor="temp1"} 61
node_hwmon_temp_max_celsius{chip="platform_coretemp_0",sensor="temp1"} 81
node_hwmon_temp_crit_celsius{chip="platform_coretemp_0",sensor="temp1"} 91
node_hwmon_temp_max_celsius{chip="nvme_nvme0",sensor="temp1"} 65261.85
node_hwmon_temp_celsius{chip="nvme_nvme0",sensor="temp1"} 38.85
node_hwmon_fan_rpm{chip="platform_nct6775_656",sensor="fan2"} 1098
node_hwmon_pwm{chip="platform_nct6775_656",sensor="pwm1"} 127.5
node_hwmon_power_watt{chip="platform_nct6775_656",sensor="power1"} 20
node_hwmon_power_average_watt{chip="platform_nct6775_656",sensor="power1"} 41
node_hwmon_temp_celsius{chip="thinkpad",sensor="temp2"} 0
node_hwmon_temp_celsius{chip="thinkpad",sensor="temp3"} 200
node_hwmon_energy_joule_total{chip="thinkpad",sensor="energy1"} 100
node_disk_io_time_seconds_total{device="nvme0n1"} 1
node_disk_read_time_seconds_total{device="nvme0n1"} 1
node_disk_write_time_seconds_total{device="nvme0n1"} 1
node_disk_read_bytes_total{device="nvme0n1"} 1
node_disk_written_bytes_total{device="nvme0n1"} 1
node_dmi_info{board_vendor="ASUSTeK",board_name="PRIME X570"} 1
)";
    std::map<std::string, double> counters;
    const auto first = Mapped(chips, counters, 0);
    EXPECT_DOUBLE_EQ(first.at("/cpu/0/temperature/coretemp@coretemp.0/temp1").Value, 61);
    EXPECT_EQ(first.at("/cpu/0/temperature/coretemp@coretemp.0/temp1").Name, "Package id 0");
    EXPECT_DOUBLE_EQ(first.at("/storage/nvme0n1/temperature/temp1").Value, 38.85) << "the disk's own chip";
    EXPECT_EQ(first.at("/cpu/0/temperature/coretemp@coretemp.0/temp1").HighLimit, 81);
    EXPECT_EQ(first.at("/cpu/0/temperature/coretemp@coretemp.0/temp1").CriticalLimit, 91);
    EXPECT_FALSE(first.at("/storage/nvme0n1/temperature/temp1").HighLimit) << "no limit is meant by 65261.85 C";
    EXPECT_FALSE(first.at("/lpc/nct6779@nct6775.656/fan/fan2").HighLimit) << "only temperatures have limits";
    EXPECT_DOUBLE_EQ(first.at("/lpc/nct6779@nct6775.656/fan/fan2").Value, 1098);
    EXPECT_EQ(first.at("/lpc/nct6779@nct6775.656/fan/fan2").Name, "Fan #2");
    EXPECT_DOUBLE_EQ(first.at("/lpc/nct6779@nct6775.656/control/pwm1").Value, 50) << "the duty as a share";
    EXPECT_DOUBLE_EQ(first.at("/lpc/nct6779@nct6775.656/power/power1").Value, 41) << "the average before the input";
    EXPECT_FALSE(first.count("/hwmon/thinkpad/temperature/temp2")) << "0 is no reading";
    EXPECT_FALSE(first.count("/hwmon/thinkpad/temperature/temp3")) << "impossible";
    EXPECT_DOUBLE_EQ(first.at("/hwmon/thinkpad/power/energy1").Value, 0) << "no rate from one scrape";

    std::string later = chips;
    later.replace(later.find("energy1\"} 100"), 13, "energy1\"} 130");
    const auto second = Mapped(later, counters, 2.0);
    EXPECT_DOUBLE_EQ(second.at("/hwmon/thinkpad/power/energy1").Value, 15) << "30 J in two seconds";
}

TEST(NodeExporterMapping, LoadsAndRatesComeFromTwoScrapesAsFromTwoSamples)
{
    const auto scrape = [](double user0, double idle0, double user1, double idle1, double rx, double io) {
        char text[2048];
        std::snprintf(text, sizeof text,
                      "node_cpu_seconds_total{cpu=\"0\",mode=\"user\"} %g\nnode_cpu_seconds_total{cpu=\"0\",mode=\"idle\"} %g\n"
                      "node_cpu_seconds_total{cpu=\"0\",mode=\"iowait\"} 0\nnode_cpu_guest_seconds_total{cpu=\"0\",mode=\"user\"} 5\n"
                      "node_cpu_seconds_total{cpu=\"1\",mode=\"user\"} %g\nnode_cpu_seconds_total{cpu=\"1\",mode=\"idle\"} %g\n"
                      "node_network_receive_bytes_total{device=\"eth0\"} %g\nnode_network_transmit_bytes_total{device=\"eth0\"} 0\n"
                      "node_network_receive_bytes_total{device=\"veth1\"} 0\nnode_network_transmit_bytes_total{device=\"veth1\"} 0\n"
                      "node_network_receive_bytes_total{device=\"lo\"} 0\nnode_network_transmit_bytes_total{device=\"lo\"} 0\n"
                      "node_network_speed_bytes{device=\"eth0\"} 125000000\n"
                      "node_scrape_collector_success{collector=\"netclass\"} 1\n"
                      "node_disk_io_time_seconds_total{device=\"sda\"} %g\nnode_disk_read_time_seconds_total{device=\"sda\"} 0\n"
                      "node_disk_write_time_seconds_total{device=\"sda\"} 0\nnode_disk_read_bytes_total{device=\"sda\"} 0\n"
                      "node_disk_written_bytes_total{device=\"sda\"} 0\nnode_disk_io_time_seconds_total{device=\"sda1\"} 0\n"
                      "node_disk_read_time_seconds_total{device=\"sda1\"} 0\nnode_disk_write_time_seconds_total{device=\"sda1\"} 0\n"
                      "node_disk_read_bytes_total{device=\"sda1\"} 0\nnode_disk_written_bytes_total{device=\"sda1\"} 0\n"
                      "node_memory_MemTotal_bytes 8589934592\nnode_memory_MemAvailable_bytes 2147483648\n",
                      user0, idle0, user1, idle1, rx, io);
        return std::string(text);
    };
    std::map<std::string, double> counters;
    const auto first = Mapped(scrape(10, 90, 50, 50, 1000, 10), counters, 0);
    EXPECT_DOUBLE_EQ(first.at("/cpu/0/load/0").Value, 0) << "no rate from one scrape";
    EXPECT_DOUBLE_EQ(first.at("/ram/load/0").Value, 75);
    EXPECT_DOUBLE_EQ(first.at("/ram/data/0").Value, 6);
    EXPECT_FALSE(first.count("/nic/veth1/throughput/7")) << "a veth pair repeats traffic counted elsewhere";
    EXPECT_FALSE(first.count("/nic/lo/throughput/7"));
    EXPECT_FALSE(first.count("/storage/sda1/load/0")) << "a partition of sda";

    // One second later: core 0 busy 30 of 40 ticks, core 1 idle; 12.5 MB/s in; the disk busy half the time.
    const auto second = Mapped(scrape(40, 100, 50, 90, 1000 + 12.5e6, 10.5), counters, 1.0);
    EXPECT_DOUBLE_EQ(second.at("/cpu/0/load/1").Value, 75);
    EXPECT_DOUBLE_EQ(second.at("/cpu/0/load/2").Value, 0);
    EXPECT_DOUBLE_EQ(second.at("/cpu/0/load/0").Value, 37.5);
    EXPECT_DOUBLE_EQ(second.at("/nic/eth0/throughput/8").Value, 12.5e6);
    EXPECT_DOUBLE_EQ(second.at("/nic/eth0/load/1").Value, 10) << "of a gigabit link";
    EXPECT_DOUBLE_EQ(second.at("/storage/sda/load/0").Value, 50);
}

// The adapters come in this machine's order: those backed by a device first,
// then a tunnel, each in the kernel's order (its interface index), where
// node_exporter gives them sorted by name.
TEST(NodeExporterMapping, NetworkAdaptersComeInThisMachinesOrder)
{
    TempDir dir;
    TreeBuilder tree(dir.Path());
    const std::string zeros = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    tree.File("/proc/net/dev", "Inter-|   Receive\n face |bytes\n    lo:" + zeros + " wlan0:" + zeros + "  tun0:" + zeros +
                                   "  eth0:" + zeros);
    tree.Dir("/sys/class/net/wlan0/device");
    tree.File("/sys/class/net/tun0/tun_flags", "0x1001\n");
    tree.Dir("/sys/class/net/eth0/device");
    THardwareProvider provider(dir.Path());
    std::vector<std::string> here;
    for (const TWbemObject& o : **provider.Objects("Hardware"))
        if (o.Text("Identifier").starts_with("/nic/")) here.push_back(o.Text("Identifier"));
    ASSERT_EQ(here, (std::vector<std::string>{"/nic/wlan0", "/nic/eth0", "/nic/tun0"}));

    std::string error;
    const auto scrape = ParseExposition("node_network_receive_bytes_total{device=\"eth0\"} 0\n"
                                        "node_network_receive_bytes_total{device=\"tun0\"} 0\n"
                                        "node_network_receive_bytes_total{device=\"wlan0\"} 0\n"
                                        "node_network_transmit_bytes_total{device=\"eth0\"} 0\n"
                                        "node_network_transmit_bytes_total{device=\"tun0\"} 0\n"
                                        "node_network_transmit_bytes_total{device=\"wlan0\"} 0\n"
                                        "node_network_iface_id{device=\"eth0\"} 4\n"
                                        "node_network_iface_id{device=\"tun0\"} 3\n"
                                        "node_network_iface_id{device=\"wlan0\"} 2\n"
                                        "node_scrape_collector_success{collector=\"netclass\"} 1\n",
                                        error);
    ASSERT_TRUE(scrape) << error;
    std::map<std::string, double> next;
    std::vector<std::string> there;
    for (const THardwareItem& h : MapNodeExporterScrape(*scrape, {}, next, 0).Hardware)
        if (h.Identifier.starts_with("/nic/")) there.push_back(h.Identifier);
    EXPECT_EQ(there, here);
}

// --- against the real node_exporter ---

struct TItem {
    std::string Name, Type;
    double Value;
    std::string Limits; // "95/105": a temperature's high and critical limits, "-" for none
};

std::string LimitsOf(const TWbemObject& o)
{
    std::string text;
    for (const char* property : {"HighLimit", "CriticalLimit"})
        text += (text.empty() ? "" : "/") + (o.Find(property) ? o.Text(property) : std::string("-"));
    return text;
}
using TListing = std::map<std::string, TItem>;

// Identifiers as the program compares them (ASCII case ignored); a video
// card's own part as "#": node_exporter does not tell its PCI address.
std::string Comparable(std::string id)
{
    for (char& c : id) c = AsciiLower(c);
    for (const char* card : {"/gpu-amd/", "/gpu-intel/"})
        if (id.starts_with(card)) {
            const std::size_t end = id.find('/', std::string_view(card).size());
            id = card + std::string("#") + (end == std::string::npos ? "" : id.substr(end));
        }
    return id;
}

// The sensors of the sources compared (by the prefix of their identifiers),
// without those node_exporter cannot tell (identifiers containing `unknown`).
TListing Compared(const TWbemObjects& sensors, const std::vector<std::string>& prefixes, const std::vector<std::string>& unknown)
{
    TListing out;
    for (const TWbemObject& o : sensors) {
        const std::string id = Comparable(o.Text("Identifier"));
        const bool compared = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return id.starts_with(p); });
        const bool untold = std::any_of(unknown.begin(), unknown.end(), [&](const std::string& u) { return id.find(u) != std::string::npos; });
        if (compared && !untold) out[id] = {o.Text("Name"), o.Text("SensorType"), o.Number("Value"), LimitsOf(o)};
    }
    return out;
}

struct TTreeCase {
    const char* Tree;
    std::vector<std::string> Sources;  // identifier prefixes node_exporter covers on this tree
    std::vector<std::string> Untold;   // facts node_exporter does not export
};

// Each tree's sources that node_exporter reads from the tree itself: it reads
// /proc/net/dev of the machine it runs on, not of --path.procfs, and fails its
// hwmon collector on a tree with a device link written as a file.
const TTreeCase TreeCases[] = {
    {"vm-debian12-2cpu-virtio-no-hwmon", {"/cpu/0/load", "/ram", "/storage"}, {"/clock/"}},
    {"ubuntu1710-4cpu-proc-only", {"/cpu/0/load", "/ram"}, {}},
    {"dell-r720-xeon-coretemp-6core", {"/cpu/0/temperature"}, {}},
    {"thinkpad-x250-laptop-thinkpad-bat", {"/hwmon/"}, {}},
    {"amdgpu-rx580-polaris", {"/gpu-amd/"}, {"/clock/freq"}},
    {"amdgpu-rx7800xt-rdna3", {"/gpu-amd/"}, {"/clock/freq", "/data/0", "/load/1"}},
    {"amdgpu-phoenix-apu", {"/gpu-amd/"}, {"/clock/freq", "/data/0", "/load/1"}},
    {"intel-arc-a380-i915", {"/gpu-intel/"}, {}},
};

TEST(NodeExporter, TheSameTreeListsTheSameSensorsAsThisMachinesProvider)
{
    for (const TTreeCase& c : TreeCases) {
        const fs::path tree = fs::path(TELLVANE_FIXTURES) / c.Tree;
        TestNodeExporter exporter(tree);
        ASSERT_TRUE(exporter.Answers()) << c.Tree;
        std::string error;
        TRemoteConnection connection(*NodeExporterUrl(exporter.Address(), error), {});
        connection.ScrapeNow();
        const auto state = connection.Latest();
        ASSERT_EQ(state->Problem, "") << c.Tree;

        THardwareProvider provider(tree);
        const auto local = provider.Objects("Sensor");
        const TListing here = Compared(**local, c.Sources, c.Untold);
        const TListing there = Compared(*state->Sensors, c.Sources, c.Untold);
        ASSERT_FALSE(here.empty()) << c.Tree;
        for (const auto& [id, item] : here) {
            ASSERT_TRUE(there.count(id)) << c.Tree << ": " << id << " is not listed through node_exporter";
            EXPECT_EQ(SameTextIgnoringAsciiCase(there.at(id).Name, item.Name), true) << c.Tree << " " << id << ": " << there.at(id).Name;
            EXPECT_EQ(there.at(id).Type, item.Type) << c.Tree << " " << id;
            EXPECT_NEAR(there.at(id).Value, item.Value, 1e-6 * std::max(1.0, std::abs(item.Value))) << c.Tree << " " << id;
            EXPECT_EQ(there.at(id).Limits, item.Limits) << c.Tree << " " << id;
        }
        for (const auto& [id, item] : there) EXPECT_TRUE(here.count(id)) << c.Tree << ": " << id << " is listed only through node_exporter";
    }
}

// --- machines of the tests' own: video cards and chips as real machines lay them out ---

// The items of both classes in the order listed, each as one comparable line.
std::vector<std::string> Lines(const TWbemObjects& objects, bool sensors, const std::vector<std::string>& untold)
{
    std::vector<std::string> lines;
    for (const TWbemObject& o : objects) {
        std::string id = o.Text("Identifier");
        for (char& c : id) c = AsciiLower(c);
        if (std::any_of(untold.begin(), untold.end(), [&](const std::string& u) { return id.find(u) != std::string::npos; })) continue;
        std::string line = id + " [" + o.Text(sensors ? "SensorType" : "HardwareType") + "] parent " + o.Text("Parent");
        // A card's name holds its PCI ID where this machine reads it; node_exporter does not tell it.
        if (sensors || o.Text("HardwareType").rfind("Gpu", 0) != 0) line += " \"" + o.Text("Name") + "\"";
        if (sensors) {
            char value[64];
            std::snprintf(value, sizeof value, " = %.6g", o.Number("Value"));
            line += value + (" limits " + LimitsOf(o));
        }
        lines.push_back(line);
    }
    return lines;
}

struct TMachineCase {
    const char* What;
    void (*Build)(const SysfsMachine&);
    std::vector<std::string> Untold; // identifier parts node_exporter cannot tell
};

// What an AMD card's drm folder and chip lack, as some cards do.
struct TCardLacks {
    bool Busy = false;       // gpu_busy_percent
    bool Memory = false;     // mem_info_vram_*
    bool DeviceLink = false; // the chip's device link
};

void AmdCard(const SysfsMachine& m, int card, int chip, const std::string& bridge, const std::string& address, int busy,
             std::optional<std::string> chipName = "amdgpu", TCardLacks lacks = {})
{
    const std::string device = SysfsMachine::PciDevice(bridge, address);
    std::map<std::string, std::string> files{{"mem_busy_percent", "3\n"}};
    if (!lacks.Busy) files["gpu_busy_percent"] = std::to_string(busy) + "\n";
    if (!lacks.Memory) {
        files["mem_info_vram_total"] = "8589934592\n";
        files["mem_info_vram_used"] = std::to_string(1073741824 + busy) + "\n";
    }
    m.DrmCard(card, device, "amdgpu", files);
    // The label as some cards give it: padded with NULs after its line end.
    m.Chip(chip, device, chipName,
           {{"temp1_input", std::to_string(40000 + busy * 100) + "\n"},
            {"temp1_label", std::string("edge\n\0\0\0\0\0\0", 11)},
            {"temp1_crit", "100000\n"},
            {"temp1_emergency", "105000\n"},
            {"temp2_input", "52000\n"},
            {"temp2_label", "junction\n"},
            {"fan1_input", "1210\n"},
            {"power1_average", "45000000\n"},
            {"in0_input", "806\n"},
            {"in0_label", "\x01\x02\n"}},
           !lacks.DeviceLink);
}

const TMachineCase MachineCases[] = {
    {"an Intel iGPU beside an AMD card",
     [](const SysfsMachine& m) {
         const std::string igpu = SysfsMachine::PciDevice("", "0000:00:02.0");
         m.DrmCard(0, igpu, "i915");
         m.Chip(1, igpu, "i915", {{"energy1_input", "1234567\n"}, {"power1_max", "15000000\n"}});
         AmdCard(m, 1, 2, "0000:00:01.1", "0000:03:00.0", 37);
     },
     // The memory controller's load is no drm metric of node_exporter.
     {"/load/2"}},
    {"two AMD cards",
     [](const SysfsMachine& m) {
         AmdCard(m, 0, 0, "0000:00:01.1", "0000:03:00.0", 10);
         AmdCard(m, 1, 1, "0000:00:03.1", "0000:0b:00.0", 80);
     },
     // Which drm card is which chip's is not told: the loads stay under cardN.
     {"/load/", "/data/0", "/gpu-amd/card"}},
    {"a card's chip without a name, and chips whose device names node_exporter rewrites",
     [](const SysfsMachine& m) {
         AmdCard(m, 0, 0, "0000:00:01.1", "0000:03:00.0", 21, std::nullopt);
         m.Tree().File("/sys/class/dmi/id/board_vendor", "ASUSTeK COMPUTER INC.\n");
         m.Tree().File("/sys/class/dmi/id/board_name", "PRIME X570-PRO\n");
         m.Chip(1, "/sys/devices/platform/nct6775.656", "nct6779",
                {{"temp1_input", "31000\n"}, {"temp2_input", "33000\n"}, {"temp10_input", "35000\n"}, {"fan2_input", "1098\n"}});
         m.Chip(2, "/sys/devices/pci0000:00/0000:00:1f.3/i2c-1/1-004c", "lm75", {{"temp1_input", "27500\n"}});
         m.Chip(3, "/sys/devices/platform/asus-ec-sensors", "asusec", {{"temp1_input", "44000\n"}, {"temp1_label", "Chipset\n"}});
         m.Chip(4, "/sys/devices/platform/PNP0C14:00/wmi_bus/wmi_bus-PNP0C14:00/466747A0-70EC-11DE-8A39-0800200C9A66",
                "asus_wmi_sensors", {{"fan1_input", "900\n"}, {"fan1_label", "CPU Fan\n"}});
     },
     {"/load/2"}},
    // node_exporter gives a load of 0 for a card without gpu_busy_percent:
    // whether the card has one is not told.
    {"a card without gpu_busy_percent",
     [](const SysfsMachine& m) { AmdCard(m, 0, 0, "0000:00:01.1", "0000:03:00.0", 0, "amdgpu", {.Busy = true}); },
     {"/load/2", "/load/0"}},
    {"a card whose chip has no name and whose drm folder tells no video memory",
     [](const SysfsMachine& m) { AmdCard(m, 0, 0, "0000:00:01.1", "0000:03:00.0", 0, std::nullopt, {.Memory = true}); },
     {"/load/2"}},
};

// A card's chip without a device link is named by node_exporter after the
// chip alone: the card's address is not told, and its chip's sensors join
// the card under its drm name, as a card without a chip does.
TEST(NodeExporter, ACardsChipWithoutADeviceLinkStaysWithTheCard)
{
    TempDir root;
    AmdCard(SysfsMachine(root.Path()), 0, 0, "0000:00:01.1", "0000:03:00.0", 12, "amdgpu", {.DeviceLink = true});
    TestNodeExporter exporter(root.Path());
    std::string error;
    TRemoteConnection connection(*NodeExporterUrl(exporter.Address(), error), {});
    connection.ScrapeNow();
    std::vector<std::string> ids;
    for (const TWbemObject& o : *connection.Latest()->Sensors)
        if (!o.Text("Identifier").starts_with("/cpu/") && !o.Text("Identifier").starts_with("/ram") &&
            !o.Text("Identifier").starts_with("/nic/") && !o.Text("Identifier").starts_with("/storage/"))
            ids.push_back(o.Text("Identifier"));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"/gpu-amd/card0/data/0", "/gpu-amd/card0/fan/fan1", "/gpu-amd/card0/load/0",
                                             "/gpu-amd/card0/load/1", "/gpu-amd/card0/power/power1", "/gpu-amd/card0/temperature/temp1",
                                             "/gpu-amd/card0/temperature/temp2", "/gpu-amd/card0/voltage/in0"}));
}

TEST(NodeExporter, CardsAndChipsOfARealLayoutHaveThisMachinesIdentifiersNamesAndOrder)
{
    for (const TMachineCase& c : MachineCases) {
        TempDir root;
        c.Build(SysfsMachine(root.Path()));
        TestNodeExporter exporter(root.Path());
        ASSERT_TRUE(exporter.Answers()) << c.What;
        std::string error;
        TRemoteConnection connection(*NodeExporterUrl(exporter.Address(), error), {});
        connection.ScrapeNow();
        const auto state = connection.Latest();
        ASSERT_EQ(state->Problem, "") << c.What;

        THardwareProvider provider(root.Path());
        const std::vector<std::string> untold = c.Untold;
        // Only what both read from sysfs: node_exporter reads /proc of the machine it runs on.
        const auto ofDevices = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& l) { return l.starts_with("/cpu/") || l.starts_with("/ram") || l.starts_with("/nic/") || l.starts_with("/storage/"); });
            return lines;
        };
        // The chips come in the order of their hwmonN folders here, which
        // node_exporter does not tell; each chip's sensors in the same order.
        const auto sorted = [](std::vector<std::string> lines) {
            std::sort(lines.begin(), lines.end());
            return lines;
        };
        const auto byHardware = [](std::vector<std::string> lines) {
            std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
                return a.substr(a.find(" parent ")) < b.substr(b.find(" parent "));
            });
            return lines;
        };
        const auto hereHardware = sorted(ofDevices(Lines(**provider.Objects("Hardware"), false, untold)));
        const auto hereSensors = byHardware(ofDevices(Lines(**provider.Objects("Sensor"), true, untold)));
        ASSERT_GT(hereSensors.size(), 4u) << c.What;
        EXPECT_EQ(sorted(ofDevices(Lines(*state->Hardware, false, untold))), hereHardware) << c.What;
        EXPECT_EQ(byHardware(ofDevices(Lines(*state->Sensors, true, untold))), hereSensors) << c.What;
    }
}

TEST(NodeExporter, TwoAmdCardsKeepTheirLoadsUnderTheirDrmNames)
{
    TempDir root;
    MachineCases[1].Build(SysfsMachine(root.Path()));
    TestNodeExporter exporter(root.Path());
    std::string error;
    TRemoteConnection connection(*NodeExporterUrl(exporter.Address(), error), {});
    connection.ScrapeNow();
    std::map<std::string, double> loads;
    for (const TWbemObject& o : *connection.Latest()->Sensors)
        if (o.Text("Identifier").ends_with("/load/0")) loads[o.Text("Identifier")] = o.Number("Value");
    EXPECT_EQ(loads, (std::map<std::string, double>{{"/gpu-amd/card0/load/0", 10}, {"/gpu-amd/card1/load/0", 80}}));
    for (const TWbemObject& o : *connection.Latest()->Hardware)
        EXPECT_FALSE(o.Text("Identifier").starts_with("/hwmon/")) << "a card's chip is never a board's: " << o.Text("Identifier");
}

TEST(NodeExporter, RatesOverTwoScrapesAgreeWithTwoSamples)
{
    // The 16-processor machine's two samples, one after the other in one tree.
    TempDir root;
    TreeBuilder tree(root.Path());
    const fs::path samples = fs::path(TELLVANE_FIXTURES) / "cpu16-two-samples";
    tree.File("/proc/stat", ReadFileText(samples / "sample0/proc/stat"));
    TestNodeExporter exporter(root.Path());
    std::string error;
    TRemoteConnection connection(*NodeExporterUrl(exporter.Address(), error), {});
    THardwareProvider provider(root.Path());
    connection.ScrapeNow();
    provider.Sample();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tree.File("/proc/stat", ReadFileText(samples / "sample1/proc/stat"));
    connection.ScrapeNow();
    const TListing here = Compared(**provider.Objects("Sensor"), {"/cpu/0/load"}, {});
    const TListing there = Compared(*connection.Latest()->Sensors, {"/cpu/0/load"}, {});
    ASSERT_EQ(here.size(), 17u);
    ASSERT_EQ(there.size(), 17u);
    double busiest = 0;
    for (const auto& [id, item] : here) {
        // The total is the cores' sum there, the kernel's own total line here.
        EXPECT_NEAR(there.at(id).Value, item.Value, 1e-3) << id;
        busiest = std::max(busiest, item.Value);
    }
    EXPECT_GT(busiest, 0) << "the two samples differ";
}

} // namespace
