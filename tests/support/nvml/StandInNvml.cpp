// A stand-in of the NVIDIA management library for the tests: the entry
// points the provider calls, with the cards, their readings and the calls
// that fail set by the test through the standin_nvml_* functions, and a log
// of every call about a card. Built twice: whole, and as an older library
// without the entry points added later (STANDIN_NVML_OLD).
//
// Another program (tellvane-sensors) gets its cards from the file named by
// STANDIN_NVML_CARDS, read when the library starts, one card a line:
//   BUS-ID NAME-WITHOUT-BLANKS key=value ...
// and appends its log of calls to the file named by STANDIN_NVML_LOG. The
// handles attached to each card (runtime power: an attached card does not
// sleep) are counted, and written where STANDIN_NVML_ATTACHED names a folder.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct TCard {
    std::string BusId;
    std::string Name;
    std::map<std::string, double> Values;
    // The handles given out for it since the library started: while any is,
    // the card is attached and the kernel cannot put it to sleep.
    int Attached = 0;
};

struct TState {
    std::mutex Mutex;
    std::vector<TCard> Cards;
    std::set<std::string> Failing; // entry points that answer with an error
    std::string Calls;             // one line a call: the entry point and the card's address
    bool Started = false;
};

TState& State()
{
    static TState state;
    return state;
}

constexpr int Success = 0;
constexpr int ErrorInvalidArgument = 2;
constexpr int ErrorUninitialized = 1;
constexpr int ErrorNotFound = 6;
constexpr int ErrorUnknown = 999;

struct nvmlUtilization_t { unsigned int gpu, memory; };
struct nvmlMemory_t { unsigned long long total, free, used; };
struct nvmlPciInfo_t {
    char busIdLegacy[16];
    unsigned int domain, bus, device, pciDeviceId, pciSubSystemId;
    char busId[32];
};
using nvmlDevice_t = void*;

// The card of a handle (its number + 1), logging the call; nullptr for none.
TCard* Card(const char* call, nvmlDevice_t device, int& error)
{
    TState& s = State();
    const auto index = reinterpret_cast<std::uintptr_t>(device);
    if (!s.Started) {
        error = ErrorUninitialized;
        return nullptr;
    }
    if (index == 0 || index > s.Cards.size()) {
        error = ErrorInvalidArgument;
        return nullptr;
    }
    TCard& card = s.Cards[index - 1];
    s.Calls += std::string(call) + " " + card.BusId + "\n";
    error = s.Failing.count(call) ? ErrorUnknown : Success;
    return &card;
}

// A reading the test set, as the library's unsigned number; an error where it set none.
int Reading(const char* call, nvmlDevice_t device, const char* key, unsigned int* out)
{
    std::lock_guard lock(State().Mutex);
    int error = 0;
    TCard* card = Card(call, device, error);
    if (!card || error) return error;
    const auto value = card->Values.find(key);
    if (value == card->Values.end()) return ErrorNotFound;
    *out = static_cast<unsigned int>(value->second);
    return Success;
}

} // namespace

extern "C" {

// --- what the test sets and reads ---

void standin_nvml_reset()
{
    TState& s = State();
    std::lock_guard lock(s.Mutex);
    s.Cards.clear();
    s.Failing.clear();
    s.Calls.clear();
}

void standin_nvml_add_card(const char* busId, const char* name)
{
    std::lock_guard lock(State().Mutex);
    State().Cards.push_back({busId, name, {}});
}

// Keys: load, memory_load, memory_used, memory_total, temperature, slowdown,
// shutdown, clock_core, clock_memory, fan, power_mw.
void standin_nvml_set(const char* busId, const char* key, double value)
{
    std::lock_guard lock(State().Mutex);
    for (TCard& card : State().Cards)
        if (card.BusId == busId) card.Values[key] = value;
}

void standin_nvml_fail(const char* entryPoint)
{
    std::lock_guard lock(State().Mutex);
    State().Failing.insert(entryPoint);
}

// How many handles of the card are attached now (0 once the library is shut down).
int standin_nvml_attached(const char* busId)
{
    std::lock_guard lock(State().Mutex);
    for (const TCard& card : State().Cards)
        if (card.BusId == busId) return card.Attached;
    return 0;
}

// The calls since the last time asked, one a line; the text is the caller's to free.
char* standin_nvml_take_calls()
{
    std::lock_guard lock(State().Mutex);
    char* text = strdup(State().Calls.c_str());
    State().Calls.clear();
    return text;
}

// --- the library's entry points ---

// The cards of STANDIN_NVML_CARDS, where it is set; read again whenever the
// test has changed the file (a card put to use), its handles kept.
static void ReadCardsFile()
{
    const char* file = std::getenv("STANDIN_NVML_CARDS");
    struct stat info {};
    if (!file || ::stat(file, &info) != 0) return;
    static std::string stamp;
    const std::string now = std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "." +
                            std::to_string(info.st_size);
    if (now == stamp) return;
    stamp = now;
    std::vector<TCard> cards;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        TCard card;
        if (!(words >> card.BusId >> card.Name)) continue;
        for (std::string pair; words >> pair;)
            if (const std::size_t equals = pair.find('='); equals != std::string::npos)
                card.Values[pair.substr(0, equals)] = std::stod(pair.substr(equals + 1));
        for (const TCard& before : State().Cards)
            if (before.BusId == card.BusId) card.Attached = before.Attached;
        cards.push_back(std::move(card));
    }
    State().Cards = std::move(cards);
}

// Each card's attached handles go to a file named after its address in the
// folder STANDIN_NVML_ATTACHED, where it is set (the test's kernel reads them).
static void WriteAttached()
{
    const char* folder = std::getenv("STANDIN_NVML_ATTACHED");
    if (!folder) return;
    for (const TCard& card : State().Cards) std::ofstream(std::string(folder) + "/" + card.BusId) << card.Attached << "\n";
}

// The calls logged so far go to STANDIN_NVML_LOG, where it is set.
static void FlushLog()
{
    const char* file = std::getenv("STANDIN_NVML_LOG");
    if (!file || State().Calls.empty()) return;
    std::ofstream(file, std::ios::app) << State().Calls;
    State().Calls.clear();
}

int nvmlInit_v2()
{
    std::lock_guard lock(State().Mutex);
    ReadCardsFile();
    State().Calls += "nvmlInit_v2\n";
    if (State().Failing.count("nvmlInit_v2")) return ErrorUnknown;
    State().Started = true;
    return Success;
}

int nvmlShutdown()
{
    std::lock_guard lock(State().Mutex);
    State().Calls += "nvmlShutdown\n";
    State().Started = false;
    for (TCard& card : State().Cards) card.Attached = 0;
    WriteAttached();
    FlushLog();
    return Success;
}

int nvmlDeviceGetCount_v2(unsigned int* count)
{
    std::lock_guard lock(State().Mutex);
    State().Calls += "nvmlDeviceGetCount_v2\n";
    *count = static_cast<unsigned int>(State().Cards.size());
    return Success;
}

int nvmlDeviceGetHandleByIndex_v2(unsigned int index, nvmlDevice_t* device)
{
    std::lock_guard lock(State().Mutex);
    ReadCardsFile();
    if (index >= State().Cards.size()) return ErrorInvalidArgument;
    State().Calls += "nvmlDeviceGetHandleByIndex_v2 " + State().Cards[index].BusId + "\n";
    if (!State().Started) return ErrorUninitialized;
    ++State().Cards[index].Attached;
    WriteAttached();
    *device = reinterpret_cast<nvmlDevice_t>(std::uintptr_t(index) + 1);
    return Success;
}

#ifndef STANDIN_NVML_OLD
int nvmlDeviceGetHandleByPciBusId_v2(const char* busId, nvmlDevice_t* device)
{
    std::lock_guard lock(State().Mutex);
    ReadCardsFile();
    State().Calls += std::string("nvmlDeviceGetHandleByPciBusId_v2 ") + busId + "\n";
    for (std::size_t i = 0; i < State().Cards.size(); ++i)
        if (strcasecmp(State().Cards[i].BusId.c_str(), busId) == 0) {
            if (!State().Started) return ErrorUninitialized;
            ++State().Cards[i].Attached;
            WriteAttached();
            *device = reinterpret_cast<nvmlDevice_t>(std::uintptr_t(i) + 1);
            return Success;
        }
    return ErrorNotFound;
}
#endif

int nvmlDeviceGetPciInfo_v3(nvmlDevice_t device, nvmlPciInfo_t* pci)
{
    std::lock_guard lock(State().Mutex);
    int error = 0;
    TCard* card = Card("nvmlDeviceGetPciInfo_v3", device, error);
    if (!card || error) return error;
    *pci = {};
    std::sscanf(card->BusId.c_str(), "%x:%x:%x", &pci->domain, &pci->bus, &pci->device);
    std::snprintf(pci->busId, sizeof pci->busId, "%08X:%02X:%02X.0", pci->domain, pci->bus, pci->device);
    return Success;
}

int nvmlDeviceGetName(nvmlDevice_t device, char* name, unsigned int length)
{
    std::lock_guard lock(State().Mutex);
    int error = 0;
    TCard* card = Card("nvmlDeviceGetName", device, error);
    if (!card || error) return error;
    std::snprintf(name, length, "%s", card->Name.c_str());
    return Success;
}

int nvmlDeviceGetUtilizationRates(nvmlDevice_t device, nvmlUtilization_t* rates)
{
    unsigned int gpu = 0, memory = 0;
    if (const int error = Reading("nvmlDeviceGetUtilizationRates", device, "load", &gpu)) return error;
    std::lock_guard lock(State().Mutex);
    const auto& values = State().Cards[reinterpret_cast<std::uintptr_t>(device) - 1].Values;
    if (const auto m = values.find("memory_load"); m != values.end()) memory = static_cast<unsigned int>(m->second);
    *rates = {gpu, memory};
    return Success;
}

int nvmlDeviceGetMemoryInfo(nvmlDevice_t device, nvmlMemory_t* memory)
{
    std::lock_guard lock(State().Mutex);
    int error = 0;
    TCard* card = Card("nvmlDeviceGetMemoryInfo", device, error);
    if (!card || error) return error;
    const auto total = card->Values.find("memory_total"), used = card->Values.find("memory_used");
    if (total == card->Values.end() || used == card->Values.end()) return ErrorNotFound;
    memory->total = static_cast<unsigned long long>(total->second);
    memory->used = static_cast<unsigned long long>(used->second);
    memory->free = memory->total - memory->used;
    return Success;
}

int nvmlDeviceGetTemperature(nvmlDevice_t device, int sensor, unsigned int* celsius)
{
    if (sensor != 0) return ErrorInvalidArgument;
    return Reading("nvmlDeviceGetTemperature", device, "temperature", celsius);
}

#ifndef STANDIN_NVML_OLD
int nvmlDeviceGetTemperatureThreshold(nvmlDevice_t device, int type, unsigned int* celsius)
{
    // 0: where the card shuts down, 1: where it slows down.
    if (type != 0 && type != 1) return ErrorInvalidArgument;
    return Reading("nvmlDeviceGetTemperatureThreshold", device, type == 0 ? "shutdown" : "slowdown", celsius);
}

int nvmlDeviceGetClockInfo(nvmlDevice_t device, int type, unsigned int* mhz)
{
    // 0: graphics, 2: memory.
    if (type != 0 && type != 2) return ErrorInvalidArgument;
    return Reading("nvmlDeviceGetClockInfo", device, type == 0 ? "clock_core" : "clock_memory", mhz);
}
#endif

int nvmlDeviceGetFanSpeed(nvmlDevice_t device, unsigned int* percent)
{
    return Reading("nvmlDeviceGetFanSpeed", device, "fan", percent);
}

int nvmlDeviceGetPowerUsage(nvmlDevice_t device, unsigned int* milliwatts)
{
    return Reading("nvmlDeviceGetPowerUsage", device, "power_mw", milliwatts);
}

} // extern "C"
