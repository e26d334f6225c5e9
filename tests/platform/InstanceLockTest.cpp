// One gadget per settings file: the one path of a file however it is written,
// and the lock the kernel holds for the gadget that runs on it.

#include "InstanceLock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

TEST(InstanceLock, EveryWayOfWritingASettingsFileIsOnePath)
{
    TempDir dir;
    fs::create_directories(dir / "d");
    fs::create_directories(dir / "e");
    WriteFileText(dir / "d/x.ini", "");
    fs::create_symlink(dir / "d/x.ini", dir / "link.ini");
    const fs::path one = CanonicalSettingsPath(dir / "d/x.ini");
    EXPECT_TRUE(one.is_absolute());
    for (const fs::path& written : {dir / "d/./x.ini", dir / "e/../d/x.ini", dir / "link.ini",
                                    fs::relative(dir / "d/x.ini", fs::current_path())})
        EXPECT_EQ(CanonicalSettingsPath(written), one) << written;
    // A file not written yet (a first start) has its path too.
    EXPECT_EQ(CanonicalSettingsPath(dir / "e/../d/new.ini"), CanonicalSettingsPath(dir / "d/new.ini"));
    EXPECT_EQ(CanonicalSettingsPath(dir / "e/../d/new.ini").filename(), "new.ini");
}

TEST(InstanceLock, OneGadgetHoldsAFileUntilItEnds)
{
    TempDir runtime;
    const fs::path file = "/home/ann/.config/tellvane/nas.ini";
    auto first = std::make_unique<TInstanceLock>(file, runtime.Path());
    ASSERT_EQ(first->State(), TInstanceLock::TState::Held) << first->Problem();
    TInstanceLock second(file, runtime.Path());
    EXPECT_EQ(second.State(), TInstanceLock::TState::HeldByAnother);
    EXPECT_EQ(second.Holder(), std::optional<long>(::getpid())) << "the holder says who it is";
    EXPECT_FALSE(second.TryAgain());
    TInstanceLock other("/home/ann/.config/tellvane/render-box.ini", runtime.Path());
    EXPECT_EQ(other.State(), TInstanceLock::TState::Held) << "another file, another gadget";
    first.reset(); // the gadget ends, however it ends: the kernel lets go
    EXPECT_TRUE(second.TryAgain());
    EXPECT_EQ(second.State(), TInstanceLock::TState::Held);
}

// A runtime folder that is named but missing, or that the user may not
// write, leaves the lock to the folder of the user's own below the temporary
// folder, as an unset one does: two gadgets are never left unguarded.
TEST(InstanceLock, ARuntimeFolderThatIsMissingOrReadOnlyFallsBackToTheTemporaryFolder)
{
    TempDir temporary, runtime;
    fs::create_directories(runtime / "read-only");
    fs::permissions(runtime / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* savedTemporary = std::getenv("TMPDIR");
    const std::string keptRuntime = savedRuntime ? savedRuntime : "", keptTemporary = savedTemporary ? savedTemporary : "";
    ::setenv("TMPDIR", temporary.Path().c_str(), 1);
    for (const fs::path& folder : {runtime / "missing", runtime / "read-only"}) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const fs::path file = "/home/ann/.config/tellvane/" + folder.filename().string() + ".ini";
        TInstanceLock first(file);
        EXPECT_EQ(first.State(), TInstanceLock::TState::Held) << folder << ": " << first.Problem();
        TInstanceLock second(file);
        EXPECT_EQ(second.State(), TInstanceLock::TState::HeldByAnother) << folder;
    }
    // Root may write a read-only folder; the lock is then there, guarded as well.
    EXPECT_FALSE(fs::is_empty(temporary / ("tellvane-" + std::to_string(::getuid())))) << "no lock in the temporary folder";
    savedRuntime ? ::setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    savedTemporary ? ::setenv("TMPDIR", keptTemporary.c_str(), 1) : ::unsetenv("TMPDIR");
    fs::permissions(runtime / "read-only", fs::perms::owner_all);
}

TEST(InstanceLock, WithoutAFolderForLocksNothingGuardsAndItSaysWhy)
{
    TempDir dir;
    WriteFileText(dir / "not-a-folder", "");
    TInstanceLock lock("/home/ann/x.ini", dir / "not-a-folder");
    EXPECT_EQ(lock.State(), TInstanceLock::TState::Unavailable);
    EXPECT_NE(lock.Problem().find("not-a-folder"), std::string::npos) << lock.Problem();
}

} // namespace
