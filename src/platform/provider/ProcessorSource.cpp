// The processor: its loads from /proc/stat, its clocks, the temperatures of its
// chips and its package power.

#include "SourceReader.h"

#include <algorithm>

namespace {

// Builds the processor's hardware entry "/cpu/0" and its sensors on the TSourceReader it derives
// from. Loads come from /proc/stat counters compared with the values remembered at the previous
// sample. Clocks come from cpufreq files, or from /proc/cpuinfo where there are none. Temperatures
// come from the chips IsCpuChip accepts, and package power from RAPL energy counters turned into a
// rate. What discovery finds (name, clock files, cpuinfo clocks, RAPL zones) stays in Found, so
// later samples only read value files. The entry is withdrawn again when none of these gave a
// sensor.
class TProcessorReader : public TSourceReader {
public:
    using TSourceReader::TSourceReader;

    // Processor: loads from /proc/stat, clocks, temperatures of the CPU chips, RAPL power.
    void ReadProcessor()
    {
        const std::vector<THwmonChip>& chips = Chips();
        auto stat = Fs.ReadAll("/proc/stat");
        bool cpuChip = std::any_of(chips.begin(), chips.end(), [](const THwmonChip& c) { return IsCpuChip(c.Name); });
        // Either a readable /proc/stat or one CPU chip is enough to list the processor.
        if (!stat && !cpuChip) return;
        const std::string hw = "/cpu/0";
        if (!Found.ProcessorName) ReadCpuInfo();
        Hardware(hw, *Found.ProcessorName, "Cpu");
        // Where this processor's sensors begin, so the end can tell whether any was added.
        const std::size_t firstSensor = Out.Sensors.size();

        // An unreadable /proc/stat gives an empty view, so the loop is skipped while the clocks,
        // chips and power below still run.
        for (std::string_view line : Lines(stat ? std::string_view(*stat) : std::string_view())) {
            if (!line.starts_with("cpu")) continue;
            auto f = Fields(line);
            if (f.size() < 5) continue;
            std::optional<int> number;
            // "cpu" alone is the aggregate line; "cpuN" carries its number after the three
            // letters, and a line whose suffix is no non-negative number is skipped.
            if (f[0] != "cpu") {
                number = ToNumber<int>(f[0].substr(3));
                if (!number || *number < 0) continue;
            }
            // Busy share of user..steal; guest time is already counted in user.
            double total = 0, idle = 0;
            bool ok = true;
            // Fields 1 to 8 are user, nice, system, idle, iowait, irq, softirq and steal; 4 and 5
            // (idle, iowait) count as idle. Only the fields present are summed, and one that is no
            // number drops the line.
            for (std::size_t i = 1; i < f.size() && i <= 8; ++i) {
                auto v = ToNumber<double>(f[i]);
                if (!v) { ok = false; break; }
                total += *v;
                if (i == 4 || i == 5) idle += *v;
            }
            if (!ok) continue;
            // Line "cpu0" becomes id "1" and "CPU Core #1"; the aggregate line is id "0", "CPU
            // Total".
            std::string id = number ? std::to_string(*number + 1) : "0";
            std::string name = number ? "CPU Core #" + std::to_string(*number + 1) : "CPU Total";
            const std::string totalKey = hw + "/load/" + id + ":total";
            const std::string idleKey = hw + "/load/" + id + ":idle";
            // The old values must be read before Remember overwrites them with this sample's.
            auto totalBefore = Before(totalKey);
            auto idleBefore = Before(idleKey);
            Remember(totalKey, total);
            Remember(idleKey, idle);
            double load = 0.0;
            // Load stays 0 on the first sample (nothing remembered) and where the counters did not
            // advance or went back. Example: total 1000 to 1200 and idle 800 to 950 give
            // BusyPercent(150, 200).
            if (totalBefore && idleBefore && total > *totalBefore && idle >= *idleBefore)
                load = BusyPercent(idle - *idleBefore, total - *totalBefore);
            Sensor(hw, "load/" + id, std::move(name), "Load", load);
        }

        ReadCoreClocks(hw);
        for (const THwmonChip& chip : chips)
            if (IsCpuChip(chip.Name)) ChipSensors(hw, chip, chip.Key());
        for (const std::string& zone : RaplZones()) {
            std::string dir = "/sys/class/powercap/" + zone;
            auto energy = ReadNumber(Fs, dir + "/energy_uj");
            if (!energy) continue;
            std::string id = hw + "/power/" + zone;
            // energy_uj is in microjoules; dividing by 1e6 gives joules, whose rate under this key
            // becomes the Power sensor.
            double watts = CounterRate(id, *energy / 1e6);
            // Without a readable name file the zone's folder name is shown; names starting
            // "package" read "CPU Package".
            std::string label = Fs.ReadText(dir + "/name").value_or(zone);
            Sensor(hw, "power/" + zone, label.starts_with("package") ? "CPU Package" : label, "Power", watts);
        }
        // An empty or garbled /proc/stat and nothing else: no processor to show.
        if (Out.Sensors.size() == firstSensor) Out.Hardware.pop_back();
    }

    // The processor's name and, for machines without cpufreq, each processor's
    // clock: read at discovery only, /proc/cpuinfo is costly to produce.
    void ReadCpuInfo()
    {
        // A name found earlier is kept. The clock list is made even when the file cannot be read,
        // so ReadCoreClocks does not reread it at every sample.
        if (!Found.ProcessorName) Found.ProcessorName = "Processor";
        Found.CpuInfoClocks.emplace();
        auto info = Fs.ReadAll("/proc/cpuinfo");
        if (!info) return;
        bool named = false;
        std::optional<int> processor;
        for (std::string_view line : Lines(*info)) {
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            std::string key = FirstLineTrimmed(line.substr(0, colon));
            std::string value = FirstLineTrimmed(line.substr(colon + 1));
            // The first non-empty value of these three keys names the processor.
            if (!named && (key == "model name" || key == "Processor" || key == "Model") && !value.empty()) {
                *Found.ProcessorName = value;
                named = true;
            }
            // A "cpu MHz" line belongs to the "processor" line before it; one seen before any is
            // dropped.
            if (key == "processor") processor = ToNumber<int>(value);
            if (key == "cpu MHz" && processor)
                if (auto mhz = ToNumber<double>(value); mhz && *mhz > 0) Found.CpuInfoClocks->emplace_back(*processor, *mhz);
        }
    }

    // The package zones of the processor's energy counters.
    const std::vector<std::string>& RaplZones()
    {
        if (!Found.RaplZones) {
            Found.RaplZones.emplace();
            for (const std::string& zone : Fs.List("/sys/class/powercap"))
                if (zone.starts_with("intel-rapl:") && zone.find(':', 11) == std::string::npos) Found.RaplZones->push_back(zone);
        }
        return *Found.RaplZones;
    }

    // Each processor's clock file, looked up at discovery: a machine without
    // cpufreq (most virtual ones) then costs no failed opens at every sample.
    const std::vector<std::pair<int, std::string>>& CpuFreqFiles()
    {
        if (!Found.CpuFreqFiles) {
            Found.CpuFreqFiles.emplace();
            for (const std::string& cpu : Fs.List("/sys/devices/system/cpu")) {
                if (!cpu.starts_with("cpu")) continue;
                // Entries such as "cpufreq" or "cpuidle" start with "cpu" but fail ToNumber.
                auto number = ToNumber<int>(std::string_view(cpu).substr(3));
                if (!number) continue;
                const std::string dir = "/sys/devices/system/cpu/" + cpu + "/cpufreq/";
                // scaling_cur_freq is preferred; cpuinfo_cur_freq is used only where the first is
                // absent.
                for (const char* file : {"scaling_cur_freq", "cpuinfo_cur_freq"})
                    if (Fs.Exists(dir + file)) {
                        Found.CpuFreqFiles->emplace_back(*number, dir + file);
                        break;
                    }
            }
        }
        return *Found.CpuFreqFiles;
    }

    void ReadCoreClocks(const std::string& hw)
    {
        bool any = false;
        for (const auto& [number, file] : CpuFreqFiles()) {
            auto khz = ReadNumber(Fs, file);
            if (!khz || *khz <= 0) continue;
            any = true;
            // The files give kHz: 2400000 becomes 2400 MHz.
            Sensor(hw, "clock/" + std::to_string(number + 1), "CPU Core #" + std::to_string(number + 1), "Clock", *khz / 1000.0);
        }
        // The /proc/cpuinfo clocks are used only when no cpufreq file gave a positive value this
        // sample.
        if (any) return;
        // Without cpufreq (virtual machines), /proc/cpuinfo tells each processor's clock.
        if (!Found.CpuInfoClocks) ReadCpuInfo();
        for (const auto& [processor, mhz] : *Found.CpuInfoClocks)
            Sensor(hw, "clock/" + std::to_string(processor + 1), "CPU Core #" + std::to_string(processor + 1), "Clock", mhz);
    }
};

} // namespace

void ReadProcessor(const TSourceContext& context) { TProcessorReader(context).ReadProcessor(); }
