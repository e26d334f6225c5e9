// Video cards read through NVIDIA's management library, against a stand-in of
// the library built by the tests (tests/support/nvml) and loaded by the
// provider's own loading code: the readings, the limits and clocks, a card
// the kernel has put to sleep never asked about, and a library that fails,
// lacks the newer entry points or answers an error.

#include "GpuLibrary.h"
#include "HardwareProvider.h"
#include "TempDir.h"
#include "TreeBuilder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

// The stand-in's own functions, through which the test sets its cards.
struct TStandIn {
    explicit TStandIn(const char* file)
    {
        // The same instance the provider loads: the file is opened once.
        Handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        Reset = reinterpret_cast<void (*)()>(::dlsym(Handle, "standin_nvml_reset"));
        AddCard = reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(Handle, "standin_nvml_add_card"));
        Set = reinterpret_cast<void (*)(const char*, const char*, double)>(::dlsym(Handle, "standin_nvml_set"));
        Fail = reinterpret_cast<void (*)(const char*)>(::dlsym(Handle, "standin_nvml_fail"));
        TakeCalls = reinterpret_cast<char* (*)()>(::dlsym(Handle, "standin_nvml_take_calls"));
        Attached = reinterpret_cast<int (*)(const char*)>(::dlsym(Handle, "standin_nvml_attached"));
        Reset();
    }
    ~TStandIn() { ::dlclose(Handle); }
    std::string Calls()
    {
        char* text = TakeCalls();
        std::string calls = text;
        std::free(text);
        return calls;
    }
    // A card with every reading.
    void Card(const char* bus, const char* name, double load, double temperature)
    {
        AddCard(bus, name);
        const std::map<std::string, double> values = {{"load", load},         {"memory_used", 2.0 * (1 << 30)},
                                                      {"memory_total", 8.0 * (1 << 30)}, {"temperature", temperature},
                                                      {"slowdown", 87},       {"shutdown", 95},
                                                      {"clock_core", 1830},   {"clock_memory", 7001},
                                                      {"fan", 35},            {"power_mw", 115250}};
        for (const auto& [key, value] : values) Set(bus, key.c_str(), value);
    }

    void* Handle;
    void (*Reset)();
    void (*AddCard)(const char*, const char*);
    void (*Set)(const char*, const char*, double);
    void (*Fail)(const char*);
    char* (*TakeCalls)();
    int (*Attached)(const char*);
};

constexpr const char* First = "0000:01:00.0";
constexpr const char* Second = "0001:02:00.0"; // in another PCI domain

class NvidiaLibrary : public testing::Test {
protected:
    NvidiaLibrary()
    {
        // Two cards of NVIDIA's driver: one in the drm class, one bound on the PCI bus only.
        tree.File("/sys/class/drm/card0/device/uevent", std::string("DRIVER=nvidia\nPCI_SLOT_NAME=") + First + "\n");
        tree.Dir(std::string("/sys/bus/pci/drivers/nvidia/") + Second);
        Power(First, "active");
        Power(Second, "active");
    }
    void Power(const char* bus, const char* status)
    {
        tree.File(std::string("/sys/bus/pci/devices/") + bus + "/power/runtime_status", std::string(status) + "\n");
    }
    // The sensors of one sample, by identifier.
    std::map<std::string, TWbemObject> Sample(THardwareProvider& provider)
    {
        now += std::chrono::seconds(2);
        std::map<std::string, TWbemObject> sensors;
        for (const TWbemObject& o : **provider.Objects("Sensor")) sensors.emplace(o.Text("Identifier"), o);
        return sensors;
    }
    std::string HardwareName(THardwareProvider& provider, const std::string& id)
    {
        for (const TWbemObject& o : **provider.Objects("Hardware"))
            if (o.Text("Identifier") == id) return o.Text("Name");
        return "<none>";
    }
    THardwareProvider Provider(std::shared_ptr<IGpuLibrary> library)
    {
        return THardwareProvider(dir.Path(), [this] { return now; }, std::move(library));
    }

    TempDir dir;
    TreeBuilder tree{dir.Path()};
    std::chrono::steady_clock::time_point now{};
};

TEST_F(NvidiaLibrary, TwoCardsWithTheirLimitsAndClocksUnderTheirPciAddresses)
{
    TStandIn standIn(TELLVANE_NVML_STANDIN);
    standIn.Card(First, "NVIDIA GeForce RTX 4070", 42, 61);
    standIn.Card(Second, "NVIDIA RTX A2000", 7, 48);
    auto library = LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN);
    ASSERT_TRUE(library);
    auto provider = Provider(library);
    const auto sensors = Sample(provider);
    struct Case {
        std::string Id, Name, Type;
        double Value;
    };
    const std::string a = std::string("/gpu-nvidia/") + First, b = std::string("/gpu-nvidia/") + Second;
    for (const Case& c : {Case{a + "/load/0", "GPU Core", "Load", 42}, Case{a + "/load/1", "GPU Memory", "Load", 25},
                          Case{a + "/data/0", "GPU Memory Used", "Data", 2}, Case{a + "/temperature/0", "GPU Core", "Temperature", 61},
                          Case{a + "/clock/0", "GPU Core", "Clock", 1830}, Case{a + "/clock/1", "GPU Memory", "Clock", 7001},
                          Case{a + "/control/0", "GPU Fan", "Control", 35}, Case{a + "/power/0", "GPU Package", "Power", 115.25},
                          Case{b + "/load/0", "GPU Core", "Load", 7}, Case{b + "/temperature/0", "GPU Core", "Temperature", 48}}) {
        ASSERT_TRUE(sensors.count(c.Id)) << c.Id;
        const TWbemObject& s = sensors.at(c.Id);
        EXPECT_EQ(s.Text("Name"), c.Name) << c.Id;
        EXPECT_EQ(s.Text("SensorType"), c.Type) << c.Id;
        EXPECT_DOUBLE_EQ(s.Number("Value"), c.Value) << c.Id;
    }
    // The slowdown threshold is the high limit, the shutdown one the critical limit: NVIDIA cards alert too.
    EXPECT_EQ(sensors.at(a + "/temperature/0").Number("HighLimit"), 87);
    EXPECT_EQ(sensors.at(a + "/temperature/0").Number("CriticalLimit"), 95);
    EXPECT_EQ(HardwareName(provider, b), "NVIDIA RTX A2000");
    const std::string calls = standIn.Calls();
    EXPECT_NE(calls.find(std::string("nvmlDeviceGetHandleByPciBusId_v2 ") + Second), std::string::npos) << calls;
    EXPECT_EQ(calls.find("nvmlDeviceGetHandleByIndex_v2"), std::string::npos) << "each card by its address: " << calls;
}

TEST_F(NvidiaLibrary, ASleepingCardIsNeverAskedAboutAndKeepsItsSensors)
{
    TStandIn standIn(TELLVANE_NVML_STANDIN);
    standIn.Card(First, "NVIDIA GeForce RTX 4070", 42, 61);
    standIn.Card(Second, "NVIDIA GeForce RTX 3050 Laptop GPU", 30, 55);
    Power(Second, "suspended");
    auto library = LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN);
    ASSERT_TRUE(library);
    auto provider = Provider(library);
    const std::string b = std::string("/gpu-nvidia/") + Second;

    // Asleep from the start: every sensor a card tells, at 0, and not one call about it.
    auto sensors = Sample(provider);
    for (const char* rest : {"/load/0", "/load/1", "/data/0", "/temperature/0"}) {
        ASSERT_TRUE(sensors.count(b + rest)) << rest;
        EXPECT_EQ(sensors.at(b + rest).Number("Value"), 0) << rest;
    }
    EXPECT_EQ(HardwareName(provider, b), "NVIDIA GPU");
    std::string calls = standIn.Calls();
    EXPECT_EQ(calls.find(Second), std::string::npos) << calls;
    EXPECT_NE(calls.find(First), std::string::npos) << "the card awake is read: " << calls;

    // Awake: read as any card.
    Power(Second, "active");
    sensors = Sample(provider);
    EXPECT_EQ(sensors.at(b + "/load/0").Number("Value"), 30);
    EXPECT_EQ(HardwareName(provider, b), "NVIDIA GeForce RTX 3050 Laptop GPU");
    standIn.Calls();

    // Asleep again: what it showed last, its loads and clocks at 0, its name kept; still no call.
    Power(Second, "suspended");
    sensors = Sample(provider);
    EXPECT_EQ(sensors.at(b + "/load/0").Number("Value"), 0);
    EXPECT_EQ(sensors.at(b + "/clock/0").Number("Value"), 0);
    EXPECT_EQ(sensors.at(b + "/temperature/0").Number("Value"), 55);
    EXPECT_EQ(sensors.at(b + "/temperature/0").Number("HighLimit"), 87);
    EXPECT_EQ(HardwareName(provider, b), "NVIDIA GeForce RTX 3050 Laptop GPU");
    calls = standIn.Calls();
    EXPECT_EQ(calls.find(Second), std::string::npos) << calls;
}

// The kernel's runtime power management, as the tests model it: a card that
// has had no handle attached for its autosuspend delay is suspended; one
// that a program uses is active.
class NvidiaRuntimePower : public NvidiaLibrary {
protected:
    static constexpr std::chrono::seconds AutosuspendDelay{2};

    // One refresh cycle a second, then the kernel's turn; the sensors read.
    std::map<std::string, TWbemObject> Cycle(THardwareProvider& provider, TStandIn& standIn)
    {
        now += std::chrono::seconds(1);
        std::map<std::string, TWbemObject> sensors;
        for (const TWbemObject& o : **provider.Objects("Sensor")) sensors.emplace(o.Text("Identifier"), o);
        if (standIn.Attached(First) > 0 || UsedElsewhere) {
            Detached.reset();
        } else if (!Detached) {
            Detached = now;
        } else if (now - *Detached >= AutosuspendDelay && !Suspended) {
            Power(First, "suspended");
            Suspended = true;
        }
        return sensors;
    }
    void Use(TStandIn& standIn, double load)
    {
        standIn.Set(First, "load", load);
        Power(First, "active");
        Suspended = false;
        Detached.reset();
    }
    static int HandlesAskedFor(const std::string& calls)
    {
        int count = 0;
        for (std::size_t at = 0; (at = calls.find(std::string("GetHandleByPciBusId_v2 ") + First, at)) != std::string::npos; ++at) ++count;
        return count;
    }

    bool UsedElsewhere = false; // another program keeps the card awake
    bool Suspended = false;
    std::optional<std::chrono::steady_clock::time_point> Detached;
    const std::string Card = std::string("/gpu-nvidia/") + First;
};

TEST_F(NvidiaRuntimePower, ABusyCardIsReadEverySecondThenLetGoOnceIdleAndSleepsUntouchedTillUsedAgain)
{
    TStandIn standIn(TELLVANE_NVML_STANDIN);
    standIn.Card(First, "NVIDIA GeForce RTX 3050 Laptop GPU", 40, 55);
    tree.Remove(std::string("/sys/bus/pci/drivers/nvidia/") + Second);
    auto provider = Provider(LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));

    // Busy: read every cycle, and held.
    for (int second = 0; second < 5; ++second) {
        EXPECT_EQ(Cycle(provider, standIn).at(Card + "/load/0").Number("Value"), 40);
        EXPECT_GT(standIn.Attached(First), 0);
    }
    EXPECT_EQ(HandlesAskedFor(standIn.Calls()), 5);

    // Idle: let go within its idle while, then the kernel puts it to sleep.
    standIn.Set(First, "load", 0);
    int cycles = 0;
    while (!Suspended && cycles < 30) {
        Cycle(provider, standIn);
        ++cycles;
    }
    EXPECT_TRUE(Suspended) << "the card never slept";
    EXPECT_LE(cycles, 10 + 2 + 2) << "held longer than its idle while and the kernel's delay";
    EXPECT_EQ(standIn.Attached(First), 0);
    EXPECT_NE(standIn.Calls().find("nvmlShutdown"), std::string::npos) << "the library was not shut down";

    // Asleep: no call at all, its last values shown with the loads at 0.
    std::map<std::string, TWbemObject> sensors;
    for (int second = 0; second < 40; ++second) sensors = Cycle(provider, standIn);
    EXPECT_EQ(standIn.Calls(), "");
    EXPECT_EQ(sensors.at(Card + "/load/0").Number("Value"), 0);
    EXPECT_EQ(sensors.at(Card + "/temperature/0").Number("Value"), 55);

    // Woken by a program that uses it: its values again within two cycles.
    Use(standIn, 77);
    bool shown = false;
    for (int second = 0; second < 2 && !shown; ++second)
        shown = Cycle(provider, standIn).at(Card + "/load/0").Number("Value") == 77;
    EXPECT_TRUE(shown) << "the card in use was not read again";
    EXPECT_GT(standIn.Attached(First), 0);
}

TEST_F(NvidiaRuntimePower, ACardKeptAwakeIdleByAnotherProgramIsReadOnlyBrieflyAndRarely)
{
    TStandIn standIn(TELLVANE_NVML_STANDIN);
    standIn.Card(First, "NVIDIA GeForce RTX 3050 Laptop GPU", 0, 45);
    tree.Remove(std::string("/sys/bus/pci/drivers/nvidia/") + Second);
    UsedElsewhere = true;
    auto provider = Provider(LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));
    std::vector<int> readAt;
    for (int second = 1; second <= 75; ++second) {
        const auto sensors = Cycle(provider, standIn);
        if (HandlesAskedFor(standIn.Calls()) > 0) readAt.push_back(second);
        EXPECT_EQ(standIn.Attached(First), 0) << "held after the cycle of second " << second;
        EXPECT_EQ(sensors.at(Card + "/temperature/0").Number("Value"), 45) << second;
    }
    EXPECT_EQ(readAt, (std::vector<int>{1, 31, 61})) << "one brief read in 30 s";

    // Once a brief read shows it in use, it is read every second again.
    standIn.Set(First, "load", 12);
    int reads = 0;
    for (int second = 0; second < 40; ++second) {
        Cycle(provider, standIn);
        reads += HandlesAskedFor(standIn.Calls());
    }
    EXPECT_GE(reads, 40 - 30) << "not read every second once in use";
}

TEST_F(NvidiaRuntimePower, ACardBetweenAwakeAndAsleepIsNotAskedAbout)
{
    TStandIn standIn(TELLVANE_NVML_STANDIN);
    standIn.Card(First, "NVIDIA GeForce RTX 3050 Laptop GPU", 30, 45);
    tree.Remove(std::string("/sys/bus/pci/drivers/nvidia/") + Second);
    auto provider = Provider(LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));
    for (const char* status : {"suspending", "resuming", "suspended"}) {
        Power(First, status);
        Cycle(provider, standIn);
        EXPECT_EQ(HandlesAskedFor(standIn.Calls()), 0) << status;
    }
}

TEST_F(NvidiaLibrary, WhatALibraryCannotDoIsLeftOutAndTheRestIsShown)
{
    const std::string a = std::string("/gpu-nvidia/") + First;
    {
        // It cannot start (no driver loaded): no library at all.
        TStandIn standIn(TELLVANE_NVML_STANDIN);
        standIn.Fail("nvmlInit_v2");
        EXPECT_FALSE(LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));
    }
    {
        // One call answers an error: that reading only is missing.
        TStandIn standIn(TELLVANE_NVML_STANDIN);
        standIn.Card(First, "NVIDIA GeForce RTX 4070", 42, 61);
        standIn.Fail("nvmlDeviceGetTemperature");
        auto provider = Provider(LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN));
        const auto sensors = Sample(provider);
        EXPECT_FALSE(sensors.count(a + "/temperature/0"));
        EXPECT_EQ(sensors.at(a + "/load/0").Number("Value"), 42);
    }
    {
        // An older library without the limits, the clocks and the look-up by
        // address: the rest is read, by number, while every card is awake ...
        TStandIn standIn(TELLVANE_NVML_STANDIN_OLD);
        standIn.Card(First, "NVIDIA GeForce GTX 1060", 12, 50);
        standIn.Card(Second, "NVIDIA GeForce GTX 1050", 3, 40);
        auto library = LoadNvidiaLibraryFrom(TELLVANE_NVML_STANDIN_OLD);
        ASSERT_TRUE(library);
        auto provider = Provider(library);
        auto sensors = Sample(provider);
        EXPECT_EQ(sensors.at(a + "/load/0").Number("Value"), 12);
        EXPECT_EQ(sensors.at(a + "/temperature/0").Number("Value"), 50);
        EXPECT_FALSE(sensors.at(a + "/temperature/0").Find("HighLimit"));
        EXPECT_FALSE(sensors.count(a + "/clock/0"));
        EXPECT_EQ(sensors.at(std::string("/gpu-nvidia/") + Second + "/load/0").Number("Value"), 3) << "the card in domain 1";
        // ... and not at all while one sleeps: asking by number would wake it.
        standIn.Calls();
        Power(Second, "suspended");
        sensors = Sample(provider);
        EXPECT_EQ(standIn.Calls(), "") << "no call while a card sleeps";
        EXPECT_EQ(sensors.at(a + "/temperature/0").Number("Value"), 50) << "its last reading";
        EXPECT_EQ(sensors.at(a + "/load/0").Number("Value"), 0);
    }
}

} // namespace

// The cards NVIDIA's driver runs are known by their PCI addresses only: a
// card whose uevent lacks PCI_SLOT_NAME is known by its device's folder, and
// one whose address cannot be told at all is left out, never listed under
// its drm name (the library would then have to number every card).
TEST(NvidiaDriverCards, EveryCardByItsPciAddress)
{
    TempDir dir;
    TreeBuilder tree(dir.Path());
    tree.File("/sys/class/drm/card0/device/uevent", "DRIVER=nvidia\nPCI_SLOT_NAME=0000:01:00.0\n");
    tree.File("/sys/devices/pci0000:00/0000:00:03.1/0000:03:00.0/uevent", "DRIVER=nvidia\n");
    tree.Link("/sys/class/drm/card1/device", "../../../devices/pci0000:00/0000:00:03.1/0000:03:00.0");
    tree.File("/sys/class/drm/card2/device/uevent", "DRIVER=nvidia\n");
    tree.File("/sys/class/drm/card3/device/uevent", "DRIVER=amdgpu\nPCI_SLOT_NAME=0000:07:00.0\n");
    EXPECT_EQ(NvidiaDriverCards(dir.Path().string()), (std::vector<std::string>{"0000:01:00.0", "0000:03:00.0"}));
}
