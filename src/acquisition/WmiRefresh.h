#pragma once
// The refresh thread: about once a second it reads every configured sensor
// into its working copy of the slots, reads the system lines every tenth
// cycle, and hands everything to the window on the main thread. No cycle runs
// on the main thread: a sensor whose driver answers slowly (or another
// machine's server) never stalls the window, its clock, meter or keys.
//
// The two threads meet only inside calls that the worker asks the main thread
// to run: one at the start of a cycle (the animated slots and a copy of the
// settings and tags for the cycle), which the worker waits for, and one at its
// end (the hand-over). The worker does not wait for the hand-over to end but
// goes to sleep; it makes sure the hand-over has ended before it next touches
// its data, at the start of the next cycle or at its own end. So the window's
// data is only ever touched on the main thread, the worker's only while the
// worker does not touch it, and a cycle wakes the worker once, not twice.

#include "DataModel.h"
#include "NumberStyle.h"
#include "SlotCollectors.h"
#include "TickCounter.h"
#include "Wbem.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The window's side of the meeting point. WakeMainThread is called on the
// worker; every other operation runs on the main thread, inside
// TWmiRefresh::ServeMainThreadCall.
class IRefreshHost {
public:
    virtual ~IRefreshHost() = default;
    // Have ServeMainThreadCall run on the main thread soon (a queued call).
    virtual void WakeMainThread() = 0;
    virtual TRefreshInputs RefreshInputs() const = 0;
    virtual TRefreshTags RefreshTags() const = 0;
    virtual TWmiDataArray& WindowData() = 0;
    virtual void SetWindowDiagIndex(std::int32_t index) = 0;
    virtual void UpdateOsGUI(const std::string& s1, const std::string& s2, const std::string& s3) = 0;
    virtual void UpdateWmiGUI() = 0;
};

// 1000 − ((now − start) mod 1000) in unsigned 32-bit arithmetic: the wait that
// puts the next cycle on the whole-second grid of the last one's start (1..1000).
std::int32_t NextWaitMs(std::uint32_t start, std::uint32_t now);

// The wait after a cycle. A completed cycle sets WaitMs by the grid rule; a
// failed one keeps it. Before any cycle has completed WaitMs is 0, and a failed
// cycle then waits by the grid rule all the same (without setting WaitMs), so
// that a provider that keeps failing is not polled in a busy loop.
struct TCycleWait {
    std::int32_t WaitMs;  // the new value of WaitMs
    std::int32_t SleepMs; // how long to wait now
};
TCycleWait WaitAfterCycle(std::int32_t waitMs, bool completed, std::uint32_t start, std::uint32_t now);

class TWmiRefresh {
public:
    // Starts the thread at once.
    // `server`, `caFile` and `machine`: the machine shown at first
    // (TWmiSettings::Server, ServerCA, Instance and Job); a cycle that finds other
    // ones in the window's settings connects to those.
    TWmiRefresh(IRefreshHost& host, std::shared_ptr<const TWbemNamespaces> namespaces, TNumberStyle style,
                TTickSource tick = TickCount32, std::string server = {}, std::string caFile = {},
                TWatchedMachine machine = {});
    // Finishes the thread and waits for its end.
    ~TWmiRefresh();
    TWmiRefresh(const TWmiRefresh&) = delete;
    TWmiRefresh& operator=(const TWmiRefresh&) = delete;

    // Sets the stop request and wakes the thread wherever it waits (also a
    // hand-over waiting for the main thread, which then does not run). Returns
    // at once; valid also after the thread has ended.
    void FinishThreadExecution();
    // Waits until the thread body has returned.
    void WaitForEnd();
    bool Ended() const { return FEnded.load(); }

    // Milliseconds the thread waits before its next cycle; 0 until a cycle has completed.
    std::int32_t WaitMs() const { return FWaitMs.load(); }

    // Main thread: runs the call the worker waits for, if there is one.
    void ServeMainThreadCall();

    // Main thread: the window's settings or layout changed; the next cycle
    // takes them at its start. (Otherwise each hand-over takes the inputs of
    // the next cycle, so that a cycle meets the main thread only once.)
    void InputsChanged() { FInputsStale = true; }

    // Main thread: the next cycle starts `ms` later (earlier when negative)
    // than the grid of whole seconds says, and the grid moves with it: the
    // window puts its hand-overs where they meet its clock's tick.
    void ShiftNextCycle(std::int32_t ms);

    // Main thread: the memory total was cleared in the window; the worker's
    // copy is cleared at the next meeting, so the next cycle works it out again.
    void ClearMemoryTotal();

private:
    void Execute();
    void Cycle();
    bool TakeAnimatedSlots();
    // The glide of the bars ran on in the window during the cycle: the
    // hand-over keeps the positions the window shows.
    void KeepWindowAnimation(const TWmiDataArray& window, const TRefreshTags& tags);
    void ReadOsInfo();
    void CopyDataToMainForm();
    // Asks the main thread to run `call`; false when the stop request came
    // first (the call then never runs).
    bool PostToMainThread(std::function<void()> call);
    // Waits until the posted call has run; false when the stop request came
    // before it began (it then never runs), true at once when none is posted.
    // An exception of the call is raised here, on the worker.
    bool AwaitMainThreadCall();
    // Both: runs `call` on the main thread and waits for it.
    bool RunOnMainThread(std::function<void()> call);
    // The last hand-over has ended (or never will): the worker's data is its
    // own again. A hand-over that failed leaves the next cycle to take its
    // inputs at its start.
    void SettleHandOver();
    void ApplyMemoryTotalClear(const TRefreshTags& tags);
    bool Terminated() const { return FTerminated.load(); }

    IRefreshHost& FHost;
    std::shared_ptr<const TWbemNamespaces> FNamespaces;
    const TNumberStyle FStyle;
    const TTickSource FTick;

    std::mutex FMutex;
    std::condition_variable FWake;      // the tick event and the stop request
    std::condition_variable FCallEnded; // the main-thread call's completion (and the stop request)
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FEnded{false};
    std::function<void()> FPendingCall;
    bool FCallRunning = false;
    bool FCallDone = false;
    bool FCallAwaited = true; // no call posted that the worker has not waited for
    std::exception_ptr FCallError;
    bool FClearMemoryTotal = false;
    std::int32_t FShiftMs = 0; // ShiftNextCycle's, until the worker's sleep takes it
    std::atomic<bool> FInputsStale{true};

    // Connects both services to the machine `server` (empty: this one).
    void Connect(const std::string& server, const std::string& caFile, const TWatchedMachine& machine);
    // Writes the past seconds the machine's server gives (once a connection)
    // into the history, before this cycle's column.
    void CollectPast();

    // Worker's own state.
    std::string FServer, FCaFile; // the machine the services are connected to
    TWatchedMachine FMachine;
    // The sensors of the last cycle's settings (SensorChoices), once there was one.
    std::optional<std::array<std::string, SensorChoices.size()>> FChosenSensors;
    std::shared_ptr<TWbemService> FWmiServiceOS;
    std::shared_ptr<TWbemService> FWmiService;
    std::atomic<std::int32_t> FWaitMs{0};
    std::int32_t DiagIndex = 0;
    TWmiDataArray FDiagData;
    TRefreshInputs FInputs;
    std::string OSinfo1, OSinfo2, OSinfo3;

    std::thread FThread; // last: starts when everything above exists
};
