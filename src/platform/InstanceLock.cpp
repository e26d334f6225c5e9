#include "InstanceLock.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path CanonicalSettingsPath(const fs::path& file)
{
    std::error_code error;
    fs::path whole = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error) whole = fs::absolute(file, error).lexically_normal();
    return whole;
}

namespace {

// The folders a lock may be kept in, the first first: the session's runtime
// folder (the user's own by its definition) where it is set, else, or where
// it is missing or cannot be written, one of the user's own below the
// temporary folder (made private, and refused when it is not the user's).
std::vector<fs::path> LockFolders(std::string& problem)
{
    std::vector<fs::path> folders;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') folders.emplace_back(runtime);
    const char* temporary = std::getenv("TMPDIR");
    const fs::path base = fs::path(temporary && *temporary == '/' ? temporary : "/tmp") / ("tellvane-" + std::to_string(::getuid()));
    struct stat info {};
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        problem = base.string() + ": " + std::strerror(errno);
    else if (::lstat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        problem = base.string() + " is not a folder of this user's own";
    else
        folders.push_back(base);
    return folders;
}

std::string HashName(const std::string& text)
{
    // FNV-1a, 64 bits: a name, not a secret.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    const auto end = std::to_chars(digits, digits + 16, hash, 16).ptr;
    return "tellvane-" + std::string(digits, end) + ".lock";
}

} // namespace

TInstanceLock::TInstanceLock(const fs::path& settingsFile, fs::path runtimeFolder)
{
    std::string problem;
    const std::vector<fs::path> folders = runtimeFolder.empty() ? LockFolders(problem) : std::vector<fs::path>{runtimeFolder};
    std::vector<std::string> problems;
    if (!problem.empty()) problems.push_back(problem);
    // The first folder where the lock file can be made: a runtime folder
    // that is missing or read-only must not leave the file unguarded.
    for (const fs::path& folder : folders) {
        const fs::path file = folder / HashName(settingsFile.string());
        FFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (FFd >= 0) break;
        problems.push_back(file.string() + ": " + std::strerror(errno));
    }
    if (FFd < 0) {
        for (const std::string& why : problems) FProblem += (FProblem.empty() ? "" : "; ") + why;
        return;
    }
    TryAgain();
}

TInstanceLock::~TInstanceLock()
{
    if (FFd >= 0) ::close(FFd); // lets the lock go
}

bool TInstanceLock::TryAgain()
{
    if (FFd < 0) return false;
    if (FState == TState::Held) return true;
    if (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
        FState = TState::HeldByAnother;
        // Its holder wrote its process number into it.
        char text[32] = {};
        const ssize_t length = ::pread(FFd, text, sizeof text - 1, 0);
        long pid = 0;
        const auto [end, ec] = std::from_chars(text, text + std::max<ssize_t>(length, 0), pid);
        FHolder = ec == std::errc{} && pid > 0 ? std::optional<long>(pid) : std::nullopt;
        return false;
    }
    FState = TState::Held;
    FHolder.reset();
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(FFd, 0) == 0) [[maybe_unused]] const ssize_t written = ::pwrite(FFd, pid.data(), pid.size(), 0);
    return true;
}
