#pragma once
// One gadget per settings file on this machine: an exclusive lock that the
// kernel holds for the process while it runs and lets go when it ends, however
// it ends. The lock is a small file in the user's runtime folder
// ($XDG_RUNTIME_DIR, or a folder of the user's own below the temporary
// folder where that is unset, missing or cannot be written), named after the
// settings file's canonical path: the settings file
// itself is replaced by every save, which would take a lock on it along.
// Gadgets on other machines that share a home folder (each writing its own
// section) are not held back.

#include <filesystem>
#include <optional>
#include <string>

// The one path of a settings file however it was written: absolute, with
// "." and ".." gone and symbolic links followed (the file's own too, so that
// saving through a link writes the file it points to).
std::filesystem::path CanonicalSettingsPath(const std::filesystem::path& file);

class TInstanceLock {
public:
    enum class TState {
        Held,          // this process runs the gadget of that settings file
        HeldByAnother, // another process does; Holder() says which
        Unavailable,   // no lock could be made in any folder: nothing guards; Problem() says why
    };

    // Tries to take the lock of `settingsFile` (a canonical path); does not wait.
    // `runtimeFolder`: where the locks are kept; empty for the user's own.
    explicit TInstanceLock(const std::filesystem::path& settingsFile, std::filesystem::path runtimeFolder = {});
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    TState State() const { return FState; }
    // The process that holds it, when State() is HeldByAnother and it said.
    std::optional<long> Holder() const { return FHolder; }
    // Why it is Unavailable.
    const std::string& Problem() const { return FProblem; }
    // Takes the lock again if it is free now (the other gadget ended).
    bool TryAgain();

private:
    int FFd = -1;
    TState FState = TState::Unavailable;
    std::optional<long> FHolder;
    std::string FProblem;
};
