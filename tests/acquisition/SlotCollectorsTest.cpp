// The collectors against a provider whose sensors the test sets, through the
// real query layer.

#include "SlotCollectors.h"
#include "TestProvider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the slot collectors by setting sensors on a table provider, querying them through a real
// TWbemService built on it, and reading the TProgressData slots the collectors write into a
// TWmiDataArray. The fixture puts the service, an English number style, the settings and a stop
// flag into a TCollectContext. The context's index picks the history column each collector writes.
// Each test sets sensors and settings first, then calls a collector, then reads the slot by its
// tag. CollectSlots is tested last: it runs the configured collectors in turn and moves the index
// on around the history ring.
class SlotCollectorsTest : public testing::Test {
protected:
    // The default index is 7. Stop is passed by address, so setting it to true affects every
    // collector called after that.
    TCollectContext Context(std::int32_t index = 7) const { return {Service, Style, Setup, index, &Stop}; }

    // The service shares this provider, so sensors set after construction are visible to later
    // queries.
    std::shared_ptr<TTableProvider> Provider = std::make_shared<TTableProvider>();
    TWbemService Service{TestHardwareNamespace, Provider};
    TNumberStyle Style = TNumberStyle::English();
    TWmiSettings Setup;
    std::atomic<bool> Stop{false};
    // Starts empty in each test; slots are reached by tag through Slot().
    TWmiDataArray Data;
};

// --- ReadSingleSensor ---

struct SingleCase {
    const char* what;
    // With no sensor, the identifier is unknown to the provider and the collector must show "NA".
    const char* type; // nullptr: no such sensor
    double value;
    // Copied into Setup.DiskHumanRead, which only the throughput cases depend on.
    bool humanRead;
    const char* display;
};

class SingleSensorTest : public SlotCollectorsTest, public testing::WithParamInterface<SingleCase> {};

TEST_P(SingleSensorTest, CaptionNamesTypeAndHistory)
{
    const SingleCase& c = GetParam();
    // The sensor's parent is "/x"; no hardware is added under that path.
    if (c.type) Provider->SetSensor("/x/s/0", "Probe", c.type, c.value, "/x");
    Setup.DiskHumanRead = c.humanRead;
    // Writes slot tag 12 at history column 7, the index given to Context.
    ReadSingleSensor(Context(7), Data, 12, "/x/s/0");
    const TProgressData& slot = *Data.Slot(12);
    EXPECT_EQ(slot.DisplayText, c.display);
    EXPECT_EQ(slot.NameA, c.type ? "Probe" : "NA");
    EXPECT_EQ(slot.NameB, c.type ? c.type : "");
    // The history keeps the raw reading, unrounded, in the column of the context's index; a
    // missing sensor stores 0.
    EXPECT_EQ(slot.DataA[7], c.type ? c.value : 0.0);
}

// Worked numbers: a load of 12.5 shows as 12% and a temperature of 55.5 as 56 C. A throughput of
// 1536 bytes is 1536 / 1024 = 1.5 Kb with human reading on, and "1,536.0" in English grouping with
// it off.
INSTANTIATE_TEST_SUITE_P(
    Sensors, SingleSensorTest,
    testing::Values(SingleCase{"NotFound", nullptr, 0, true, "NA: "},
                    SingleCase{"Load", "Load", 12.5, true, "Probe: 12%"},
                    SingleCase{"Temperature", "Temperature", 55.5, true, "Probe: 56 C"},
                    // Throughput shows sizes, never "ps": units only with the converted disk values.
                    SingleCase{"ThroughputInUnits", "Throughput", 1536, true, "Probe: 1.5 Kb"},
                    SingleCase{"ThroughputBare", "Throughput", 1536, false, "Probe: 1,536.0"}),
    [](const auto& info) { return std::string(info.param.what); });

// --- ReadMemory ---

TEST_F(SlotCollectorsTest, MemoryTotalIsWorkedOutOnceAndKeptUntilCleared)
{
    // Total memory is used plus available: 7.9 + 8.1 = 16, which the collector keeps in DataB[1].
    Provider->SetSensor("/ram/data/0", "Memory Used", "Data", 7.9, "/ram");
    Provider->SetSensor("/ram/data/1", "Memory Available", "Data", 8.1, "/ram");
    ReadMemory(Context(0), Data, 5, "/ram/data/0", "/ram/data/1");
    TProgressData& slot = *Data.Slot(5);
    EXPECT_EQ(slot.DisplayText, "Mem: 7.9 Gb of 16 Gb");
    EXPECT_EQ(slot.NameA, "Memory Used");
    EXPECT_EQ(slot.NameB, "Memory Available");
    EXPECT_DOUBLE_EQ(slot.DataB[1], 16.0);

    // The second cycle changes both sensors, but only the used value may show up, because the
    // stored total of 16 is still non-zero.
    Provider->SetSensor("/ram/data/0", "Memory Used", "Data", 8.0, "/ram");
    Provider->SetSensor("/ram/data/1", "Changed", "Data", 1.0, "/ram");
    // Context(1) moves the history write to column 1.
    ReadMemory(Context(1), Data, 5, "/ram/data/0", "/ram/data/1");
    EXPECT_EQ(slot.DisplayText, "Mem: 8.0 Gb of 16 Gb");
    EXPECT_EQ(slot.NameB, "Memory Available") << "the free sensor is not read while the total stands";
    EXPECT_DOUBLE_EQ(slot.DataA[1], 8.0);

    // Setting the stored total to zero makes the next call work it out again: 8.0 + 1.0 = 9.
    slot.DataB[1] = 0.0;
    ReadMemory(Context(2), Data, 5, "/ram/data/0", "/ram/data/1");
    EXPECT_EQ(slot.DisplayText, "Mem: 8.0 Gb of 9 Gb");
}

// --- ReadNetwork ---

struct NetworkCase {
    const char* what;
    // Both are bytes per second; the bits flag only changes how the caption writes them.
    double down, up;
    bool bits;
    const char* display;
};

class NetworkTest : public SlotCollectorsTest, public testing::WithParamInterface<NetworkCase> {};

TEST_P(NetworkTest, DownloadFirstWithUnitsAndBitRule)
{
    const NetworkCase& c = GetParam();
    // Upload is sensor 7 and download sensor 8, and they are passed to ReadNetwork in that order,
    // yet the caption puts download first.
    Provider->SetSensor("/nic/eth0/throughput/7", "Upload Speed", "Throughput", c.up, "/nic/eth0");
    Provider->SetSensor("/nic/eth0/throughput/8", "Download Speed", "Throughput", c.down, "/nic/eth0");
    Setup.NetworkAsMbit = c.bits;
    ReadNetwork(Context(3), Data, 6, "/nic/eth0/throughput/7", "/nic/eth0/throughput/8");
    const TProgressData& slot = *Data.Slot(6);
    EXPECT_EQ(slot.DisplayText, c.display);
    // The histories keep bytes per second whatever the texts show.
    EXPECT_EQ(slot.DataA[3], c.up);
    // DataB holds download and DataA holds upload, in the same order as NameB and NameA.
    EXPECT_EQ(slot.DataB[3], c.down);
    EXPECT_EQ(slot.NameA, "Upload Speed");
    EXPECT_EQ(slot.NameB, "Download Speed");
}

// Bits are bytes × 8. For 1000 and 500 bytes that gives 8000 / 1024 = 7.8 Kbps and 4000 / 1024 =
// 3.9 Kbps. For 42 bytes it gives 336 bps, 127.875 bytes give 1023 bps, and 128 bytes give exactly
// 1024 bits, so "1.0 Kbps". Only the byte form has the "Net:" prefix.
INSTANTIATE_TEST_SUITE_P(
    Rates, NetworkTest,
    testing::Values(NetworkCase{"Bytes", 1000, 500, false, "Net: ↓1,000 bytes ↑500 bytes"},
                    NetworkCase{"Bits", 1000, 500, true, "↓7.8 Kbps ↑3.9 Kbps"},
                    NetworkCase{"BitsAtRest", 0, 0, true, "↓0 bits ↑0 bits"},
                    // Below 1024 bits a number of bits is written in bits, never "bytesps".
                    NetworkCase{"BitsBelowOneKilo", 42, 0, true, "↓336 bps ↑0 bits"},
                    // Exactly 8 bits gets no suffix; 9 does; one bit is one.
                    NetworkCase{"SuffixAboveEight", 1, 1.125, true, "↓8 bits ↑9 bps"},
                    NetworkCase{"OneBit", 127.875, 0.125, true, "↓1,023 bps ↑1 bit"},
                    NetworkCase{"AtOneKilo", 0.25, 128, true, "↓2 bits ↑1.0 Kbps"}),
    [](const auto& info) { return std::string(info.param.what); });

// --- ReadDiskActivity ---

TEST_F(SlotCollectorsTest, DiskActivityShowsOneOrBothMetrics)
{
    // 1536 bytes read gives 1.5 Kb; zero bytes written shows as "0 bytes".
    Provider->SetSensor("/storage/sda/throughput/0", "Read Rate", "Throughput", 1536, "/storage/sda");
    Provider->SetSensor("/storage/sda/throughput/1", "Write Rate", "Throughput", 0, "/storage/sda");
    ReadDiskActivity(Context(4), Data, 8, "/storage/sda/throughput/0", "/storage/sda/throughput/1");
    EXPECT_EQ(Data.Slot(8)->DisplayText, "IO: 1.5 Kb ⁞ 0 bytes");
    EXPECT_EQ(Data.Slot(8)->NameB, "Write Rate");

    TWmiDataArray single;
    // An empty second identifier gives a one-metric caption with no separator, and the second
    // history stays at 0.
    ReadDiskActivity(Context(4), single, 8, "/storage/sda/throughput/0", "");
    EXPECT_EQ(single.Slot(8)->DisplayText, "IO: 1.5 Kb");
    EXPECT_EQ(single.Slot(8)->NameB, "NA");
    EXPECT_EQ(single.Slot(8)->DataB[4], 0.0);
    EXPECT_EQ(single.Slot(8)->DataA[4], 1536.0);
}

TEST_F(SlotCollectorsTest, RowsWhoseSensorsAreNotFoundReadNALikeASingleSensor)
{
    // A watched machine that cannot be reached lists no sensor: every caption
    // reads as a single sensor's does, not "Mem:  of" or "↓0 bytes ↑0 bytes".
    struct Case {
        const char* What;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*Read)(const TCollectContext&, TWmiDataArray&);
    };
    const Case cases[] = {
        {"memory", [](const TCollectContext& c, TWmiDataArray& d) { ReadMemory(c, d, 5, "/ram/data/0", "/ram/data/1"); }},
        {"network", [](const TCollectContext& c, TWmiDataArray& d) { ReadNetwork(c, d, 5, "/nic/eth0/throughput/7", "/nic/eth0/throughput/8"); }},
        {"network in bits", [](const TCollectContext& c, TWmiDataArray& d) { ReadNetwork(c, d, 5, "/nic/eth0/throughput/7", "/nic/eth0/throughput/8"); }},
        {"disk activity", [](const TCollectContext& c, TWmiDataArray& d) { ReadDiskActivity(c, d, 5, "/storage/sda/throughput/0", "/storage/sda/throughput/1"); }},
        {"single sensor", [](const TCollectContext& c, TWmiDataArray& d) { ReadSingleSensor(c, d, 5, "/cpu/0/load/0"); }},
    };
    for (const Case& c : cases) {
        // Only the "network in bits" case turns on the bits flag, so both network caption forms
        // meet the empty provider.
        Setup.NetworkAsMbit = std::string_view(c.What) == "network in bits";
        // A fresh array for each case, so no stored memory total or name carries over from one
        // case to the next.
        TWmiDataArray data;
        c.Read(Context(2), data);
        EXPECT_EQ(data.Slot(5)->DisplayText, "NA: ") << c.What;
        EXPECT_EQ(data.Slot(5)->NameA, "NA") << c.What;
        EXPECT_EQ(data.Slot(5)->DataA[2], 0.0) << c.What;
    }
    // Back: the memory row reads its sensors again.
    Provider->SetSensor("/ram/data/0", "Memory Used", "Data", 2, "/ram");
    Provider->SetSensor("/ram/data/1", "Memory Available", "Data", 6, "/ram");
    TWmiDataArray data;
    ReadMemory(Context(0), data, 5, "/ram/data/0", "/ram/data/1");
    // The used identifier is unknown here, so this cycle reads "NA" even though a total of 8 was
    // just stored.
    ReadMemory(Context(1), data, 5, "/gone/data/0", "/ram/data/1");
    EXPECT_EQ(data.Slot(5)->DisplayText, "NA: ");
    // With both sensors found again, the full memory caption comes back on the next cycle.
    ReadMemory(Context(2), data, 5, "/ram/data/0", "/ram/data/1");
    EXPECT_EQ(data.Slot(5)->DisplayText, "Mem: 2.0 Gb of 8 Gb");
}

// --- ReadDiskBar ---

TEST_F(SlotCollectorsTest, DiskBarPeakHoldWithAndWithoutSlowFallOff)
{
    // Expected peak and hold count with slow fall-off on, and expected peak with it off.
    struct Step {
        double reading;
        int peakSlow, countSlow, peakFast;
    };
    // Trace with slow fall-off: 80 sets the peak. Two readings of 50 hold it at 80 with the count
    // going 1, 2. The third reading of 50 drops the peak to 50 and resets the count. Without slow
    // fall-off the peak follows each rounded reading at once and the count stays 0.
    const std::vector<Step> steps{{80, 80, 0, 80}, {50, 80, 1, 50}, {50, 80, 2, 50}, {50, 50, 0, 50},
                                  {50, 50, 0, 50}, {60, 60, 0, 60}, {59.5, 60, 0, 60}, {58.5, 60, 1, 58}, {90, 90, 0, 90}};
    // 59.5 rounds to 60 (halves to even), which is not below the peak; 58.5 rounds to 58.
    Provider->AddHardware("/storage/sda", "Samsung SSD", "Storage");
    // Separate arrays keep the slow and fast peak states apart across the steps.
    TWmiDataArray slow, fast;
    for (const Step& s : steps) {
        Provider->SetSensor("/storage/sda/load/0", "Total Activity", "Load", s.reading, "/storage/sda");
        Setup.DiskSlowPeak = true;
        // Context() is built after Setup changes, so each call sees its own fall-off setting.
        ReadDiskBar(Context(), slow, 7, "/storage/sda/load/0");
        Setup.DiskSlowPeak = false;
        ReadDiskBar(Context(), fast, 7, "/storage/sda/load/0");
        EXPECT_EQ(slow.Slot(7)->Peak, s.peakSlow) << s.reading;
        EXPECT_EQ(slow.Slot(7)->Count, s.countSlow) << s.reading;
        EXPECT_EQ(fast.Slot(7)->Peak, s.peakFast) << s.reading;
        EXPECT_EQ(fast.Slot(7)->Count, 0) << s.reading;
        // OneValue is the raw reading, so 59.5 and 58.5 are kept unrounded while the peak is
        // rounded.
        EXPECT_EQ(slow.Slot(7)->OneValue, s.reading);
        EXPECT_EQ(slow.Slot(7)->Fill, 0) << "the window animates Fill, never the collector";
    }
    EXPECT_EQ(slow.Slot(7)->NameA, "Total Activity");
    EXPECT_EQ(slow.Slot(7)->NameB, "Samsung SSD");
    EXPECT_EQ(slow.Slot(7)->FrmtA, "%.0n%%");
}

TEST_F(SlotCollectorsTest, DiskBarWithoutSensorHasNoValue)
{
    // An empty identifier and an identifier unknown to the provider must give the same empty bar.
    for (const char* id : {"", "/storage/gone/load/0"}) {
        TWmiDataArray data;
        ReadDiskBar(Context(), data, 14, id);
        const TProgressData& slot = *data.Slot(14);
        EXPECT_EQ(slot.NameA, "NA") << id;
        EXPECT_EQ(slot.NameB, "") << id;
        // -1 in OneValue and Peak marks "no value", as opposed to a real reading of 0.
        EXPECT_EQ(slot.OneValue, -1.0) << id;
        EXPECT_EQ(slot.Peak, -1) << id;
        EXPECT_EQ(slot.Count, 0) << id;
    }
}

struct HugeValueCase {
    const char* what;
    double value;
    // The expected Peak after clamping the reading into the int32 range.
    std::int32_t peak;
};

class DiskBarHugeValueTest : public SlotCollectorsTest, public testing::WithParamInterface<HugeValueCase> {};

TEST_P(DiskBarHugeValueTest, PeakIsClampedToThe32BitRange)
{
    // A fast disk's byte rate passes 2^31; the peak once wrapped to a negative number.
    const HugeValueCase& c = GetParam();
    // A throughput sensor, unlike a load sensor, can pass 2^31 bytes per second.
    Provider->SetSensor("/storage/sda/throughput/0", "Read Rate", "Throughput", c.value, "/storage/sda");
    // Both fall-off modes must clamp the same way; on a first reading the count stays 0 in both.
    for (bool slow : {false, true}) {
        TWmiDataArray data;
        Setup.DiskSlowPeak = slow;
        ReadDiskBar(Context(), data, 7, "/storage/sda/throughput/0");
        EXPECT_EQ(data.Slot(7)->Peak, c.peak) << "slow fall-off " << slow;
        EXPECT_EQ(data.Slot(7)->Count, 0);
    }
}

// 2^31 and 10^12 clamp to 2147483647, -10^12 to the int32 minimum, and infinity to the maximum.
// NaN is treated like a missing sensor and gives -1.
INSTANTIATE_TEST_SUITE_P(
    Values, DiskBarHugeValueTest,
    testing::Values(HugeValueCase{"TwoToThe31", 2147483648.0, 2147483647},
                    HugeValueCase{"TenToThe12", 1e12, 2147483647},
                    HugeValueCase{"MinusTenToThe12", -1e12, -2147483647 - 1},
                    HugeValueCase{"NotANumberIsNoValue", std::nan(""), -1},
                    HugeValueCase{"Infinity", HUGE_VAL, 2147483647}),
    [](const auto& info) { return std::string(info.param.what); });

// --- ReadCoreBars ---

// Marks columns that no bar may write.
constexpr double Untouched = -7.0;

struct CoreLayoutCase {
    int cores;
    // Cores in each of the two areas, columns per bar including its empty last column, and the
    // first column used.
    int barsPerArea, barWidth, offset;
};

class CoreBarsLayoutTest : public SlotCollectorsTest, public testing::WithParamInterface<CoreLayoutCase> {};

TEST_P(CoreBarsLayoutTest, BarsInCoreOrderWithOneEmptyColumnEach)
{
    const CoreLayoutCase& c = GetParam();
    Provider->AddHardware("/cpu/0", "Processor", "Cpu");
    // The total's identifier ending in 0 gives the prefix "/cpu/0/load/" that the core sensors are
    // matched against; the total itself draws no bar.
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 50, "/cpu/0");
    // Core k at k per cent; the sensors arrive in reverse order.
    for (int core = c.cores; core >= 1; --core)
        Provider->SetSensor("/cpu/0/load/" + std::to_string(core), "CPU Core #" + std::to_string(core), "Load",
                            core, "/cpu/0");
    // Named like core 1 but under "clock/", so it must not be taken as a core.
    Provider->SetSensor("/cpu/0/clock/1", "CPU Core #1", "Clock", 3000, "/cpu/0"); // outside the prefix
    // Prefilling both areas with Untouched shows which columns a bar wrote and which it skipped.
    Data.Slot(10)->DataB.fill(Untouched);
    Data.Slot(11)->DataB.fill(Untouched);
    // Height 100 and core k at k% give each bar a height of k.
    ReadCoreBars(Context(), Data, 10, 11, "/cpu/0/load/0", 100);

    std::vector<double> expected[2] = {std::vector<double>(100, Untouched), std::vector<double>(100, Untouched)};
    for (int core = 1; core <= c.cores; ++core) {
        // Worked example for 4 cores, 2 per area, width 49 and offset 0: core 3 goes to area 1,
        // bar 0, columns 0 to 47, and column 48 stays Untouched.
        const int area = (core - 1) / c.barsPerArea;
        const int bar = (core - 1) % c.barsPerArea;
        const int start = bar * c.barWidth + c.offset;
        // The last column of each bar, start + width - 1, is the empty gap.
        for (int column = start; column <= start + c.barWidth - 2; ++column) expected[area][column] = core;
    }
    for (int area = 0; area < 2; ++area) {
        const TDataArray& got = Data.Slot(10 + area)->DataB;
        EXPECT_EQ(std::vector<double>(got.begin(), got.end()), expected[area]) << "area " << area + 1;
    }
}

// Two cores get one 98-wide bar each starting at column 1. With 96 cores, 48 per area and width 2,
// each bar is a single column with a single gap.
INSTANTIATE_TEST_SUITE_P(Cores, CoreBarsLayoutTest,
                         testing::Values(CoreLayoutCase{2, 1, 98, 1}, CoreLayoutCase{4, 2, 49, 0},
                                         CoreLayoutCase{5, 3, 33, 0}, CoreLayoutCase{6, 3, 33, 0},
                                         CoreLayoutCase{8, 4, 24, 2}, CoreLayoutCase{12, 6, 16, 2},
                                         CoreLayoutCase{16, 8, 12, 2}, CoreLayoutCase{32, 16, 6, 2},
                                         CoreLayoutCase{96, 48, 2, 0}),
                         [](const auto& info) { return std::to_string(info.param.cores) + "Cores"; });

TEST_F(SlotCollectorsTest, MissingCoreNumberGivesAZeroBarAndLaterCoresAreCut)
{
    // Core 3 has no sensor, and the layout comes out as two cores per area with width 49.
    for (int core : {1, 2, 4}) Provider->SetSensor("/cpu/0/load/" + std::to_string(core), "CPU Core #" + std::to_string(core), "Load", 50, "/cpu/0");
    Data.Slot(10)->DataB.fill(Untouched);
    Data.Slot(11)->DataB.fill(Untouched);
    ReadCoreBars(Context(), Data, 10, 11, "/cpu/0/load/0", 71);
    const TDataArray& first = Data.Slot(10)->DataB;
    const TDataArray& second = Data.Slot(11)->DataB;
    // 71 × 50 / 100 = 35.5, which is truncated to 35.
    EXPECT_EQ(first[0], 35.0) << "trunc(71 x 50 / 100)";
    EXPECT_EQ(first[47], 35.0);
    // Column 48 is the gap between core 1's bar and core 2's bar.
    EXPECT_EQ(first[48], Untouched);
    EXPECT_EQ(first[49], 35.0);
    // A missing core number still takes its place, drawn at height 0.
    EXPECT_EQ(second[0], 0.0) << "core 3 had no sensor";
    EXPECT_EQ(second[47], 0.0);
    EXPECT_EQ(second[49], Untouched) << "core 4 is not shown";
}

// Cases of two bars, one per area: the height of each area's bar.
struct TwoBarsCase {
    const char* what;
    // Sensor names are numbered into identifiers 1, 2 and so on under the load prefix, in list
    // order.
    std::vector<std::pair<std::string, double>> sensors; // name, value
    int height;
    double first, second;
};

class CoreBarsTwoBarsTest : public SlotCollectorsTest, public testing::WithParamInterface<TwoBarsCase> {};

// Column 1 lies inside the first bar of each area in the two-core layout, which starts at offset
// 1.
TEST_P(CoreBarsTwoBarsTest, HeightOfEachAreasBar)
{
    const TwoBarsCase& c = GetParam();
    int n = 0;
    for (const auto& [name, value] : c.sensors)
        Provider->SetSensor("/cpu/0/load/" + std::to_string(++n), name, "Load", value, "/cpu/0");
    ReadCoreBars(Context(), Data, 10, 11, "/cpu/0/load/0", c.height);
    EXPECT_EQ(Data.Slot(10)->DataB[1], c.first);
    EXPECT_EQ(Data.Slot(11)->DataB[1], c.second);
}

// 150% of 71 is capped at 71; 99.9 × 71 / 100 = 70.929 is truncated to 70. Core numbers 0 and 97
// take no bar, so the layout stays at two cores. "CCD #1/2" is core 2, so its 40 lands in the
// second area.
INSTANTIATE_TEST_SUITE_P(
    Cores, CoreBarsTwoBarsTest,
    testing::Values(
        // Heights are truncated and never above the area.
        TwoBarsCase{"TruncatedAndCapped", {{"CPU Core #1", 150}, {"CPU Core #2", 99.9}}, 71, 71.0, 70.0},
        // Our choice: a core numbered 0 or above 96 is skipped and takes no bar.
        TwoBarsCase{"NumbersOutsideTheTableAreLeftOut",
                    {{"CPU Core #0", 50}, {"CPU Core #97", 50}, {"CPU Core #1", 10}, {"CPU Core #2", 20}}, 100,
                    10.0, 20.0},
        // With a "/" the number is what follows the last one.
        TwoBarsCase{"NameWithSlashTakesTheNumberAfterIt", {{"CCD #1/2", 40}, {"CCD #1/1", 20}}, 100, 20.0, 40.0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SlotCollectorsTest, NoCoreSensorClearsTheTargets)
{
    // Our choice: without per-core sensors both areas show no bars.
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 50, "/cpu/0");
    // Prefilled with 30 so that clearing is visible.
    Data.Slot(10)->DataB.fill(30.0);
    Data.Slot(11)->DataB.fill(30.0);
    ReadCoreBars(Context(), Data, 10, 11, "/cpu/0/load/0", 71);
    // Both areas must equal a default-constructed TDataArray.
    EXPECT_EQ(Data.Slot(10)->DataB, TDataArray{});
    EXPECT_EQ(Data.Slot(11)->DataB, TDataArray{});
}

TEST_F(SlotCollectorsTest, CoreNamesWithoutANumberAreSkipped)
{
    // Such a name once ended every cycle before the hand-over, freezing the window.
    int n = 0;
    // Only the last two names carry a valid core number, which gives the two-core layout: one bar
    // per area from column 1 to column 97.
    for (const char* name : {"CPU Core #1a", "CPU Core #", "CPU Core #x", "CCD #1/", "CPU Core #1", "CPU Core #2"})
        Provider->SetSensor("/cpu/0/load/" + std::to_string(++n), name, "Load", 40, "/cpu/0");
    ReadCoreBars(Context(), Data, 10, 11, "/cpu/0/load/0", 100);
    EXPECT_EQ(Data.Slot(10)->DataB[1], 40.0) << "core 1 has the first area to itself";
    EXPECT_EQ(Data.Slot(10)->DataB[97], 40.0);
    EXPECT_EQ(Data.Slot(11)->DataB[1], 40.0) << "core 2";
}

TEST_F(SlotCollectorsTest, IdentifierWithoutSlashReadsNoCores)
{
    Provider->SetSensor("/cpu/0/load/1", "CPU Core #1", "Load", 40, "/cpu/0");
    // With no "/" there is no prefix to match, so nothing is read and the slot keeps its prefill.
    for (const char* id : {"", "cpu"}) {
        TWmiDataArray data;
        data.Slot(10)->DataB.fill(Untouched);
        ReadCoreBars(Context(), data, 10, 11, id, 100);
        EXPECT_EQ(data.Slot(10)->DataB[1], Untouched) << id;
    }
}

// --- every collector ---

TEST_F(SlotCollectorsTest, StopRequestOrForeignTagLeavesTheSlotsAlone)
{
    Provider->SetSensor("/x/s/0", "Probe", "Load", 40, "/x");
    // A copy taken before the calls, compared as a whole at the end.
    const TWmiDataArray before = Data;
    // Tags 0 and 17 are expected to leave the array unchanged even while the stop flag is off.
    ReadSingleSensor(Context(), Data, 0, "/x/s/0");
    ReadSingleSensor(Context(), Data, 17, "/x/s/0");
    // From here on, every collector sees the stop request and must return without writing
    // anything.
    Stop = true;
    ReadSingleSensor(Context(), Data, 1, "/x/s/0");
    ReadMemory(Context(), Data, 5, "/x/s/0", "/x/s/0");
    ReadNetwork(Context(), Data, 6, "/x/s/0", "/x/s/0");
    ReadDiskActivity(Context(), Data, 8, "/x/s/0", "/x/s/0");
    ReadDiskBar(Context(), Data, 7, "/x/s/0");
    ReadCoreBars(Context(), Data, 10, 11, "/x/s/0", 71);
    EXPECT_EQ(Data, before);
}

TEST_F(SlotCollectorsTest, CollectSlotsFillsEveryConfiguredSlotAndAdvancesTheIndex)
{
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 25, "/cpu/0");
    Provider->SetSensor("/cpu/0/load/1", "CPU Core #1", "Load", 50, "/cpu/0");
    Provider->SetSensor("/storage/sda/load/0", "Total Activity", "Load", 33, "/storage/sda");
    TRefreshInputs inputs;
    inputs.Setup.sidCPUload = "/cpu/0/load/0";
    inputs.Setup.sidHDD2 = "/storage/sda/load/0";
    inputs.Setup.ShowCpuBars = true;
    // 99 is the last history column; the check below expects it to wrap to 0, so the ring has 100
    // columns.
    std::int32_t index = 99;
    const TCollectContext ctx{Service, Style, inputs.Setup, index, &Stop};
    CollectSlots(ctx, inputs, Data, index);
    EXPECT_EQ(index, 0) << "the ring wraps";
    EXPECT_EQ(Data.Slot(1)->DisplayText, "CPU Total: 25%");
    // The CPU load goes into the column of the starting index, 99, before the index moves on.
    EXPECT_EQ(Data.Slot(1)->DataA[99], 25.0);
    EXPECT_EQ(Data.Slot(2)->DisplayText, "NA: ");
    // sidHDD2 feeds the bar in slot 14, while slot 7 has no sensor configured and stays at -1.
    EXPECT_EQ(Data.Slot(14)->OneValue, 33.0);
    EXPECT_EQ(Data.Slot(7)->OneValue, -1.0);
    EXPECT_EQ(Data.Slot(13)->DisplayText, "NA: ") << "an empty custom identifier is queried too";
    // 35 matches a height of 71 at 50% load, as in the missing-core test.
    EXPECT_EQ(Data.Slot(10)->DataB[1], 35.0) << "core bars with the area's height";
    EXPECT_EQ(Data.Slot(8)->DisplayText, "") << "the disk diagram's slot is left alone while bars show";

    // Turning on the disk diagram with tag 8 routes disk activity into slot 8 instead of leaving
    // it alone.
    inputs.Setup.DiskDiagram = true;
    inputs.Setup.DiskHumanRead = false;
    inputs.Setup.sidHDD1Alt = "/storage/sda/throughput/1";
    inputs.Tags.DiskPaintBox1 = 8;
    const TCollectContext diagram{Service, Style, inputs.Setup, index, &Stop};
    CollectSlots(diagram, inputs, Data, index);
    // The second sensor is set, but without a first sensor the whole caption reads NA.
    EXPECT_EQ(Data.Slot(8)->DisplayText, "NA: ") << "no first disk sensor";
    inputs.Setup.sidHDD1 = "/storage/sda/load/0";
    CollectSlots(diagram, inputs, Data, index);
    // Human reading is off, so bare numbers: 33.0 from the load sensor, and 0.0 from the
    // throughput identifier, which the provider never set.
    EXPECT_EQ(Data.Slot(8)->DisplayText, "IO: 33.0 ⁞ 0.0");
}

TEST_F(SlotCollectorsTest, ErrorEndsCollectingButStillAdvancesTheIndex)
{
    Provider->SetSensor("/cpu/0/load/0", "CPU Total", "Load", 25, "/cpu/0");
    // FailFrom(2) makes the provider fail from the second query onward.
    Provider->FailFrom(2); // the processor's load is read, the next query fails
    TRefreshInputs inputs;
    inputs.Setup.sidCPUload = "/cpu/0/load/0";
    std::int32_t index = 4;
    const TCollectContext ctx{Service, Style, inputs.Setup, index, &Stop};
    // The provider's exception comes out of CollectSlots unchanged.
    EXPECT_THROW(CollectSlots(ctx, inputs, Data, index), std::runtime_error);
    // The index still moves on by one, from 4 to 5, even though the cycle threw.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(Data.Slot(1)->DisplayText, "CPU Total: 25%") << "slots written before the error keep their contents";
    EXPECT_EQ(Data.Slot(2)->DisplayText, "") << "nothing after the error";
}

} // namespace
