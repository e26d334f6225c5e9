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
