// The audio library (libbass.so) through its binding, against a private
// sound server with a 1000 Hz sine source and a null sink's monitor.

#include "AudioLibrary.h"
#include "LevelMeter.h"
#include "SoundServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <map>
#include <numeric>
#include <mutex>
#include <vector>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::map<std::string, BASS_DEVICEINFO> Devices()
{
    std::map<std::string, BASS_DEVICEINFO> devices;
    BASS_DEVICEINFO info{};
    for (DWORD i = 0; Bass().RecordGetDeviceInfo(i, &info); ++i) devices[info.driver] = info;
    return devices;
}

int IndexOf(const std::string& driver)
{
    BASS_DEVICEINFO info{};
    for (DWORD i = 0; Bass().RecordGetDeviceInfo(i, &info); ++i)
        if (driver == info.driver) return int(i);
    return -1;
}

template <class F> bool Within(std::chrono::milliseconds limit, F done)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class AudioLibraryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadAudioLibrary(TELLVANE_AUDIO_LIBRARY)); }
    void TearDown() override { UnloadAudioLibrary(); }
};

TEST_F(AudioLibraryTest, ListsTheServersInputsWithTheirFlags)
{
    TestSoundServer server;
    EXPECT_EQ(Bass().GetVersion() >> 16, 0x0204u);
    auto devices = Devices();
    ASSERT_EQ(devices.count("tellvane_sine"), 1u);
    ASSERT_EQ(devices.count("tellvane_null.monitor"), 1u);
    const DWORD sine = devices["tellvane_sine"].flags;
    const DWORD monitor = devices["tellvane_null.monitor"].flags;
    EXPECT_EQ(sine & 0xFF, AudioDeviceEnabled | AudioDeviceDefault) << "the default input, not opened";
    EXPECT_EQ(monitor & 0xFF, AudioDeviceEnabled | AudioDeviceLoopback);
    EXPECT_STREQ(devices["tellvane_sine"].name, "Sine source at 1000 Hz");
    BASS_DEVICEINFO past{};
    EXPECT_FALSE(Bass().RecordGetDeviceInfo(DWORD(devices.size()), &past));

    ASSERT_TRUE(Bass().RecordInit(IndexOf("tellvane_null.monitor")));
    devices = Devices();
    EXPECT_NE(devices["tellvane_null.monitor"].flags & AudioDeviceInitialised, 0u);
    EXPECT_EQ(devices["tellvane_sine"].flags & AudioDeviceInitialised, 0u);
    EXPECT_FALSE(Bass().RecordInit(99)) << "no such device";
    Bass().RecordFree();
    Bass().RecordFree(); // twice is safe
}

TEST_F(AudioLibraryTest, TheSinesEnergyIsInItsBinAndItsBand)
{
    TestSoundServer server;
    ASSERT_TRUE(Bass().RecordInit(-1));
    const HRECORD channel = Bass().RecordStart(44100, 1, 0, RecordCallback, nullptr);
    ASSERT_NE(channel, 0u);
    EXPECT_EQ(Bass().ChannelIsActive(channel), 1u);
    // The transform library is loaded with the first spectrum, not before.
    const auto transformLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find("libfftw3f") != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(transformLoaded());
    std::array<float, SpectrumBins> bins{};
    // A full window of input: 2048 samples take 46 ms.
    ASSERT_TRUE(Within(3000ms, [&] {
        return Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048) == 4096 &&
               *std::max_element(bins.begin() + 40, bins.begin() + 52) > 0.1f;
    }));
    EXPECT_TRUE(transformLoaded());
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048), 4096u);
    const auto loudest = std::max_element(bins.begin(), bins.end()) - bins.begin();
    EXPECT_NEAR(double(loudest), 1000.0 * 2048 / 44100, 1.0) << "bin 46";

    // Band 9 (bins 41 to 64) far above every other band.
    TDataArray bars{}, peaks{};
    StepLevelBands(bins.data(), 71, 9, bars, peaks);
    std::array<double, LevelBands> sums{};
    int previous = 0;
    for (int x = 0; x < LevelBands; ++x) {
        for (int b = previous + 1; b <= BandUpperBins()[std::size_t(x)]; ++b) sums[std::size_t(x)] += bins[std::size_t(b)];
        previous = BandUpperBins()[std::size_t(x)];
    }
    for (int x = 0; x < LevelBands; ++x) {
        if (x == 9) continue;
        EXPECT_GT(sums[9], 100 * sums[std::size_t(x)]) << "band " << x;
    }
    EXPECT_EQ(bars[6 * 9 + 2], 71.0) << "a full bar";
    EXPECT_LT(bars[6 * 3 + 2], 1.0);
    Bass().RecordFree();
    EXPECT_EQ(Bass().ChannelIsActive(channel), 0u);
    EXPECT_EQ(Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048), DWORD(-1));
}

// The sizes of the blocks a recording hands to its procedure, in frames.
struct TBlocks {
    std::mutex Mutex;
    std::vector<DWORD> Frames;

    static BOOL Take(HRECORD, const void*, DWORD length, void* user)
    {
        auto* blocks = static_cast<TBlocks*>(user);
        std::lock_guard lock(blocks->Mutex);
        blocks->Frames.push_back(length / sizeof(float));
        return 1;
    }
    // The blocks of the next `span`.
    std::vector<DWORD> During(std::chrono::milliseconds span)
    {
        std::size_t from = 0;
        {
            std::lock_guard lock(Mutex);
            from = Frames.size();
        }
        std::this_thread::sleep_for(span);
        std::lock_guard lock(Mutex);
        return {Frames.begin() + std::ptrdiff_t(from), Frames.end()};
    }
};

// A command (its environment's assignments first) of the server's own
// tools, run in the background until Stop.
class TBackground {
public:
    explicit TBackground(const std::string& command)
    {
        const std::string line = "exec env " + command;
        FPid = fork();
        if (FPid == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TBackground() { Stop(); }
    TBackground(const TBackground&) = delete;
    TBackground& operator=(const TBackground&) = delete;
    void Stop()
    {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
        FPid = 0;
    }

private:
    pid_t FPid = 0;
};

// The pace the server renders the null sink at: the latency its recordings
// and players ask for, in microseconds (pactl's "configured"); -1 unknown.
long NullSinkPace(const std::string& tools)
{
    long pace = -1;
    bool inNullSink = false;
    if (FILE* out = popen((tools + "pactl list sinks").c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) {
            const std::string text = line;
            if (text.find("Name: ") != std::string::npos) inNullSink = text.find("Name: tellvane_null") != std::string::npos;
            const auto at = text.find("configured ");
            if (inNullSink && at != std::string::npos) pace = std::atol(text.c_str() + at + 11);
        }
        pclose(out);
    }
    return pace;
}

// Records the null sink's monitor, into which nothing plays: after the first
// 2048 silent frames the recording pauses, and no block comes. (A null sink
// that has just started sends its first block late.)
void RecordTheSilentMonitor(TBlocks& blocks, HRECORD& channel)
{
    ASSERT_TRUE(Bass().RecordInit(IndexOf("tellvane_null.monitor")));
    channel = Bass().RecordStart(44100, 1, AudioSampleFloat, TBlocks::Take, &blocks);
    ASSERT_NE(channel, 0u);
    ASSERT_TRUE(Within(3000ms, [&] {
        std::lock_guard lock(blocks.Mutex);
        return !blocks.Frames.empty();
    }));
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(blocks.During(1000ms).size(), 0u) << "no block while nothing plays";
}

TEST_F(AudioLibraryTest, AMonitorPausesWhileNothingPlaysAndSilenceComesInFewerBlocksThanSound)
{
    TestSoundServer server;
    TBlocks blocks;
    HRECORD channel = 0;
    ASSERT_NO_FATAL_FAILURE(RecordTheSilentMonitor(blocks, channel));
    EXPECT_EQ(Bass().ChannelIsActive(channel), 1u) << "still recording";
    // Paused, the recording does not keep the server rendering the sink in
    // 20 ms steps, but in the steps of silence.
    const std::string tools = "PULSE_SERVER=" + server.Address() + " ";
    EXPECT_GE(NullSinkPace(tools), 100000L) << "microseconds";

    // A stream that plays silence: the recording goes on, all of it, in
    // larger blocks, none longer than the spectrum's window (a sound that
    // begins anywhere in a block is then analysed whole).
    TBackground silence(tools + "pacat --raw --format=float32le --channels=1 --rate=44100 -d tellvane_null /dev/zero");
    std::this_thread::sleep_for(800ms);
    const std::vector<DWORD> silent = blocks.During(1000ms);
    EXPECT_LE(silent.size(), 30u) << "fewer blocks than sound's fifty a second";
    EXPECT_GE(std::accumulate(silent.begin(), silent.end(), DWORD(0)), 40000u) << "a second of input";
    for (const DWORD frames : silent) EXPECT_LE(frames, 2048u);

    // Sound: 20 ms blocks again, and the spectrum shows it.
    std::string module;
    if (FILE* out = popen((tools + "pactl load-module module-sine sink=tellvane_null frequency=1000").c_str(), "r")) {
        char line[64] = {};
        if (std::fgets(line, sizeof line, out)) module = line;
        pclose(out);
    }
    ASSERT_FALSE(module.empty()) << "the sine plays";
    std::this_thread::sleep_for(800ms);
    const std::vector<DWORD> sounding = blocks.During(1000ms);
    EXPECT_GE(sounding.size(), 40u) << "about fifty blocks a second";
    for (const DWORD frames : sounding) EXPECT_LE(frames, 1000u);
    EXPECT_LE(NullSinkPace(tools), 20000L) << "microseconds";
    std::array<float, SpectrumBins> bins{};
    ASSERT_NE(Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048), DWORD(-1));
    EXPECT_GT(*std::max_element(bins.begin(), bins.end()), 0.1f);

    // Both streams end: paused again once the ring holds silence only.
    silence.Stop();
    ASSERT_EQ(std::system((tools + "pactl unload-module " + module).c_str()), 0);
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(blocks.During(1000ms).size(), 0u) << "no block once nothing plays";
    EXPECT_GE(NullSinkPace(tools), 100000L) << "microseconds";
    ASSERT_NE(Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048), DWORD(-1));
    EXPECT_LT(*std::max_element(bins.begin(), bins.end()), 1e-6f) << "the spectrum of silence";
    Bass().RecordFree();
}

TEST_F(AudioLibraryTest, APausedRecordingMovedToAnotherInputRecordsIt)
{
    TestSoundServer server;
    TBlocks blocks;
    HRECORD channel = 0;
    ASSERT_NO_FATAL_FAILURE(RecordTheSilentMonitor(blocks, channel));

    // The user moves the recording to the sine source, which is no monitor.
    const std::string tools = "PULSE_SERVER=" + server.Address() + " ";
    ASSERT_EQ(std::system((tools + "pactl move-source-output \"$(" + tools +
                           "pactl list short source-outputs | cut -f1 | head -n1)\" tellvane_sine").c_str()),
              0);
    std::array<float, SpectrumBins> bins{};
    EXPECT_TRUE(Within(2000ms, [&] {
        return Bass().ChannelGetData(channel, bins.data(), AudioDataFft2048) != DWORD(-1) &&
               *std::max_element(bins.begin(), bins.end()) > 0.1f;
    })) << "the sine's spectrum";
    // (The sine source sends blocks as large as a moved recording lets it.)
    const std::vector<DWORD> after = blocks.During(2000ms);
    EXPECT_GE(std::accumulate(after.begin(), after.end(), DWORD(0)), 44100u) << "recording";
    Bass().RecordFree();
}

TEST_F(AudioLibraryTest, ServerGoneWhileRecordingEndsTheChannel)
{
    TestSoundServer server;
    ASSERT_TRUE(Bass().RecordInit(-1));
    const HRECORD channel = Bass().RecordStart(44100, 1, 0, RecordCallback, nullptr);
    ASSERT_NE(channel, 0u);
    server.Kill();
    EXPECT_TRUE(Within(2000ms, [&] { return Bass().ChannelIsActive(channel) == 0; }));
    Bass().RecordFree();
    EXPECT_FALSE(Bass().RecordInit(-1)) << "no server to record from";
}

TEST_F(AudioLibraryTest, WithoutAServersSocketItOnlyLooksAndConnectsAsSoonAsOneListens)
{
    TestSoundServer server;
    const std::string address = server.Address();
    // Nothing where the server should be: each attempt looks for the socket
    // and fails.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(Bass().RecordInit(-1)) << "attempt " << attempt;
    }
    // A server listens: the very next attempt connects, not only after a while.
    ::setenv("PULSE_SERVER", address.c_str(), 1);
    EXPECT_TRUE(Bass().RecordInit(-1));
    const HRECORD channel = Bass().RecordStart(44100, 1, AudioSampleFloat, RecordCallback, nullptr);
    EXPECT_NE(channel, 0u);
    Bass().RecordFree();
}

// $PULSE_SERVER is the only list the client library tries: while none of
// its sockets exists, no attempt goes further than looking for them (a full
// attempt would read the client configuration).
TEST_F(AudioLibraryTest, WhileTheSocketsOfTheServersVariableAreMissingNoFullAttemptIsMade)
{
    TempDir dir;
    const std::string config = (dir.Path() / "client.conf").string();
    std::ofstream(config) << "; nothing set\n";
    ::setenv("PULSE_CLIENTCONFIG", config.c_str(), 1);
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(inotify_add_watch(watcher, config.c_str(), IN_OPEN), 0);
    const auto opens = [watcher] {
        alignas(inotify_event) char events[4096];
        int count = 0;
        for (ssize_t n; (n = read(watcher, events, sizeof events)) > 0;) count += int(n / sizeof(inotify_event));
        return count;
    };

    ::setenv("PULSE_SERVER", "unix:/nonexistent/native unix:/nonexistent/other", 1);
    BASS_DEVICEINFO info{};
    EXPECT_FALSE(Bass().RecordGetDeviceInfo(0, &info));
    EXPECT_FALSE(Bass().RecordInit(-1));
    EXPECT_EQ(opens(), 0);

    // The watch sees a full attempt: one to a server that listens.
    TestSoundServer server;
    ::setenv("PULSE_SERVER", server.Address().c_str(), 1);
    EXPECT_TRUE(Bass().RecordInit(-1));
    EXPECT_GE(opens(), 1);
    Bass().RecordFree();
    close(watcher);
    ::unsetenv("PULSE_CLIENTCONFIG");
}

TEST_F(AudioLibraryTest, NoServerMeansNoDevicesAndNoRecording)
{
    ::setenv("PULSE_SERVER", "unix:/nonexistent/native", 1);
    BASS_DEVICEINFO info{};
    EXPECT_FALSE(Bass().RecordGetDeviceInfo(0, &info));
    EXPECT_FALSE(Bass().RecordInit(-1));
    EXPECT_EQ(Bass().RecordStart(44100, 1, 0, RecordCallback, nullptr), 0u);
    EXPECT_TRUE(Bass().Free());
}

} // namespace
