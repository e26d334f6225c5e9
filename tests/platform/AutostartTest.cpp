// Starting with the desktop session: the autostart entry's Exec line, which
// entry counts as this copy's, and writing and deleting it in a temporary
// configuration folder.

#include "Autostart.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the bytes, CR LF included, come back exactly as they are on disk.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parent folders are made first, so a test can place an entry in a folder that does not exist yet;
// binary mode keeps "\r\n" as given.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Each pair is a path and the Exec value expected for it. A plain path stays bare, a space brings
// quotes, and '%' is doubled even without quotes, so "/opt/100%/tellvane" gives
// "/opt/100%%/tellvane". One backslash in the path becomes four in the output: it is escaped once
// inside the quotes, and then that escape's backslash is doubled.
TEST(Autostart, ExecIsThePathQuotedWhereTheEntryFormatAsksForIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tellvane/tellvane", "/opt/tellvane/tellvane"},
        {"/home/a b/tellvane", "\"/home/a b/tellvane\""},
        // Inside the quotes '"' and '$' are escaped, and the escape's backslash is doubled as the format's strings ask.
        {"/home/a b/say \"hi\"/tellvane", "\"/home/a b/say \\\\\"hi\\\\\"/tellvane\""},
        {"/srv/$HOME/tellvane", "\"/srv/\\\\$HOME/tellvane\""},
        {"/srv/back\\slash/tellvane", "\"/srv/back\\\\\\\\slash/tellvane\""},
        {"/opt/100%/tellvane", "/opt/100%%/tellvane"},
    };
    // The path is streamed into each failure so a broken case names its input.
    for (const auto& [path, exec] : cases) EXPECT_EQ(AutostartExec(path), exec) << path;
}

TEST(Autostart, FolderComesFromTheConfigurationHome)
{
    // An absolute configuration home wins. A null, empty or relative one falls back to ".config"
    // below the home folder.
    EXPECT_EQ(AutostartFolder("/cfg", "/home/u"), fs::path("/cfg/autostart"));
    EXPECT_EQ(AutostartFolder(nullptr, "/home/u"), fs::path("/home/u/.config/autostart"));
    EXPECT_EQ(AutostartFolder("", "/home/u"), fs::path("/home/u/.config/autostart"));
    EXPECT_EQ(AutostartFolder("relative/cfg", "/home/u"), fs::path("/home/u/.config/autostart")) << "not absolute: ignored";
    // With neither folder known the result is an empty path, the value later tests pass as "no
    // folder known".
    EXPECT_EQ(AutostartFolder(nullptr, nullptr), fs::path());
}

// One row of the entry table; the folder for the case is named after what.
struct EntryCase {
    const char* what;
    std::optional<std::string> entry; // nothing: no entry file
    std::optional<bool> enabled;
};

TEST(Autostart, OnlyThisCopysVisibleEntryCounts)
{
    TempDir dir;
    // The space in "My Apps" makes AutostartExec quote the path, so matching is checked on a
    // quoted Exec value.
    const fs::path exe = dir.Path() / "My Apps" / "tellvane";
    const std::string exec = AutostartExec(exe);
    std::string upper = exec;
    // Changes only the ASCII letters a to z, leaving quotes, slashes and spaces as they are, for
    // the case that expects a match regardless of letter case.
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // An entry counts only when the Exec of its [Desktop Entry] group is this executable's and it
    // is not hidden. CR LF line ends are read like LF.
    const EntryCase cases[] = {
        {"no entry", std::nullopt, false},
        {"this copy's", AutostartEntryText(exe), true},
        {"letter case differs", "[Desktop Entry]\nType=Application\nExec=" + upper + "\n", true},
        {"CR LF lines", "[Desktop Entry]\r\nExec=" + exec + "\r\n", true},
        {"another copy's", AutostartEntryText("/usr/local/bin/tellvane"), false},
        {"hidden", AutostartEntryText(exe) + "Hidden=true\n", false},
        {"Exec in another group", "[Desktop Action x]\nExec=" + exec + "\n", false},
        {"no Exec", "[Desktop Entry]\nType=Application\n", false},
    };
    for (const EntryCase& c : cases) {
        // Each case gets a folder of its own, so no case sees another's file and the "no entry"
        // folder is never created.
        const fs::path folder = dir.Path() / c.what;
        if (c.entry) Write(folder / AutostartEntryName, *c.entry);
        EXPECT_EQ(AutostartEnabled(folder, exe), c.enabled) << c.what;
    }
    // A folder standing where the entry file should be makes it unreadable, which must give
    // "cannot tell" (nullopt) rather than false.
    fs::create_directories(dir.Path() / "unreadable" / AutostartEntryName);
    EXPECT_EQ(AutostartEnabled(dir.Path() / "unreadable", exe), std::nullopt) << "an entry that is a folder";
    EXPECT_EQ(AutostartEnabled({}, exe), std::nullopt) << "no folder known";
}

TEST(Autostart, CheckingWritesTheWholeEntryUncheckingDeletesIt)
{
    TempDir dir;
    const fs::path folder = dir.Path() / "config" / "autostart"; // missing: created
    const fs::path exe = "/opt/tell vane/tellvane";
    // Starts from another copy's hidden entry, so the checks after enabling show the file was
    // replaced, not edited.
    Write(folder / AutostartEntryName, AutostartEntryText("/elsewhere/tellvane") + "Hidden=true\n");
    ASSERT_EQ(AutostartEnabled(folder, exe), false);

    ASSERT_TRUE(SetAutostart(folder, exe, true));
    EXPECT_EQ(AutostartEnabled(folder, exe), true);
    const std::string text = Read(folder / AutostartEntryName);
    // Lines are looked up with find, so only their presence is checked, not their order. Exec is
    // quoted for the space, while TryExec holds the path bare.
    for (const char* line : {"[Desktop Entry]\n", "Type=Application\n", "Name=Tellvane\n", "Exec=\"/opt/tell vane/tellvane\"\n",
                             "TryExec=/opt/tell vane/tellvane\n", "Icon=org.tellvane.Tellvane\n", "X-GNOME-Autostart-enabled=true\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The desktop's own validator accepts it.
    const std::string validate = "desktop-file-validate '" + (folder / AutostartEntryName).string() + "' 2>&1";
    // Runs the validator through the shell with stderr merged into the pipe. The path is
    // single-quoted because it may contain spaces; a missing tool shows up as a nonzero status at
    // pclose.
    FILE* pipe = ::popen(validate.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    // pclose gives the command's exit status; a status of 0 and no output together mean neither
    // errors nor warnings.
    EXPECT_EQ(::pclose(pipe), 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(text.find("Hidden"), std::string::npos) << "another copy's entry is replaced whole";
    // Exactly one file in the folder shows that any temporary file used while writing was renamed
    // or removed.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    // Disabling removes the file outright rather than writing Hidden=true.
    ASSERT_TRUE(SetAutostart(folder, exe, false));
    EXPECT_FALSE(fs::exists(folder / AutostartEntryName));
    EXPECT_EQ(AutostartEnabled(folder, exe), false);

    // Several levels are missing here, not just the last folder.
    const fs::path fresh = dir.Path() / "new-home" / ".config" / "autostart";
    ASSERT_TRUE(SetAutostart(fresh, exe, true)) << "a missing folder is created";
    EXPECT_EQ(AutostartEnabled(fresh, exe), true);
}

TEST(Autostart, AFolderThatCannotBeWrittenChangesNothing)
{
    TempDir dir;
    // The configuration home is a regular file: nothing can be made below it.
    Write(dir.Path() / "config", "not a folder");
    const fs::path folder = dir.Path() / "config" / "autostart";
    EXPECT_FALSE(SetAutostart(folder, "/opt/tellvane", true));
    EXPECT_EQ(Read(dir.Path() / "config"), "not a folder");
    // A folder that cannot exist reads as "not enabled" (false), unlike the unreadable entry
    // earlier, which gave nullopt.
    EXPECT_EQ(AutostartEnabled(folder, "/opt/tellvane"), false) << "no entry can be there";
    // An empty folder path, as AutostartFolder returns when nothing is known, makes enabling fail.
    EXPECT_FALSE(SetAutostart({}, "/opt/tellvane", true));
}

} // namespace
