// The provider on small trees of our own: rates and loads between two samples,
// identifiers that survive renumbering, and sensors that come and go.

#include "HardwareProvider.h"
#include "RootFs.h"
#include "TreeBuilder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Cumulative counters written into the fake /proc tables; tests raise them between samples to get
// known deltas.
struct Counters {
    // Written as the user field and the idle field of both the "cpu" line and the "cpu0" line.
    long cpu0Busy = 1000, cpu0Idle = 9000;
    long rx = 5000, tx = 3000;
    // sectorsRead fills sda's third statistics field (sectors read), and ioTicks fills the tenth
    // (milliseconds spent doing I/O).
    long sectorsRead = 100, ioTicks = 0;
};

class ProviderSampling : public testing::Test {
protected:
    TempDir dir;
    TreeBuilder tree{dir.Path()};
    // Starts at the clock's epoch and moves only when a test adds to it, so sample ages and rate
    // intervals are exact.
    std::chrono::steady_clock::time_point now{};
    // Declared after dir and now so that both exist when the provider is built; its clock lambda
    // reads now through this on every call.
    THardwareProvider provider{dir.Path(), [this] { return now; }};

    void SetUp() override
    {
        // The counter tables must exist, holding their default values, before anything samples.
        Write({});
        tree.File("/proc/meminfo", "MemTotal: 8388608 kB\nMemFree: 1000 kB\nMemAvailable: 2097152 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
        tree.Dir("/sys/block/sda");
        // loop0 has a block folder too, but the tests expect only sda to be published as storage.
        tree.Dir("/sys/block/loop0");
        // The model text is padded with spaces and ends in a newline.
        tree.File("/sys/block/sda/device/model", "FAST DISK       \n");
        // A SuperIO chip the way sysfs shows it: a class link into the device's folder.
        const std::string chip = "/sys/devices/platform/nct6775.656/hwmon/hwmon2";
        tree.File(chip + "/name", "nct6779\n");
        // 1024 in the voltage file is read as 1.024 V.
        tree.File(chip + "/in0_input", "1024\n");
        // 45500 is read as 45.5 degrees.
        tree.File(chip + "/temp1_input", "45500\n");
        tree.File(chip + "/temp1_label", "SYSTIN\n");
        tree.File(chip + "/temp2_input", "-273150\n"); // "no value"
        tree.File(chip + "/fan1_input", "1200");       // no newline
        tree.Link(chip + "/device", "../../../nct6775.656");
        // The chip is found through this class link into its device folder.
        tree.Link("/sys/class/hwmon/hwmon2", "../../devices/platform/nct6775.656/hwmon/hwmon2");
    }

    // Rewrites all three counter tables from c; tests pass {} to restore the defaults.
    void Write(const Counters& c)
    {
        // The total line and the cpu0 line carry the same numbers, so the machine has one core.
        tree.File("/proc/stat", "cpu  " + std::to_string(c.cpu0Busy) + " 0 0 " + std::to_string(c.cpu0Idle) + " 0 0 0 0 0 0\n" +
                                    "cpu0 " + std::to_string(c.cpu0Busy) + " 0 0 " + std::to_string(c.cpu0Idle) + " 0 0 0 0 0 0\n");
        // The two header lines come first, then lo and eth0; the tests expect only eth0 as network
        // hardware.
        tree.File("/proc/net/dev",
                  "Inter-|   Receive                            |  Transmit\n"
                  " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
                  "    lo: 999 1 0 0 0 0 0 0 999 1 0 0 0 0 0 0\n"
                  "  eth0: " + std::to_string(c.rx) + " 1 0 0 0 0 0 0 " + std::to_string(c.tx) + " 1 0 0 0 0 0 0\n");
        std::string sda = "   8       0 sda 10 0 " + std::to_string(c.sectorsRead) + " 40 5 0 8 20 0 " + std::to_string(c.ioTicks) + " 60 0 0 0 0\n";
        // The sda1 partition and loop0 follow sda and must not become storage hardware.
        tree.File("/proc/diskstats", sda + "   8       1 sda1 1 0 2 3 4 0 5 6 0 7 8 0 0 0 0\n   7       0 loop0 1 0 2 3 4 0 5 6 0 7 8 0 0 0 0\n");
    }

    // Each call may take a new sample or reuse a fresh one, depending on how far the test moved
    // now.
    std::map<std::string, TSensorItem> Sensors()
    {
        std::map<std::string, TSensorItem> out;
        for (const TSensorItem& s : provider.Sample()->Sensors) out[s.Identifier] = s;
        return out;
    }
    std::set<std::string> HardwareIds()
    {
        std::set<std::string> out;
        for (const THardwareItem& h : provider.Sample()->Hardware) out.insert(h.Identifier);
        return out;
    }
};

// Collects the Identifier property of every object in a query answer.
std::set<std::string> HardwareIdsOf(const TWbemObjects& hardware)
{
    std::set<std::string> out;
    for (const TWbemObject& h : hardware) out.insert(h.Text("Identifier"));
    return out;
}

TEST_F(ProviderSampling, RatesAndLoadsComeFromTwoSamples)
{
    // At time zero there is no earlier sample, so every rate and load must read 0.
    auto first = Sensors();
    for (const char* id : {"/cpu/0/load/0", "/cpu/0/load/1", "/nic/eth0/throughput/7", "/nic/eth0/throughput/8",
                           "/storage/sda/throughput/0", "/storage/sda/load/0"})
        EXPECT_EQ(first.at(id).Value, 0.0) << id << ": the first sample has nothing to compare with";

    Counters c;
    c.cpu0Busy += 50;
    c.cpu0Idle += 150;
    c.rx += 2000;
    c.tx += 1000;
    c.sectorsRead += 20;
    c.ioTicks += 1000;
    // The deltas are: busy 50, idle 150, received 2000 bytes, sent 1000 bytes, 20 sectors read and
    // 1000 ms of I/O.
    Write(c);
    now += 2s;
    auto second = Sensors();
    // 50 busy out of 200 total ticks gives 25 %.
    EXPECT_DOUBLE_EQ(second.at("/cpu/0/load/1").Value, 25.0);
    // The sensor's number is one more than the kernel's cpu index, and load/0 is the total.
    EXPECT_EQ(second.at("/cpu/0/load/1").Name, "CPU Core #1");
    EXPECT_EQ(second.at("/cpu/0/load/0").Name, "CPU Total");
    EXPECT_DOUBLE_EQ(second.at("/nic/eth0/throughput/8").Value, 1000.0) << "download in bytes per second";
    EXPECT_DOUBLE_EQ(second.at("/nic/eth0/throughput/7").Value, 500.0) << "upload in bytes per second";
    // 20 sectors of 512 bytes over 2 s gives 5120 bytes per second.
    EXPECT_DOUBLE_EQ(second.at("/storage/sda/throughput/0").Value, 20 * 512 / 2.0);
    // 1000 ms spent on I/O over 2000 ms gives 50 %.
    EXPECT_DOUBLE_EQ(second.at("/storage/sda/load/0").Value, 50.0);
    EXPECT_DOUBLE_EQ(second.at("/ram/data/1").Value, 2.0) << "available memory in GB of 1024^3 bytes";
    // MemTotal 8388608 kB is 8 GB and MemAvailable is 2 GB, so 6 GB are used and the load is 6/8 =
    // 75 %.
    EXPECT_DOUBLE_EQ(second.at("/ram/data/0").Value, 6.0);
    EXPECT_DOUBLE_EQ(second.at("/ram/load/0").Value, 75.0);
    EXPECT_FALSE(second.count("/ram/data/2")) << "no swap sensors without swap";

    // Counters that go backwards (a reset) read 0, not a negative rate.
    c.rx -= 4000;
    // Received bytes drop from 7000 to 3000 between samples.
    Write(c);
    now += 1s;
    EXPECT_EQ(Sensors().at("/nic/eth0/throughput/8").Value, 0.0);
}

TEST_F(ProviderSampling, QueriesWithinAFewHundredMillisecondsShareOneSample)
{
    // The first sample is taken at time zero with rx 5000.
    Sensors();
    Counters c;
    c.rx += 1000;
    Write(c);
    now += 100ms;
    // Only 100 ms later the sample from time zero is reused, so data/3 still shows the old
    // received total.
    EXPECT_EQ(Sensors().at("/nic/eth0/data/3").Value, 5000 / (1024.0 * 1024 * 1024)) << "files were read again";
    now += THardwareProvider::SampleMaxAge;
    // Once SampleMaxAge has passed, the files are read again and the total shows 6000 bytes.
    EXPECT_EQ(Sensors().at("/nic/eth0/data/3").Value, 6000 / (1024.0 * 1024 * 1024));
}

// A refresh cycle with only the processor's load and the memory configured
// reads /proc/stat and /proc/meminfo, each once per cycle, and nothing else;
// the full listing reads everything.
TEST_F(ProviderSampling, ACycleReadsOnlyTheSourcesItsQueriesNeed)
{
    // A no-op deleter lets the service share the fixture's provider without ever deleting that
    // member.
    auto shared = std::shared_ptr<THardwareProvider>(&provider, [](THardwareProvider*) {});
    TWbemService service("root\\LibreHardwareMonitor", shared);
    // A snapshot of how many times each source has been read.
    auto taken = [&] {
        std::map<THardwareSource, long> out;
        // Assumes the sources are numbered 0 to HardwareSourceCount - 1.
        for (int i = 0; i < HardwareSourceCount; ++i)
            out[static_cast<THardwareSource>(i)] = provider.SamplesTaken(static_cast<THardwareSource>(i));
        return out;
    };
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Moving the clock by 1 s makes each cycle's first query find its held samples old.
        now += 1s;
        EXPECT_EQ(service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/cpu/0/load/0\"").size(), 1u);
        // The pattern matches load/0 (total) and load/1 (core #1).
        EXPECT_EQ(service.ExecQuery("SELECT * FROM Sensor WHERE Identifier like \"/cpu/0/load/%\"").size(), 2u);
        EXPECT_EQ(service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/ram/load/0\"").size(), 1u);
        EXPECT_EQ(service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/ram/data/0\"").size(), 1u);
        // An identifier that belongs to no source must read nothing and match nothing.
        EXPECT_TRUE(service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/gone/load/0\"").empty());
    }
    // Three cycles read the processor and memory three times each, and the other sources never.
    EXPECT_EQ(taken(), (std::map<THardwareSource, long>{{THardwareSource::Processor, 3}, {THardwareSource::Memory, 3},
                                                        {THardwareSource::DrmCards, 0}, {THardwareSource::LibraryGpus, 0},
                                                        {THardwareSource::Network, 0}, {THardwareSource::Disks, 0},
                                                        {THardwareSource::OtherChips, 0}}));
    now += 1s;
    // The full listing reads every source once, so Processor and Memory go to 4 and the rest to 1;
    // the check counts on those two being the only sources ordered up to Memory.
    EXPECT_TRUE(HardwareIds().count("/lpc/nct6779@nct6775.656"));
    for (const auto& [source, count] : taken()) EXPECT_EQ(count, source <= THardwareSource::Memory ? 4 : 1);

    // A source read on its own still gives rates over its own interval.
    Counters c;
    c.rx += 2000;
    Write(c);
    // The network was last read at the full listing with rx 5000; now rx is 7000, and 2000 bytes
    // over 2 s gives 1000 B/s.
    now += 2s;
    auto down = service.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/nic/eth0/throughput/8\"");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_DOUBLE_EQ(down[0].Number("Value"), 1000.0);
}

// A reading slower than the samples' freshness (a busy disk, a hung driver)
// is made once a cycle all the same: the cycle's later queries share it
// rather than find it stale and read the files again, each of them.
TEST_F(ProviderSampling, ACycleReadsEachSourceOnceHoweverLongItsReadingTakes)
{
    auto shared = std::shared_ptr<THardwareProvider>(&provider, [](THardwareProvider*) {});
    TWbemService refresh("root\\LibreHardwareMonitor", shared);
    const auto cycle = [&] {
        // Within a cycle each source is read at most once, however old its sample becomes.
        refresh.BeginCycle();
        for (const char* id : {"/nic/eth0/throughput/7", "/nic/eth0/throughput/8", "/storage/sda/load/0", "/storage/sda/throughput/0"}) {
            EXPECT_EQ(refresh.ExecQuery(std::string("SELECT * FROM Sensor WHERE Identifier = \"") + id + "\"").size(), 1u) << id;
            // The four queries span 2 s, far longer than a sample stays fresh outside a cycle.
            now += 500ms; // each reading takes that long
        }
        // Rounds up to the next whole second; from exactly 2.0 s the remainder is 0, so it adds a
        // full second and goes to 3.0 s.
        now += 1s - (now.time_since_epoch() % 1s);
    };
    for (int i = 0; i < 3; ++i) cycle();
    // Network and disks are read once per cycle: 3 each.
    EXPECT_EQ(provider.SamplesTaken(THardwareSource::Network), 3);
    EXPECT_EQ(provider.SamplesTaken(THardwareSource::Disks), 3);

    // Outside a cycle (one statement now and then) a sample is fresh for a
    // few hundred milliseconds, as before.
    TWbemService other("root\\LibreHardwareMonitor", shared);
    other.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/nic/eth0/throughput/7\"");
    now += 500ms;
    // Outside a cycle, a sample 500 ms old is stale, so both queries read the network: 3 + 2 = 5.
    other.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/nic/eth0/throughput/7\"");
    EXPECT_EQ(provider.SamplesTaken(THardwareSource::Network), 5);
}

// The window's service never reads a file: it answers from what the refresh
// thread read. What it finds missing or old is read by the refresh thread's
// next statement, whatever that statement asks for.
TEST_F(ProviderSampling, AServiceAnsweredFromHeldSamplesNeverReads)
{
    auto shared = std::shared_ptr<THardwareProvider>(&provider, [](THardwareProvider*) {});
    TWbemService window("root\\LibreHardwareMonitor", shared);
    // From here on the window service answers only from samples the provider already holds.
    window.AnswerFromHeldSamples();
    TWbemService refresh("root\\LibreHardwareMonitor", shared);
    const auto total = [&] {
        long sum = 0;
        for (int i = 0; i < HardwareSourceCount; ++i) sum += provider.SamplesTaken(static_cast<THardwareSource>(i));
        return sum;
    };
    // Nothing is held yet, so the window throws EWbemNotYetRead instead of reading.
    EXPECT_THROW(window.ExecQuery("SELECT * FROM Hardware"), EWbemNotYetRead);
    EXPECT_THROW(window.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/ram/load/0\""), EWbemNotYetRead);
    EXPECT_EQ(total(), 0);

    refresh.BeginCycle();
    // This asks for one processor sensor but reads every source, because the window found them all
    // missing.
    refresh.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/cpu/0/load/0\"");
    for (int i = 0; i < HardwareSourceCount; ++i)
        EXPECT_EQ(provider.SamplesTaken(static_cast<THardwareSource>(i)), 1) << "source " << i;
    const auto rxOf = [](const TWbemObjects& sensors) {
        for (const TWbemObject& o : sensors)
            if (o.Text("Identifier") == "/nic/eth0/data/3") return o.Number("Value");
        return -1.0;
    };
    EXPECT_TRUE(HardwareIdsOf(window.ExecQuery("SELECT * FROM Hardware")).count("/lpc/nct6779@nct6775.656"));
    // The window sees rx 5000 bytes as GB.
    EXPECT_EQ(rxOf(window.ExecQuery("SELECT * FROM Sensor")), 5000 / (1024.0 * 1024 * 1024));

    // Old samples are answered as they are, and read by the next cycle.
    Counters c;
    c.rx += 1000;
    Write(c);
    now += 5s;
    // After 5 s the held sample is old, yet the window answers it unchanged and reads nothing.
    EXPECT_EQ(rxOf(window.ExecQuery("SELECT * FROM Sensor")), 5000 / (1024.0 * 1024 * 1024));
    EXPECT_EQ(provider.SamplesTaken(THardwareSource::Network), 1);
    refresh.BeginCycle();
    // The refresh statement asks for the processor but also reads the network, because the window
    // found that source old.
    refresh.ExecQuery("SELECT * FROM Sensor WHERE Identifier = \"/cpu/0/load/0\"");
    EXPECT_EQ(provider.SamplesTaken(THardwareSource::Network), 2);
    // The window now shows the 6000 bytes that the refresh read.
    EXPECT_EQ(rxOf(window.ExecQuery("SELECT * FROM Sensor")), 6000 / (1024.0 * 1024 * 1024));
}

// The kernel makes a table of /proc anew at every read: a sample opens each
// table it needs once, also when the table could have been a link's text.
TEST_F(ProviderSampling, ASampleOpensEachTableOnce)
{
    // Non-blocking, so the draining loops stop once no events are left.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    std::map<int, std::string> names;
    for (const char* table : {"/proc/stat", "/proc/meminfo", "/proc/net/dev", "/proc/diskstats"})
        // Closes are watched too: inotify merges an event with an unread one just like it.
        names[inotify_add_watch(watcher, (dir.Path().string() + table).c_str(), IN_OPEN | IN_CLOSE_NOWRITE)] = table;
    auto shared = std::shared_ptr<THardwareProvider>(&provider, [](THardwareProvider*) {});
    TWbemService service("root\\LibreHardwareMonitor", shared);
    // Discovery comes first and reads what it reads; then one cycle.
    now += 1s;
    // The first statement includes discovery; its opens are drained and not counted.
    EXPECT_FALSE(service.ExecQuery("SELECT * FROM Sensor").empty());
    alignas(inotify_event) char drain[4096];
    while (read(watcher, drain, sizeof drain) > 0) {
    }
    now += 1s;
    // A second full listing, one cycle whose opens are the ones counted.
    EXPECT_FALSE(service.ExecQuery("SELECT * FROM Sensor").empty());
    std::map<std::string, int> opens;
    for (ssize_t n; (n = read(watcher, drain, sizeof drain)) > 0;)
        for (char* p = drain; p < drain + n; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len) {
            const auto* event = reinterpret_cast<inotify_event*>(p);
            if (event->mask & IN_OPEN) ++opens[names[event->wd]];
        }
    close(watcher);
    // Every table must be opened exactly once, whatever number of sensors it feeds.
    EXPECT_EQ(opens, (std::map<std::string, int>{{"/proc/diskstats", 1}, {"/proc/meminfo", 1}, {"/proc/net/dev", 1}, {"/proc/stat", 1}}));
}

// The refresh cycle asks for each sensor by its identifier (and for the core
// loads by a pattern); the answer is the one the whole listing gives, also
// when the next sample has the item somewhere else (a chip that came before
// it) and in another letter case.
TEST_F(ProviderSampling, AQueryForOneIdentifierAnswersAsTheWholeListingDoesWhereverItsItemStands)
{
    auto shared = std::shared_ptr<THardwareProvider>(&provider, [](THardwareProvider*) {});
    TWbemService service("root\\LibreHardwareMonitor", shared);
    // Exact identifiers, letter-case variants, patterns, a sensor that never exists (load/9) and
    // hardware that exists only from sample 1 on.
    const std::pair<std::string, std::string> asked[] = {
        {"Sensor", "Identifier = \"/lpc/nct6779@nct6775.656/temperature/temp1\""},
        {"Sensor", "Identifier = \"/LPC/NCT6779@nct6775.656/FAN/fan1\""},
        {"Sensor", "Identifier = \"/cpu/0/load/0\""},
        {"Sensor", "Identifier = \"/storage/sda/throughput/0\""},
        {"Sensor", "Identifier = \"/cpu/0/load/9\""},
        {"Sensor", "Identifier like \"/cpu/0/load/%\""},
        {"Sensor", "Identifier like \"%/TEMPERATURE/%\""},
        {"Hardware", "Identifier = \"/nic/eth0\""},
        {"Hardware", "Identifier = \"/Motherboard\""},
        {"Hardware", "Identifier = \"/hwmon/acpitz\""},
        {"Hardware", "Identifier like \"/%\""},
    };
    // Serialises every property as name=value in order, so answers must agree on order, properties
    // and values.
    auto answers = [&](const std::vector<TWbemObject>& objects) {
        std::vector<std::string> out;
        for (const TWbemObject& o : objects) {
            std::string line;
            for (const auto& [name, value] : o.Properties()) line += name + "=" + o.Text(name) + ";";
            out.push_back(line);
        }
        return out;
    };
    for (int sample = 0; sample < 3; ++sample) {
        SCOPED_TRACE(sample);
        // In the second sample a new chip, hwmon1, is placed before the Super I/O chip hwmon2.
        if (sample == 1) {
            // A chip listed before the Super I/O one: every item after it moves on.
            const std::string other = "/sys/devices/virtual/thermal/thermal_zone0/hwmon1";
            tree.File(other + "/name", "acpitz\n");
            tree.File(other + "/temp1_input", "30000\n");
            tree.Link("/sys/class/hwmon/hwmon1", "../../devices/virtual/thermal/thermal_zone0/hwmon1");
            // Moving by RediscoveryInterval lets the next sample find the new chip.
            now += THardwareProvider::RediscoveryInterval;
        }
        Counters c;
        // Counters change in every sample, so rates differ from zero and from one sample to the
        // next.
        c.rx += 1000 * sample;
        c.cpu0Busy += 10 * sample;
        Write(c);
        now += 1s;
        for (const auto& [cls, condition] : asked) {
            const std::string statement = "SELECT * FROM " + cls + " WHERE " + condition;
            std::vector<TWbemObject> filtered;
            // The reference is the full listing, filtered by the same parsed statement with
            // WqlMatches.
            for (const TWbemObject& o : service.ExecQuery("SELECT * FROM " + cls))
                if (WqlMatches(ParseWql(statement), o)) filtered.push_back(o);
            EXPECT_EQ(answers(service.ExecQuery(statement)), answers(filtered)) << statement;
        }
    }
    // The stored identifier is "/hwmon/acpitz", so an upper-case query must still find it.
    EXPECT_EQ(service.ExecQuery("SELECT * FROM Hardware WHERE Identifier = \"/hwmon/ACPITZ\"").size(), 1u) << "found once it came";
}

struct SourcesCase {
    const char* condition;
    // The sources a condition's matches can come from; an empty set means it can match nothing.
    std::set<THardwareSource> sources;
};

TEST(ProviderQueries, AConditionOnTheIdentifierNamesTheSourcesItCanMatch)
{
    using S = THardwareSource;
    const std::set<S> all{S::Processor, S::Memory, S::DrmCards, S::LibraryGpus, S::Network, S::Disks, S::OtherChips};
    // Conditions not on Identifier, or patterns that begin with a wildcard, name all sources; a
    // fixed prefix narrows them; an identifier no source starts with names none.
    const SourcesCase cases[] = {
        {"", all},
        {"WHERE Identifier = \"/cpu/0/load/0\"", {S::Processor}},
        {"WHERE identifier = \"/RAM/data/1\"", {S::Memory}},
        {"WHERE Identifier = \"/ram\"", {S::Memory}},
        {"WHERE Identifier = \"/gpu-amd/0000:03:00.0/load/0\"", {S::DrmCards}},
        {"WHERE Identifier = \"/gpu-nvidia/0/temperature/0\"", {S::LibraryGpus}},
        {"WHERE Identifier = \"/nic/eth0/throughput/7\"", {S::Network}},
        {"WHERE Identifier = \"/storage/sda/load/0\"", {S::Disks}},
        {"WHERE Identifier = \"/lpc/nct6779/fan/fan1\"", {S::OtherChips}},
        {"WHERE Identifier = \"/hwmon/acpitz/temperature/temp1\"", {S::OtherChips}},
        {"WHERE Identifier = \"/motherboard\"", {S::OtherChips}},
        {"WHERE Identifier = \"/cpu\"", {}},
        {"WHERE Identifier = \"\"", {}},
        {"WHERE Identifier = \"nic/eth0\"", {}},
        {"WHERE Identifier like \"/cpu/0/load/%\"", {S::Processor}},
        {"WHERE Identifier like \"/c%\"", {S::Processor}},
        {"WHERE Identifier like \"/_pu/0%\"", all},
        {"WHERE Identifier like \"%/load/0\"", all},
        {"WHERE Identifier like \"/%\"", all},
        {"WHERE Identifier like \"/gpu-%\"", {S::DrmCards, S::LibraryGpus}},
        {"WHERE Identifier like \"/xyz%\"", {}},
        {"WHERE Name = \"CPU Total\"", all},
        {"WHERE SensorType like \"/cpu/%\"", all},
    };
    for (const SourcesCase& c : cases) {
        // SourcesOfQuery returns a mask with bit i set for source i.
        THardwareSources bits = SourcesOfQuery(ParseWql(std::string("SELECT * FROM Sensor ") + c.condition));
        std::set<S> got;
        for (int i = 0; i < HardwareSourceCount; ++i)
            if (bits & (1u << i)) got.insert(static_cast<S>(i));
        EXPECT_EQ(got, c.sources) << c.condition;
    }
}

TEST_F(ProviderSampling, PublishesWholeDisksAndRealAdaptersOnly)
{
    auto ids = HardwareIds();
    // sda1, loop0 and lo are left out, and /motherboard appears as the parent of the Super I/O
    // chip.
    EXPECT_EQ(ids, (std::set<std::string>{"/cpu/0", "/ram", "/nic/eth0", "/storage/sda", "/motherboard", "/lpc/nct6779@nct6775.656"}));
    auto sensors = Sensors();
    EXPECT_DOUBLE_EQ(sensors.at("/lpc/nct6779@nct6775.656/temperature/temp1").Value, 45.5);
    EXPECT_EQ(sensors.at("/lpc/nct6779@nct6775.656/temperature/temp1").Name, "SYSTIN");
    // The -273150 reading gives no sensor at all, not one with a value.
    EXPECT_FALSE(sensors.count("/lpc/nct6779@nct6775.656/temperature/temp2")) << "-273150 means no value";
    EXPECT_DOUBLE_EQ(sensors.at("/lpc/nct6779@nct6775.656/voltage/in0").Value, 1.024);
    EXPECT_DOUBLE_EQ(sensors.at("/lpc/nct6779@nct6775.656/fan/fan1").Value, 1200);
}

TEST_F(ProviderSampling, IdentifiersSurviveRenumberedChipsAndNewInstances)
{
    std::set<std::string> before;
    for (const auto& [id, s] : Sensors()) before.insert(id);

    // After a reboot the same chip may be probed as hwmon7.
    tree.Remove("/sys/class/hwmon/hwmon2");
    // The chip's folder moves from hwmon2 to hwmon7 and its class link is renamed to match.
    tree.Rename("/sys/devices/platform/nct6775.656/hwmon/hwmon2", "/sys/devices/platform/nct6775.656/hwmon/hwmon7");
    tree.Link("/sys/class/hwmon/hwmon7", "../../devices/platform/nct6775.656/hwmon/hwmon7");
    // A new provider on the renamed tree takes the place of a restart.
    THardwareProvider restarted(dir.Path(), [this] { return now; });
    std::set<std::string> after;
    for (const TSensorItem& s : restarted.Sample()->Sensors) after.insert(s.Identifier);
    // Identifiers are built from the chip name and device folder, so renumbering leaves them
    // unchanged.
    EXPECT_EQ(after, before);
}

TEST_F(ProviderSampling, AChipWhoseClassLinkMovesIsReadAtItsNewFolderAfterTheNextRediscovery)
{
    EXPECT_DOUBLE_EQ(Sensors().at("/lpc/nct6779@nct6775.656/temperature/temp1").Value, 45.5);

    // The driver is bound again: the chip's folder gets another number and
    // the class link follows it, under the same class name.
    tree.Rename("/sys/devices/platform/nct6775.656/hwmon/hwmon2", "/sys/devices/platform/nct6775.656/hwmon/hwmon7");
    // Only the moved folder holds the new value, so reading 51.0 proves the new path is used.
    tree.File("/sys/devices/platform/nct6775.656/hwmon/hwmon7/temp1_input", "51000\n");
    // The class name stays hwmon2, but its link now points at hwmon7.
    tree.Link("/sys/class/hwmon/hwmon2", "../../devices/platform/nct6775.656/hwmon/hwmon7");
    // Advancing past RediscoveryInterval makes the next sample rediscover.
    now += THardwareProvider::RediscoveryInterval + 1s;
    auto after = Sensors();
    ASSERT_TRUE(after.count("/lpc/nct6779@nct6775.656/temperature/temp1")) << "the folders walked before are walked anew";
    EXPECT_DOUBLE_EQ(after.at("/lpc/nct6779@nct6775.656/temperature/temp1").Value, 51.0);
}

TEST_F(ProviderSampling, ChipsThatComeGoOrMoveAreFoundAtTheNextRediscoveryAndTheRestLookedThroughEveryMinute)
{
    const std::string chip = "/sys/devices/platform/nct6775.656/hwmon/hwmon2";
    // One change to the tree, with a sensor expected after the next rediscovery and one expected
    // gone; either may be null.
    struct Case {
        const char* change;
        std::function<void(const TreeBuilder&)> apply;
        const char* present; // a sensor the sample after the next rediscovery has
        const char* absent;  // one it no longer has
    };
    const Case cases[] = {
        {"a chip comes",
         [](const TreeBuilder& t) {
             const std::string other = "/sys/devices/virtual/thermal/thermal_zone0/hwmon3";
             t.File(other + "/name", "acpitz\n");
             t.File(other + "/temp1_input", "30000\n");
             t.Link("/sys/class/hwmon/hwmon3", "../../devices/virtual/thermal/thermal_zone0/hwmon3");
         },
         "/hwmon/acpitz/temperature/temp1", nullptr},
        {"a chip goes", [](const TreeBuilder& t) { t.Remove("/sys/class/hwmon/hwmon2"); }, nullptr,
         "/lpc/nct6779@nct6775.656/temperature/temp1"},
        {"a chip's link moves to another folder",
         [&](const TreeBuilder& t) {
             const std::string moved = "/sys/devices/platform/nct6775.656/hwmon/hwmon9";
             t.Remove("/sys/class/hwmon/hwmon2");
             t.Rename(chip, moved);
             // With temp1 removed from the moved folder, present in0 and absent temp1 show that
             // the new folder was read.
             t.Remove(moved + "/temp1_input");
             t.Link("/sys/class/hwmon/hwmon9", "../../devices/platform/nct6775.656/hwmon/hwmon9");
         },
         "/lpc/nct6779@nct6775.656/voltage/in0", "/lpc/nct6779@nct6775.656/temperature/temp1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case works on its own copy of the tree, so no change reaches the next case or the
        // fixture's tree.
        TempDir caseDir;
        std::filesystem::copy(dir.Path(), caseDir.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
        THardwareProvider p(caseDir.Path(), [this] { return now; });
        // The first sample discovers the tree as it was before the change.
        p.Sample();
        c.apply(TreeBuilder(caseDir.Path()));
        now += THardwareProvider::RediscoveryInterval + 1s;
        std::set<std::string> ids;
        for (const TSensorItem& s : p.Sample()->Sensors) ids.insert(s.Identifier);
        if (c.present) {
            EXPECT_TRUE(ids.count(c.present));
        }
        if (c.absent) {
            EXPECT_FALSE(ids.count(c.absent));
        }
    }

    // A chip whose link stays as it was is not looked through at every
    // rediscovery (its labels and limits do not change), but once a minute.
    auto label = [&] { return Sensors().at("/lpc/nct6779@nct6775.656/temperature/temp1").Name; };
    EXPECT_EQ(label(), "SYSTIN");
    // Changes the label in place; the class link and folder stay as they were.
    tree.File(chip + "/temp1_label", "CPUTIN\n");
    now += THardwareProvider::RediscoveryInterval + 1s;
    // At a rediscovery that finds the class folder unchanged, the chip is not looked through
    // again, so its old label stays.
    EXPECT_EQ(label(), "SYSTIN") << "kept at a rediscovery that finds the class folder as it was";
    // After ChipsKeptAtMost more, the chip is looked through in full and the new label appears.
    now += THardwareProvider::ChipsKeptAtMost;
    EXPECT_EQ(label(), "CPUTIN") << "looked through in full at the latest after a minute";
}

TEST_F(ProviderSampling, VanishedFilesRemoveTheirSensorsAndComeBackUnderTheSameIdentifier)
{
    auto before = Sensors();
    const std::string chip = "/sys/devices/platform/nct6775.656/hwmon/hwmon2";
    // An unreadable value removes just that one sensor.
    tree.File(chip + "/in0_input", "garbage\n");
    tree.Remove(chip + "/temp1_input");
    // The disk is unplugged: gone from the block folder and from the statistics.
    tree.Remove("/sys/block/sda");
    // The statistics now list only loop0.
    tree.File("/proc/diskstats", "   7       0 loop0 1 0 2 3 4 0 5 6 0 7 8 0 0 0 0\n");
    now += 1s;

    auto during = Sensors();
    EXPECT_FALSE(during.count("/lpc/nct6779@nct6775.656/voltage/in0"));
    EXPECT_FALSE(during.count("/lpc/nct6779@nct6775.656/temperature/temp1"));
    EXPECT_TRUE(during.count("/lpc/nct6779@nct6775.656/fan/fan1")) << "the chip's other sensors go on";
    EXPECT_TRUE(during.count("/cpu/0/load/0"));
    EXPECT_FALSE(HardwareIds().count("/storage/sda"));
    // No sensor of the removed disk may remain either.
    for (const auto& [id, s] : during) EXPECT_FALSE(id.starts_with("/storage/sda")) << id;

    tree.File(chip + "/in0_input", "1024\n");
    tree.File(chip + "/temp1_input", "45500\n");
    tree.Dir("/sys/block/sda");
    // Restores the original statistics, sda included.
    Write({});
    now += 1s;
    std::set<std::string> idsBefore, idsAfter;
    for (const auto& [id, s] : before) idsBefore.insert(id);
    for (const auto& [id, s] : Sensors()) idsAfter.insert(id);
    // Every sensor comes back under the same identifier it had before.
    EXPECT_EQ(idsAfter, idsBefore);
}

TEST_F(ProviderSampling, AdaptersWithADeviceFirstThenTunnelsAndLinksOfTheUsersOwnTraffic)
{
    // A two-line header precedes the interfaces, as in the kernel's table.
    std::string table = "Inter-|   Receive |  Transmit\n face |bytes packets|bytes packets\n";
    // The order in which the kernel lists the interfaces in /proc/net/dev.
    const std::vector<std::string> kernelOrder{"lo",   "ifb0", "br0",  "tun0",  "eth0", "veth1a",
                                               "wg0",  "eth1", "bond0", "dummy0", "ppp0", "wlan0"};
    for (const std::string& name : kernelOrder) {
        table += "  " + name + ": 100 1 0 0 0 0 0 0 200 1 0 0 0 0 0 0\n";
        // Type 772 is the loopback and 512 is PPP, as Linux numbers interface types; all others
        // are written as 1, Ethernet.
        tree.File("/sys/class/net/" + name + "/type", name == "lo" ? "772\n" : name == "ppp0" ? "512\n" : "1\n");
        tree.File("/sys/class/net/" + name + "/uevent", "INTERFACE=" + name + "\n");
    }
    tree.File("/proc/net/dev", table);
    // Only eth0, eth1 and wlan0 have a device link.
    for (const char* real : {"eth0", "eth1", "wlan0"})
        tree.Link(std::string("/sys/class/net/") + real + "/device", "../../../0000:00:1f.6");
    tree.Dir("/sys/class/net/br0/bridge");
    tree.File("/sys/class/net/tun0/tun_flags", "0x1001\n");
    tree.File("/sys/class/net/wg0/uevent", "DEVTYPE=wireguard\nINTERFACE=wg0\n");
    tree.Dir("/sys/class/net/bond0/bonding");
    tree.Dir("/sys/class/net/eth1/bonding_slave"); // its traffic is the bond's

    std::vector<std::string> listed;
    for (const THardwareItem& h : provider.Sample()->Hardware)
        if (h.HardwareType == "Network") listed.push_back(h.Identifier);
    // First come the adapters with a device (eth1 is excluded as a bond slave), then tun0, wg0,
    // bond0 and ppp0 in kernel order; lo, ifb0, br0, veth1a and dummy0 are left out.
    EXPECT_EQ(listed, (std::vector<std::string>{"/nic/eth0", "/nic/wlan0", "/nic/tun0", "/nic/wg0", "/nic/bond0",
                                                "/nic/ppp0"}));
}

class SleepingCard : public ProviderSampling {
protected:
    const std::string dev = "/sys/devices/pci0000:00/0000:03:00.0";
    const std::string gpu = "/gpu-amd/0000:03:00.0";

    void AddCard(const char* runtimeStatus)
    {
        // Names an amdgpu card at PCI slot 0000:03:00.0, which gives the identifier
        // /gpu-amd/0000:03:00.0.
        tree.File(dev + "/uevent", "DRIVER=amdgpu\nPCI_ID=1002:747E\nPCI_SLOT_NAME=0000:03:00.0\n");
        tree.File(dev + "/power/runtime_status", runtimeStatus);
        // 150 is above 100 and so an impossible load.
        tree.File(dev + "/gpu_busy_percent", "150\n");
        tree.File(dev + "/mem_info_vram_used", "1073741824\n");
        // 1 GiB used of 4 GiB gives load/1 = 25 % and data/0 = 1.0 GB.
        tree.File(dev + "/mem_info_vram_total", "4294967296\n");
        tree.File(dev + "/hwmon/hwmon5/name", "amdgpu\n");
        // 200000 is 200 °C, an impossible reading; temp2 at 61 °C is valid.
        tree.File(dev + "/hwmon/hwmon5/temp1_input", "200000\n");
        tree.File(dev + "/hwmon/hwmon5/temp2_input", "61000\n");
        tree.File(dev + "/hwmon/hwmon5/temp2_label", "junction\n");
        tree.Link(dev + "/hwmon/hwmon5/device", "../../../0000:03:00.0");
        // The card's hwmon chip is also reachable through the class folder, yet it must not become
        // a separate hardware item.
        tree.Link("/sys/class/hwmon/hwmon5", "../../devices/pci0000:00/0000:03:00.0/hwmon/hwmon5");
        tree.Link("/sys/class/drm/card0", "../../devices/pci0000:00/0000:03:00.0/drm/card0");
        tree.Link(dev + "/drm/card0/device", "../../../0000:03:00.0");
    }
    // The card's sensors, identifier -> value.
    std::map<std::string, double> CardSensors()
    {
        std::map<std::string, double> out;
        // Keeps only the sensors whose identifier starts with the card's.
        for (const auto& [id, sensor] : Sensors())
            if (id.starts_with(gpu)) out[id] = sensor.Value;
        return out;
    }
};

TEST_F(SleepingCard, ImpossibleReadingsAreLeftOutAndTheChipIsShownUnderTheCard)
{
    AddCard("active\n");
    auto awake = Sensors();
    EXPECT_FALSE(awake.count(gpu + "/load/0")) << "a load of 150 % is impossible";
    EXPECT_FALSE(awake.count(gpu + "/temperature/temp1")) << "200 C is impossible";
    EXPECT_DOUBLE_EQ(awake.at(gpu + "/temperature/temp2").Value, 61.0);
    EXPECT_EQ(awake.at(gpu + "/temperature/temp2").Name, "junction");
    EXPECT_DOUBLE_EQ(awake.at(gpu + "/load/1").Value, 25.0);
    // The chip is reached both through the card and through its class link, yet the listing shows
    // no separate hwmon item for it.
    EXPECT_FALSE(HardwareIds().count("/hwmon/amdgpu@0000:03:00.0")) << "the card's chip is shown once, under the card";
}

TEST_F(SleepingCard, KeepsItsSensorsWithoutBeingReadAsleepFromTheStartThenAwakeThenAsleep)
{
    // Asleep from the start: every sensor it offers, at 0, under the identifiers it has awake.
    AddCard("suspended\n");
    // The busy value changes while the card is suspended; the test expects it unread.
    tree.File(dev + "/gpu_busy_percent", "40\n");
    EXPECT_TRUE(HardwareIds().count(gpu));
    // Suspended from the start, the card lists even temp1 (whose reading, once awake, is 200 °C
    // and is dropped), with every value at 0.
    const std::map<std::string, double> neverRead{{gpu + "/load/0", 0.0},
                                                  {gpu + "/load/1", 0.0},
                                                  {gpu + "/data/0", 0.0},
                                                  {gpu + "/temperature/temp1", 0.0},
                                                  {gpu + "/temperature/temp2", 0.0}};
    EXPECT_EQ(CardSensors(), neverRead);
    EXPECT_EQ(Sensors().at(gpu + "/temperature/temp2").Name, "junction");

    tree.File(dev + "/power/runtime_status", "active\n");
    now += 1s;
    // Awake: the load is 40, and the impossible temp1 is dropped.
    const std::map<std::string, double> awake{
        {gpu + "/load/0", 40.0}, {gpu + "/load/1", 25.0}, {gpu + "/data/0", 1.0}, {gpu + "/temperature/temp2", 61.0}};
    EXPECT_EQ(CardSensors(), awake);

    // Asleep again: the files change, but nothing is read from the card.
    tree.File(dev + "/power/runtime_status", "suspended\n");
    // Every readable file now holds 7, which a read would show.
    for (const char* file : {"/gpu_busy_percent", "/mem_info_vram_used", "/hwmon/hwmon5/temp2_input"})
        tree.File(dev + file, "7\n");
    now += 1s;
    const std::map<std::string, double> asleep{
        {gpu + "/load/0", 0.0}, {gpu + "/load/1", 0.0}, {gpu + "/data/0", 1.0}, {gpu + "/temperature/temp2", 61.0}};
    EXPECT_EQ(CardSensors(), asleep) << "loads at 0, the rest as last read awake";
}

// Files of the live kernel stay open between reads; each read still gives the
// text of now, and a file whose process or device is gone gives nothing.
class KeptKernelFiles : public testing::Test {
protected:
    // Reads files of the real root filesystem.
    TRootFs live{"/"};

    // This process's descriptors open on `file`.
    static int OpenOn(const std::filesystem::path& file)
    {
        // Counts this process's descriptors whose link target equals file; entries that fail to
        // resolve compare unequal and are skipped.
        int count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec))
            if (std::filesystem::read_symlink(entry.path(), ec) == file) ++count;
        return count;
    }
    static long Field(const std::string& text, const std::string& name)
    {
        const auto at = text.find(name + ": ");
        // Skips the name and ": " and parses the number after them; returns -1 if the field is
        // missing.
        return at == std::string::npos ? -1 : std::stol(text.substr(at + name.size() + 2));
    }
};

TEST_F(KeptKernelFiles, AReadAgainGivesTheTextOfNow)
{
    // The bytes this process has read go up with every read, the last one included.
    const auto first = live.ReadAll("/proc/self/io");
    ASSERT_TRUE(first);
    const auto second = live.ReadAll("/proc/self/io");
    ASSERT_TRUE(second);
    // rchar counts bytes read, so the second text includes the first read's bytes and must be
    // larger.
    EXPECT_GT(Field(*second, "rchar"), Field(*first, "rchar"));
    // The descriptor's link shows /proc/<pid>, not /proc/self, so the check uses the pid.
    const std::filesystem::path io = "/proc/" + std::to_string(getpid()) + "/io";
    EXPECT_EQ(OpenOn(io), 1) << "kept open, once";
}

TEST_F(KeptKernelFiles, AFileNotReadBetweenTwoRediscoveriesIsClosed)
{
    const std::filesystem::path status = "/proc/" + std::to_string(getpid()) + "/status";
    ASSERT_TRUE(live.ReadText("/proc/self/status"));
    // ForgetResolvedFolders acts as a rediscovery for the kept files.
    live.ForgetResolvedFolders();
    // The file was read since the last rediscovery, so it stays open.
    EXPECT_EQ(OpenOn(status), 1) << "read since the last rediscovery";
    ASSERT_TRUE(live.ReadText("/proc/self/status"));
    live.ForgetResolvedFolders();
    // The file was read before the first of these two rediscoveries and not after it, so the
    // second one closes it.
    live.ForgetResolvedFolders();
    EXPECT_EQ(OpenOn(status), 0);
}

TEST_F(KeptKernelFiles, AFileOfAProcessThatEndedGivesNothing)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child waits until it is killed.
        pause();
        _exit(0);
    }
    const std::string stat = "/proc/" + std::to_string(child) + "/stat";
    const auto alive = live.ReadText(stat);
    kill(child, SIGKILL);
    // Reaping the child removes its /proc entry before the second read.
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(alive);
    // A process's stat begins with its pid followed by " (".
    EXPECT_TRUE(alive->starts_with(std::to_string(child) + " ("));
    EXPECT_FALSE(live.ReadText(stat));
    // The file kept open for the dead process must be closed too.
    EXPECT_EQ(OpenOn(stat), 0);
}

TEST_F(KeptKernelFiles, AnOrdinaryFileIsOpenedForEachRead)
{
    // A captured tree is ordinary files that tests and users may replace.
    TempDir dir;
    TreeBuilder tree{dir.Path()};
    tree.File("/sys/class/hwmon/hwmon0/temp1_input", "40000\n");
    TRootFs captured{dir.Path()};
    EXPECT_EQ(captured.ReadText("/sys/class/hwmon/hwmon0/temp1_input"), "40000");
    // An ordinary file is closed again right after it is read.
    EXPECT_EQ(OpenOn(dir.Path() / "sys/class/hwmon/hwmon0/temp1_input"), 0);
    const std::filesystem::path replaced = dir.Path() / "new";
    { std::ofstream(replaced) << "41000\n"; }
    // Renaming puts a new file at the path, which only a fresh open will see.
    std::filesystem::rename(replaced, dir.Path() / "sys/class/hwmon/hwmon0/temp1_input");
    // The new text proves that the path is opened anew for each read.
    EXPECT_EQ(captured.ReadText("/sys/class/hwmon/hwmon0/temp1_input"), "41000");
}

} // namespace
