// The options both programs take, and the one-line reasons for the rest.

#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

// One parse and what it must yield.
struct TCase {
    std::vector<std::string> Arguments;
    bool Help, Version;
    std::optional<std::string> Root;
    std::string Error; // empty: usable
};

TEST(CommandLine, ReadsTheOptionsAndNamesTheFirstProblem)
{
    // Rows cover these cases: "-h" is the same as "--help"; a value comes as the next argument or
    // after '='; a missing value and an empty one give different errors; and a bare word is an
    // unknown option. Only the first problem is named, so "--bogus" is not mentioned. Help stays
    // true even when Error is set, so a caller must check Error too.
    const TCase cases[] = {
        {{}, false, false, std::nullopt, ""},
        {{"--help"}, true, false, std::nullopt, ""},
        {{"-h", "--version"}, true, true, std::nullopt, ""},
        {{"--root", "/tmp/tree"}, false, false, "/tmp/tree", ""},
        {{"--root=/tmp/tree"}, false, false, "/tmp/tree", ""},
        {{"--root"}, false, false, std::nullopt, "--root needs a folder: the root of a machine's file tree"},
        {{"--root", ""}, false, false, std::nullopt, "--root needs a folder, and the one given is empty"},
        {{"--root="}, false, false, std::nullopt, "--root needs a folder, and the one given is empty"},
        {{"-x", "--bogus"}, false, false, std::nullopt, "unknown option '-x'"},
        {{"tree"}, false, false, std::nullopt, "unknown option 'tree'"},
        {{"--help", "--colour"}, true, false, std::nullopt, "unknown option '--colour'"},
    };
    for (const TCase& c : cases) {
        // Only --root is allowed as a value option in this test.
        const TCommandLine line = ParseCommandLine(c.Arguments, {TValueOption::Root});
        std::string shown;
        // Brackets make empty arguments and their boundaries visible in failure messages.
        for (const std::string& a : c.Arguments) shown += "[" + a + "]";
        EXPECT_EQ(line.Help, c.Help) << shown;
        EXPECT_EQ(line.Version, c.Version) << shown;
        EXPECT_EQ(line.Root, c.Root) << shown;
        EXPECT_EQ(line.Error, c.Error) << shown;
    }
}

TEST(CommandLine, EachProgramTakesItsOwnValueOptions)
{
    // A program's list decides which value options it accepts; "--settings" is unknown without
    // Settings. Each option has its own "needs" message.
    const std::vector<TValueOption> sensors{TValueOption::Root, TValueOption::Server};
    TCommandLine line = ParseCommandLine({"--server", "http://nas:9100", "--root=/t"}, sensors);
    EXPECT_EQ(line.Error, "");
    EXPECT_EQ(line.Server, "http://nas:9100");
    EXPECT_EQ(line.Root, "/t");
    EXPECT_EQ(ParseCommandLine({"--settings", "a.ini"}, sensors).Error, "unknown option '--settings'");
    EXPECT_EQ(ParseCommandLine({"--server"}, sensors).Error, "--server needs an address: http://HOST:PORT of a node_exporter or a Prometheus server");
    line = ParseCommandLine({"--settings=/home/ann/nas.ini"}, {TValueOption::Root, TValueOption::Settings});
    EXPECT_EQ(line.Settings, "/home/ann/nas.ini");
    EXPECT_EQ(ParseCommandLine({"--settings", ""}, {TValueOption::Settings}).Error, "--settings needs a file, and the one given is empty");
}

} // namespace
