#include "GpuLibrary.h"

#include "DynamicLibrary.h"
#include "RootFs.h"
#include "SourceReader.h"

#include <algorithm>
#include <cstdio>

namespace {

// The few entry points of the NVIDIA management library that are read, with
// the library's own C types.
using nvmlReturn_t = int;
using nvmlDevice_t = struct nvmlDevice_st*;
struct nvmlUtilization_t { unsigned int gpu, memory; };
struct nvmlMemory_t { unsigned long long total, free, used; };
struct nvmlPciInfo_t {
    char busIdLegacy[16];
    unsigned int domain, bus, device, pciDeviceId, pciSubSystemId;
    char busId[32];
};
constexpr nvmlReturn_t NVML_SUCCESS = 0;
constexpr int NVML_TEMPERATURE_GPU = 0;
constexpr int NVML_TEMPERATURE_THRESHOLD_SHUTDOWN = 0;
constexpr int NVML_TEMPERATURE_THRESHOLD_SLOWDOWN = 1;
constexpr int NVML_CLOCK_GRAPHICS = 0;
constexpr int NVML_CLOCK_MEM = 2;

class TNvidiaLibrary : public IGpuLibrary {
public:
    TNvidiaLibrary() = default;
    ~TNvidiaLibrary() override { Release(); }

    // Loads the file (a name or a path); false when there is none.
    bool Open(const std::string& file) { return FLibrary.Open(file); }

    // The entry points every version has; the newer ones are looked up too,
    // and what a library lacks is not read. nvmlInit_v2 attaches no card:
    // a card is attached (and woken) when a handle to it is asked for.
    bool Bind()
    {
        const bool needed = Resolve(Init, "nvmlInit_v2") && Resolve(Shutdown, "nvmlShutdown") &&
                            Resolve(Handle, "nvmlDeviceGetHandleByIndex_v2") && Resolve(Count, "nvmlDeviceGetCount_v2") &&
                            Resolve(Pci, "nvmlDeviceGetPciInfo_v3");
        if (!needed) return false;
        Resolve(ByBusId, "nvmlDeviceGetHandleByPciBusId_v2");
        Resolve(Name, "nvmlDeviceGetName");
        Resolve(Utilization, "nvmlDeviceGetUtilizationRates");
        Resolve(Memory, "nvmlDeviceGetMemoryInfo");
        Resolve(Temperature, "nvmlDeviceGetTemperature");
        Resolve(Threshold, "nvmlDeviceGetTemperatureThreshold");
        Resolve(Clock, "nvmlDeviceGetClockInfo");
        Resolve(FanSpeed, "nvmlDeviceGetFanSpeed");
        Resolve(PowerUsage, "nvmlDeviceGetPowerUsage");
        // Started once to know that the driver runs; shut down by the
        // provider's first Release and started again by the next Read.
        FStarted = Init() == NVML_SUCCESS;
        return FStarted;
    }

    bool ReadsByAddress() const override { return ByBusId != nullptr; }

    void Release() override
    {
        if (FStarted) Shutdown();
        FStarted = false;
    }

    std::vector<TGpuReading> Read(const std::vector<std::string>& busIds) override
    {
        std::vector<TGpuReading> out;
        if (busIds.empty()) return out;
        if (!FStarted && Init() != NVML_SUCCESS) return out;
        FStarted = true;
        if (ByBusId) {
            // Each card by its address: a sleeping one is never asked about.
            for (const std::string& bus : busIds) {
                nvmlDevice_t device = nullptr;
                if (ByBusId(bus.c_str(), &device) != NVML_SUCCESS) continue;
                out.push_back(ReadCard(device, bus));
            }
            return out;
        }
        // An older library finds cards by number only, which asks about
        // every card: the caller gives every card's address only while all
        // are awake.
        unsigned int count = 0;
        if (Count(&count) != NVML_SUCCESS) return out;
        for (unsigned int i = 0; i < count; ++i) {
            nvmlDevice_t device = nullptr;
            nvmlPciInfo_t pci{};
            if (Handle(i, &device) != NVML_SUCCESS || Pci(device, &pci) != NVML_SUCCESS) continue;
            char bus[32];
            std::snprintf(bus, sizeof bus, "%04x:%02x:%02x.0", pci.domain, pci.bus, pci.device);
            out.push_back(ReadCard(device, bus));
        }
        return out;
    }

private:
    TGpuReading ReadCard(nvmlDevice_t device, const std::string& bus)
    {
        TGpuReading r;
        r.BusId = bus;
        char name[96] = {};
        r.Name = Name && Name(device, name, sizeof name - 1) == NVML_SUCCESS ? name : "NVIDIA GPU";
        if (nvmlUtilization_t u{}; Utilization && Utilization(device, &u) == NVML_SUCCESS) r.Load = u.gpu;
        if (nvmlMemory_t m{}; Memory && Memory(device, &m) == NVML_SUCCESS && m.total > 0) {
            r.MemoryLoad = 100.0 * double(m.used) / double(m.total);
            r.MemoryUsedGb = double(m.used) / (1024.0 * 1024.0 * 1024.0);
        }
        if (unsigned int t = 0; Temperature && Temperature(device, NVML_TEMPERATURE_GPU, &t) == NVML_SUCCESS) r.Temperature = t;
        if (unsigned int t = 0; Threshold && Threshold(device, NVML_TEMPERATURE_THRESHOLD_SLOWDOWN, &t) == NVML_SUCCESS)
            r.HighLimit = t;
        if (unsigned int t = 0; Threshold && Threshold(device, NVML_TEMPERATURE_THRESHOLD_SHUTDOWN, &t) == NVML_SUCCESS)
            r.CriticalLimit = t;
        if (unsigned int mhz = 0; Clock && Clock(device, NVML_CLOCK_GRAPHICS, &mhz) == NVML_SUCCESS) r.CoreClock = mhz;
        if (unsigned int mhz = 0; Clock && Clock(device, NVML_CLOCK_MEM, &mhz) == NVML_SUCCESS) r.MemoryClock = mhz;
        if (unsigned int f = 0; FanSpeed && FanSpeed(device, &f) == NVML_SUCCESS) r.Fan = f;
        if (unsigned int mw = 0; PowerUsage && PowerUsage(device, &mw) == NVML_SUCCESS) r.Power = mw / 1000.0;
        return r;
    }

    template <class F>
    bool Resolve(F& f, const char* name)
    {
        return FLibrary.Bind(f, name);
    }

    TDynamicLibrary FLibrary;
    bool FStarted = false; // between nvmlInit_v2 and nvmlShutdown
    nvmlReturn_t (*Init)() = nullptr;
    nvmlReturn_t (*Shutdown)() = nullptr;
    nvmlReturn_t (*Count)(unsigned int*) = nullptr;
    nvmlReturn_t (*Handle)(unsigned int, nvmlDevice_t*) = nullptr;
    nvmlReturn_t (*ByBusId)(const char*, nvmlDevice_t*) = nullptr;
    nvmlReturn_t (*Threshold)(nvmlDevice_t, int, unsigned int*) = nullptr;
    nvmlReturn_t (*Clock)(nvmlDevice_t, int, unsigned int*) = nullptr;
    nvmlReturn_t (*Name)(nvmlDevice_t, char*, unsigned int) = nullptr;
    nvmlReturn_t (*Pci)(nvmlDevice_t, nvmlPciInfo_t*) = nullptr;
    nvmlReturn_t (*Utilization)(nvmlDevice_t, nvmlUtilization_t*) = nullptr;
    nvmlReturn_t (*Memory)(nvmlDevice_t, nvmlMemory_t*) = nullptr;
    nvmlReturn_t (*Temperature)(nvmlDevice_t, int, unsigned int*) = nullptr;
    nvmlReturn_t (*FanSpeed)(nvmlDevice_t, unsigned int*) = nullptr;
    nvmlReturn_t (*PowerUsage)(nvmlDevice_t, unsigned int*) = nullptr;
};

} // namespace

namespace {

// The library loaded from that file, bound and started; nothing when the
// file is none, and nothing (the library unloaded) when it cannot be used
// (no driver loaded). Whether the file was there at all goes to `found`.
std::shared_ptr<IGpuLibrary> Loaded(const std::string& file, bool& found)
{
    auto library = std::make_shared<TNvidiaLibrary>();
    found = library->Open(file);
    return found && library->Bind() ? library : nullptr;
}

} // namespace

std::shared_ptr<IGpuLibrary> LoadNvidiaLibraryFrom(const std::string& file)
{
    bool found = false;
    return Loaded(file, found);
}

std::shared_ptr<IGpuLibrary> LoadNvidiaLibrary()
{
    for (const char* file : {NvidiaLibraryFile, "libnvidia-ml.so"}) {
        bool found = false;
        auto library = Loaded(file, found);
        if (found) return library;
    }
    return nullptr;
}

std::vector<std::string> NvidiaDriverCards(const std::string& root)
{
    const TRootFs fs(root);
    std::vector<std::string> cards;
    for (const std::string& card : fs.List("/sys/class/drm")) {
        if (!card.starts_with("card") || card.find('-') != std::string::npos) continue;
        const std::string dev = "/sys/class/drm/" + card + "/device";
        const std::optional<std::string> uevent = fs.ReadAll(dev + "/uevent");
        std::string driver, slot;
        std::size_t at = 0;
        while (uevent && at < uevent->size()) {
            std::size_t end = uevent->find('\n', at);
            if (end == std::string::npos) end = uevent->size();
            const std::string line = uevent->substr(at, end - at);
            if (line.starts_with("DRIVER=")) driver = line.substr(7);
            if (line.starts_with("PCI_SLOT_NAME=")) slot = line.substr(14);
            at = end + 1;
        }
        if (driver.empty()) driver = fs.LinkName(dev + "/driver").value_or("");
        // Without PCI_SLOT_NAME the address is the device's folder; a card
        // whose address cannot be told is left out (the library reads a card
        // by its address, never by its number for want of one).
        if (slot.empty()) {
            const std::string path = fs.ResolveDir(dev);
            const std::string last = path.substr(path.find_last_of('/') + 1);
            if (IsPciAddress(last)) slot = last;
        }
        if (driver == "nvidia" && !slot.empty()) cards.push_back(slot);
    }
    // Without the driver's drm part, the cards are on the PCI bus all the same.
    for (const std::string& device : fs.List("/sys/bus/pci/drivers/nvidia"))
        if (IsPciAddress(device) && std::find(cards.begin(), cards.end(), device) == cards.end()) cards.push_back(device);
    std::sort(cards.begin(), cards.end());
    return cards;
}
