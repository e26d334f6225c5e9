// The video cards read through a vendor library (NVIDIA). The cards are found
// in sysfs, and a card the kernel has put to sleep (runtime power management)
// is not asked about at all: any call about it wakes it up, and a laptop's
// battery pays for every second it is kept awake. Nor is a card kept
// attached once it is idle: a process that holds a card keeps it from
// sleeping, so the library lets it go (see TLibraryCardWatch).

#include "SourceReader.h"

#include <algorithm>
#include <iterator>

namespace {

class TLibraryGpuReader : public TSourceReader {
public:
    using TSourceReader::TSourceReader;

    void ReadLibraryGpus(IGpuLibrary& library, TLibraryGpuWatch& watch, TTime now)
    {
        if (!Found.NvidiaCards) Found.NvidiaCards = NvidiaDriverCards(Fs.Root().string());
        const std::vector<std::string>& cards = *Found.NvidiaCards;
        // Which cards to read this cycle: one in use every cycle; one let go
        // only when it has just woken up (for another program) or, staying
        // awake, at most once in LibraryCardBriefReadEvery; one asleep never.
        std::vector<std::string> read;
        bool anyAsleep = false;
        for (const std::string& card : cards) {
            TLibraryCardWatch& w = watch[card];
            const bool wasAsleep = w.Asleep;
            w.Asleep = Asleep(card);
            anyAsleep = anyAsleep || w.Asleep;
            if (w.Asleep) {
                w.Reading = false;
                continue;
            }
            if (w.Reading || wasAsleep || !w.BriefAt || now - *w.BriefAt >= LibraryCardBriefReadEvery) read.push_back(card);
        }
        // An older library asks about every card: none while one sleeps.
        if (!library.ReadsByAddress()) read = anyAsleep || read.empty() ? std::vector<std::string>() : cards;
        const std::vector<TGpuReading> readings = read.empty() ? std::vector<TGpuReading>() : library.Read(read);

        for (const std::string& card : cards) {
            const std::string hw = "/gpu-nvidia/" + card;
            TLibraryCardWatch& w = watch[card];
            const auto reading = std::find_if(readings.begin(), readings.end(), [&](const TGpuReading& r) { return r.BusId == card; });
            if (reading != readings.end()) {
                if (!w.Reading) w.BriefAt = now;
                // In use: a load, or its memory in use changed since the last reading.
                const bool inUse = reading->Load.value_or(0) > 0 ||
                                   (w.MemoryUsedGb && reading->MemoryUsedGb && *reading->MemoryUsedGb != *w.MemoryUsedGb);
                w.MemoryUsedGb = reading->MemoryUsedGb;
                if (inUse) w.InUseAt = now;
                w.Reading = inUse || (w.Reading && w.InUseAt && now - *w.InUseAt < LibraryCardIdleRelease);
                ListCard(hw, *reading);
            } else if (std::find(read.begin(), read.end(), card) == read.end()) {
                // Not asked about: shown as last read, doing no work.
                ListSleepingCard(hw);
            }
            // Asked about but unknown to the library: left out.
        }
        for (auto it = watch.begin(); it != watch.end();)
            it = std::find(cards.begin(), cards.end(), it->first) == cards.end() ? watch.erase(it) : std::next(it);
        // No card in use: the library lets every card go (a brief read's too).
        if (std::none_of(watch.begin(), watch.end(), [](const auto& card) { return card.second.Reading; })) library.Release();
    }

private:
    // Between the kernel's decision and the card's sleep (or waking) it is
    // asleep as far as a read is concerned: a call would wake it again.
    bool Asleep(const std::string& card) const
    {
        const std::optional<std::string> status = Fs.ReadText("/sys/bus/pci/devices/" + card + "/power/runtime_status");
        return status == "suspended" || status == "suspending" || status == "resuming";
    }

    void ListCard(const std::string& hw, const TGpuReading& gpu)
    {
        Hardware(hw, gpu.Name, "GpuNvidia");
        Found.NvidiaNames[hw] = gpu.Name;
        const std::size_t first = Out.Sensors.size();
        auto add = [&](const std::optional<double>& v, const char* rest, const char* name, const char* type, double lo, double hi,
                       const TTemperatureLimits& limits = {}) {
            if (v && *v >= lo && *v <= hi) Sensor(hw, rest, name, type, *v, limits);
        };
        add(gpu.Load, "load/0", "GPU Core", "Load", 0, 100);
        add(gpu.MemoryLoad, "load/1", "GPU Memory", "Load", 0, 100);
        add(gpu.MemoryUsedGb, "data/0", "GPU Memory Used", "Data", 0, 1e6);
        add(gpu.Temperature, "temperature/0", "GPU Core", "Temperature", -40, 150,
            TemperatureLimits({}, gpu.HighLimit, gpu.CriticalLimit, std::nullopt));
        add(gpu.CoreClock, "clock/0", "GPU Core", "Clock", 0, 100000);
        add(gpu.MemoryClock, "clock/1", "GPU Memory", "Clock", 0, 100000);
        add(gpu.Fan, "control/0", "GPU Fan", "Control", 0, 100);
        add(gpu.Power, "power/0", "GPU Package", "Power", 0, 5000);
        AwakeCards[hw].assign(Out.Sensors.begin() + static_cast<std::ptrdiff_t>(first), Out.Sensors.end());
    }

    // A sleeping card keeps its sensors under the same identifiers, so that a
    // choice made while it sleeps is not lost: the values last read while it
    // was awake, its loads and clocks at 0 (it does no work); before it has
    // been awake, what every card tells through the library, at 0.
    void ListSleepingCard(const std::string& hw)
    {
        const auto name = Found.NvidiaNames.find(hw);
        Hardware(hw, name != Found.NvidiaNames.end() ? name->second : std::string("NVIDIA GPU"), "GpuNvidia");
        if (auto last = AwakeCards.find(hw); last != AwakeCards.end()) {
            for (TSensorItem sensor : last->second) {
                if (sensor.SensorType == "Load" || sensor.SensorType == "Clock") sensor.Value = 0.0;
                Out.Sensors.push_back(std::move(sensor));
            }
            return;
        }
        Sensor(hw, "load/0", "GPU Core", "Load", 0.0);
        Sensor(hw, "load/1", "GPU Memory", "Load", 0.0);
        Sensor(hw, "data/0", "GPU Memory Used", "Data", 0.0);
        Sensor(hw, "temperature/0", "GPU Core", "Temperature", 0.0);
    }
};

} // namespace

void ReadLibraryGpus(const TSourceContext& context, IGpuLibrary& library, TLibraryGpuWatch& watch, TTime now)
{
    TLibraryGpuReader(context).ReadLibraryGpus(library, watch, now);
}
