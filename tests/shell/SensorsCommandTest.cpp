// tellvane-sensors as a user runs it: what it says and its exit status for a
// root that is no machine's tree, for a tree without hardware, and for a
// video card whose driver needs a library.

#include "LoopbackServers.h"
#include "NodeExporter.h"
#include "PrometheusServer.h"
#include "ShellCommand.h"
#include "TreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

using TRun = TShellRun;

// `redirect` chooses what is read: "2>&1" both streams, "2>/dev/null" standard
// output only, "2>&1 >/dev/null" standard error only.
// `environment`: a command the program runs under (env with variables).
TRun RunWith(const std::string& arguments, const std::string& redirect = "2>&1", const std::string& environment = {})
{
    // The environment goes first so the shell runs the program under env with those variables, and
    // the redirect goes last so it applies to the program. Arguments are pasted in unquoted, so
    // callers quote paths themselves. For example, RunWith("--help", "2>/dev/null", "env LANG=C")
    // runs "env LANG=C <command> --help 2>/dev/null".
    const std::string command =
        (environment.empty() ? "" : environment + " ") + std::string(TELLVANE_SENSORS_COMMAND) + " " + arguments + " " + redirect;
    // Status and Output of the result are what every test checks, and Output holds only the
    // streams the redirect left on standard output.
    return RunShellCommand(command);
}

// The single quotes keep a root with blanks in it as one argument to --root.
TRun RunCommand(const std::string& root) { return RunWith("--root '" + root + "'"); }

// Four roots and the status for each: 2 when the root is unusable, 1 when it is readable but holds
// no hardware, and 0 when something is listed even though one device is skipped.
TEST(SensorsCommand, SaysWhatItCouldNotRead)
{
    // Each case root is a subfolder of this one temporary folder, and "/missing" is never created.
    TempDir dir;
    TreeBuilder tree(dir.Path());
    tree.Dir("/not-a-machine/home");
    tree.Dir("/empty/proc");
    // meminfo is the one readable source under this root, besides the card.
    tree.File("/nvidia/proc/meminfo", "MemTotal: 1000 kB\nMemAvailable: 500 kB\n");
    tree.File("/nvidia/sys/class/drm/card0/device/uevent", "DRIVER=nvidia\nPCI_SLOT_NAME=0000:01:00.0\n");
    struct Case {
        const char* root;
        int status;
        const char* says;
    };
    // The cases run in order, but each builds its own root path, so no case depends on an earlier
    // one.
    for (const Case& c : {Case{"/missing", 2, "is not a folder"},
                          Case{"/not-a-machine", 2, "holds neither proc nor sys"},
                          Case{"/empty", 1, "no hardware found below"},
                          Case{"/nvidia", 0, "the NVIDIA video card at 0000:01:00.0 is not listed"}}) {
        // The leading "/" is dropped because appending an absolute path to a std::filesystem::path
        // replaces it. So "/empty" becomes "empty", and the root is dir/empty, not /empty.
        const TRun run = RunCommand((dir.Path() / std::string(c.root).substr(1)).string());
        EXPECT_EQ(run.Status, c.status) << c.root << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.says), std::string::npos) << c.root << ": " << run.Output;
        // Only the root with a card says which library is needed and still lists the rest.
        if (std::string(c.root) == "/nvidia") {
            EXPECT_NE(run.Output.find("NVIDIA management library"), std::string::npos) << run.Output;
            // This entry comes from meminfo, which shows that the listing goes on past the card it
            // cannot read.
            EXPECT_NE(run.Output.find("/ram/load/0"), std::string::npos) << "the rest is listed: " << run.Output;
        }
    }
}

// The numbers in the user's locale, as the window shows them; the "C"
// locale keeps the English style that scripts read.
TEST(SensorsCommand, WritesNumbersInTheLocalesStyle)
{
    // The fixture's memory clock is 1750 MHz, so its thousands separator shows in every locale.
    const std::string tree = std::string(TELLVANE_FIXTURES) + "/amdgpu-rx580-polaris";
    struct Case {
        const char* locale;
        const char* clock; // mclk, 1750 MHz
        const char* data;  // GPU Memory Used, about half a gigabyte, in the language's unit
    };
    // The thousands separator differs by locale: a comma in C, a dot in German, a narrow no-break
    // space (U+202F) in French and a no-break space (U+00A0) in Russian. The decimal mark and the
    // data unit change with the language too.
    for (const Case& c : {Case{"C", "1,750 MHz", "0.5 Gb"}, Case{"de_DE.UTF-8", "1.750 MHz", "0,5 Gb"},
                          Case{"fr_FR.UTF-8", "1\u202F750 MHz", "0,5 Go"}, Case{"ru_RU.UTF-8", "1\u00A0750 МГц", "0,5 Гб"}}) {
        // LC_ALL and LC_NUMERIC take precedence over LANG, so both are unset to let LANG alone
        // choose the number style.
        const TRun run = RunWith("--root '" + tree + "'", "2>&1", std::string("env -u LC_ALL -u LC_NUMERIC LANG=") + c.locale);
        EXPECT_EQ(run.Status, 0) << c.locale << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.clock), std::string::npos) << c.locale << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.data), std::string::npos) << c.locale << ": " << run.Output;
    }
}

// The options' descriptions start in one column in every language, a
// description's second line too.
TEST(SensorsCommand, TheHelpsOptionsLineUpInEveryLanguage)
{
    // LANG=C.UTF-8 keeps the output in UTF-8, and LANGUAGE chooses the translation of the help.
    for (const char* language : {"en", "de", "fr", "es", "ru"}) {
        const TRun run = RunWith("--help", "2>&1", std::string("env -u LC_ALL LANG=C.UTF-8 LANGUAGE=") + language);
        ASSERT_EQ(run.Status, 0) << language;
        std::istringstream lines(run.Output);
        // This holds the column where each description starts, whether on an option's own line or
        // on a wrapped line. One distinct value means they line up.
        std::set<std::size_t> columns;
        int options = 0;
        // The column a byte of a line stands in: its letters, not its bytes.
        const auto column = [](const std::string& line, std::size_t at) {
            // Each UTF-8 character has exactly one byte that is not a continuation byte
            // (10xxxxxx), so these are counted. In "für", byte 3 ('r') sits in column 2, because
            // ü's second byte 0xBC is not counted.
            return static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        };
        for (std::string line; std::getline(lines, line);) {
            // The usage line and headings do not start with two blanks and are skipped.
            if (!line.starts_with("  ")) continue;
            // An option's description follows its option and two blanks at least.
            const std::size_t gap = line.starts_with("  -") ? line.find("  ", 2) : 0;
            // An option line with no double blank has its description joined to it, or no
            // description at all.
            if (gap == std::string::npos) {
                ADD_FAILURE() << language << ": no description after the option: " << line;
                continue;
            }
            // The bool adds 1 for an option line and 0 for a wrapped one.
            options += line.starts_with("  -");
            columns.insert(column(line, line.find_first_not_of(' ', gap)));
        }
        // Exactly eight option lines are expected in every language, so a translation that drops
        // or splits an option fails here.
        EXPECT_EQ(options, 8) << language << ":\n" << run.Output;
        EXPECT_EQ(columns.size(), 1u) << language << ":\n" << run.Output;
    }
}

// A server whose answer is no listing: why is said in the user's language
// throughout, the parse error inside the sentence too.
TEST(SensorsCommand, WhyAnAnswerIsUnusableIsSaidInTheUsersLanguage)
{
    // Both answers come with status 200, so only the body's content makes them unusable. The
    // /metrics body fails on its value "high", and any other target gets HTML.
    TRecordingHttpServer server([](const std::string& target) {
        if (target.starts_with("/metrics")) return TRecordingHttpServer::TAnswer{200, "node_load1 high\n"};
        return TRecordingHttpServer::TAnswer{200, "<html><body>proxy</body></html>"};
    });
    // The address carries no scheme, just host and port.
    const std::string address = "--server 127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        const char* locale;
        const char* says;
    };
    // The parse error, with its line number and the offending text, is expected inside the
    // translated sentence and translated as well.
    for (const Case& c : {Case{"C", "the answer is no metrics text (line 1: a value that is no number: \"high\")"},
                          Case{"de_DE.UTF-8", "die Antwort ist kein Metriktext (Zeile 1: ein Wert, der keine Zahl ist: \"high\")"}}) {
        // Only standard error is kept. LANGUAGE is unset so that LANG alone picks the messages'
        // language.
        const TRun run = RunWith(address, "2>&1 >/dev/null", std::string("env -u LC_ALL -u LANGUAGE LANG=") + c.locale);
        EXPECT_EQ(run.Status, 1) << c.locale << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.says), std::string::npos) << c.locale << ": " << run.Output;
    }
}

// Misuse ends with status 2 and one line on standard error, while --help, -h and --version end
// with 0 on standard output.
TEST(SensorsCommand, AnswersItsOptionsOnTheRightStreamWithItsStatus)
{
    struct Case {
        const char* arguments;
        int status;
        bool onOutput; // else on standard error, in one line
        const char* says;
    };
    // --help appears twice to check both the usage line and the listing of --ca, since each case
    // looks for a single text.
    for (const Case& c : {Case{"--help", 0, true, "Usage: tellvane-sensors [--root DIR | --server URL [--ca FILE] [--instance NAME [--job JOB] | --fleet]]"},
                          Case{"--fleet", 2, false, "tellvane-sensors: --fleet lists a Prometheus server's machines: give it with --server"},
                          Case{"--server nas --instance a --fleet", 2, false,
                               "tellvane-sensors: --fleet lists every machine of the server: give it without --instance"},
                          Case{"--job node", 2, false, "tellvane-sensors: --instance names a machine of a Prometheus server: give it with --server"},
                          Case{"--instance nas:9100", 2, false, "tellvane-sensors: --instance names a machine of a Prometheus server: give it with --server"},
                          Case{"--help", 0, true, "--ca FILE"},
                          Case{"--ca /etc/hostname", 2, false, "tellvane-sensors: --ca is for an https server: give it with --server"},
                          Case{"--server nas --ca /missing.pem", 2, false, "tellvane-sensors: --ca: /missing.pem is no file"},
                          Case{"-h", 0, true, "--root DIR"},
                          Case{"--version", 0, true, "tellvane-sensors 0."},
                          Case{"--verbose", 2, false, "tellvane-sensors: unknown option '--verbose'"},
                          Case{"--root", 2, false, "tellvane-sensors: --root needs a folder"},
                          Case{"--root ''", 2, false, "tellvane-sensors: --root needs a folder, and the one given is empty"}}) {
        // In "2>&1 >/dev/null" order matters. Standard error is first pointed at the captured
        // output, then standard output alone is sent away. Reversed, both would be discarded.
        const TRun run = RunWith(c.arguments, c.onOutput ? "2>/dev/null" : "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, c.status) << c.arguments << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.says), std::string::npos) << c.arguments << ": " << run.Output;
        if (!c.onOutput) {
            // Each error is a single line, so exactly one newline is expected.
            EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
        }
    }
}

TEST(SensorsCommand, ListsAPrometheusServersInstancesAndOneInstanceAsItsNodeExporter)
{
    TestNodeExporter exporter(std::filesystem::path(TELLVANE_FIXTURES) / "dell-r720-xeon-coretemp-6core");
    // The test expects a scrape of this port to be refused, which makes it a target that is down.
    const int closed = TestNodeExporter::FreePort();
    const std::string gone = "127.0.0.1:" + std::to_string(closed);
    TestPrometheus server({exporter.Address(), gone});
    TRun instances;
    // The server reports a target only after scraping it, so the listing is retried up to 100
    // times, 200 ms apart (about 20 s), until the exporter shows as up.
    for (int i = 0; i < 100; ++i) {
        instances = RunWith("--server " + server.Address(), "2>&1");
        if (instances.Output.find(exporter.Address() + "  node  up") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(instances.Status, 0) << instances.Output;
    EXPECT_NE(instances.Output.find(exporter.Address() + "  node  up\n"), std::string::npos) << instances.Output;
    EXPECT_NE(instances.Output.find(gone + "  node  down\n"), std::string::npos) << instances.Output;
    // Two lines, one per target and with no header, are expected.
    EXPECT_EQ(std::count(instances.Output.begin(), instances.Output.end(), '\n'), 2) << instances.Output;

    const TRun one = RunWith("--server " + server.Address() + " --instance " + exporter.Address(), "2>&1");
    const TRun direct = RunWith("--server " + exporter.Address(), "2>&1");
    EXPECT_EQ(one.Status, 0) << one.Output;
    // The same lines but for the values that move (the disks' and the processor's rates).
    const auto identifiers = [](const std::string& listing) {
        std::vector<std::string> ids;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) ids.push_back(line.substr(line.rfind(' ') + 1));
        return ids;
    };
    // Reading through the server and reading the exporter directly must give the same identifiers
    // in the same order.
    EXPECT_EQ(identifiers(one.Output), identifiers(direct.Output)) << one.Output << "\n---\n" << direct.Output;
    EXPECT_NE(one.Output.find("/cpu/0/temperature/"), std::string::npos) << one.Output;

    struct Case {
        std::string Arguments;
        int Status;
        std::string Says;
    };
    // The fleet for scripts: a header, then a machine a line, tab-separated, the one down first.
    const TRun fleet = RunWith("--server " + server.Address() + " --fleet", "2>&1");
    EXPECT_EQ(fleet.Status, 0) << fleet.Output;
    EXPECT_TRUE(fleet.Output.starts_with("instance\tjob\thost\tstate\terror\tload_percent\t")) << fleet.Output;
    // The host field between two tabs is empty for the machine that is down, and its error text
    // follows its state.
    EXPECT_NE(fleet.Output.find("\n" + gone + "\tnode\t\tdown\tconnection refused"), std::string::npos) << fleet.Output;
    // The machine that is down is expected before the one that is up.
    EXPECT_LT(fleet.Output.find(gone), fleet.Output.find(exporter.Address())) << fleet.Output;
    // One header and two machines make three lines.
    EXPECT_EQ(std::count(fleet.Output.begin(), fleet.Output.end(), '\n'), 3) << fleet.Output;

    // Options that only a server can serve give status 2 when given an exporter. An instance that
    // is down or not watched gives status 1.
    for (const Case& c : {Case{"--server " + exporter.Address() + " --fleet", 2, "--fleet is for a Prometheus server"},
                          Case{"--server " + server.Address() + " --instance " + gone, 1, "The instance " + gone + " is down: "},
                          Case{"--server " + server.Address() + " --instance nowhere:9100", 1,
                               "The instance nowhere:9100 is not watched by the Prometheus server at"},
                          Case{"--server " + exporter.Address() + " --instance x", 2, "--instance is for a Prometheus server"}}) {
        const TRun run = RunWith(c.Arguments, "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, c.Status) << c.Arguments << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << ": " << run.Output;
    }
}

// Two jobs whose targets are both relabelled to the instance "shared"; the
// one under "hw" runs only the collectors the gadget reads.
TEST(SensorsCommand, AnInstanceThatSeveralJobsWatchIsListedByItsJob)
{
    TestNodeExporter full(std::filesystem::path(TELLVANE_FIXTURES) / "amdgpu-rx580-polaris");
    // The minimal exporter runs only the hwmon, cpu and meminfo collectors, so its listing differs
    // from the full one.
    TestNodeExporter minimal(std::filesystem::path(TELLVANE_FIXTURES) / "dell-r720-xeon-coretemp-6core",
                             {"--collector.disable-defaults", "--collector.hwmon", "--collector.cpu", "--collector.meminfo"});
    // Each job's target is relabelled to the instance "shared", so only the job tells the two
    // apart.
    TestPrometheus server(std::vector<TestPrometheus::TJob>{{"node", {full.Address()}, "shared"}, {"hw", {minimal.Address()}, "shared"}});
    TRun instances;
    for (int i = 0; i < 100; ++i) {
        instances = RunWith("--server " + server.Address(), "2>&1");
        // "hw" and "node" are padded to one job column, so the state lines up after either.
        if (instances.Output.find("shared    hw    up") != std::string::npos &&
            instances.Output.find("shared    node  up") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(instances.Status, 0) << instances.Output;
    EXPECT_NE(instances.Output.find("shared    hw    up\n"), std::string::npos) << instances.Output;
    EXPECT_NE(instances.Output.find("shared    node  up\n"), std::string::npos) << instances.Output;

    const TRun hw = RunWith("--server " + server.Address() + " --instance shared --job hw", "2>&1");
    const TRun direct = RunWith("--server " + minimal.Address(), "2>&1");
    EXPECT_EQ(hw.Status, 0) << hw.Output;
    EXPECT_NE(hw.Output.find("/cpu/0/temperature/coretemp/temp1"), std::string::npos) << hw.Output;
    // The listing must be identical to the minimal exporter read directly, with no series from the
    // other job mixed in.
    EXPECT_EQ(hw.Output, direct.Output) << "that machine's own listing, none of the other job's series";

    struct Case {
        std::string Arguments;
        int Status;
        std::string Says;
    };
    // The first two cases check the start and the end of one message, whose middle lists the jobs.
    for (const Case& c : {Case{"--server " + server.Address() + " --instance shared", 1,
                               "tellvane-sensors: the instance shared is watched under several jobs ("},
                          Case{"--server " + server.Address() + " --instance shared", 1, "): give one with --job"},
                          Case{"--server " + server.Address() + " --job hw", 2,
                               "tellvane-sensors: --job names the job of an instance: give it with --instance"},
                          Case{"--server " + server.Address() + " --instance shared --job web", 1,
                               "The instance shared is not watched by the Prometheus server at"}}) {
        const TRun run = RunWith(c.Arguments, "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, c.Status) << c.Arguments << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << ": " << run.Output;
    }
}

TEST(SensorsCommand, APrometheusServerThatWatchesNoNodeExporterSaysSo)
{
    // A server with no jobs at all.
    TestPrometheus server(std::vector<TestPrometheus::TJob>{});
    const TRun run = RunWith("--server " + server.Address(), "2>&1");
    EXPECT_EQ(run.Status, 1) << run.Output;
    // The expected message is the whole output. It quotes the server's address without its first
    // seven characters.
    EXPECT_EQ(run.Output, "tellvane-sensors: The Prometheus server at " + server.Address().substr(7) + " watches no node_exporter\n");
}

TEST(SensorsCommand, ListsAnotherMachineThroughItsNodeExporter)
{
    // This fixture has no hwmon, yet memory and the virtio disk are still listed.
    TestNodeExporter exporter(std::filesystem::path(TELLVANE_FIXTURES) / "vm-debian12-2cpu-virtio-no-hwmon");
    const TRun listed = RunWith("--server " + exporter.Address());
    EXPECT_EQ(listed.Status, 0) << listed.Output;
    EXPECT_NE(listed.Output.find("/ram/data/0"), std::string::npos) << listed.Output;
    EXPECT_NE(listed.Output.find("/storage/vda/load/0"), std::string::npos) << listed.Output;

    const int closed = TestNodeExporter::FreePort();
    struct Case {
        std::string Arguments;
        int Status;
        const char* Says;
    };
    // A refused connection is a failure to read (1), while a scheme other than http or https and
    // --root given together with --server are misuse (2).
    for (const Case& c : {Case{"--server 127.0.0.1:" + std::to_string(closed), 1, "cannot be read: the connection was refused"},
                          Case{"--server ftp://nas", 2, "\"ftp://nas\" is no address of a node_exporter: give http:// or https://"},
                          Case{"--server nas --root /", 2, "--root and --server name two machines"}}) {
        const TRun run = RunWith(c.Arguments, "2>&1 >/dev/null");
        EXPECT_EQ(run.Status, c.Status) << c.Arguments << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << ": " << run.Output;
    }
}

// A server that takes the connection and never answers (a stopped process)
// is said after one question's time-out (5 s), not after three.
TEST(SensorsCommand, AServerThatNeverAnswersFailsAfterOneTimeOut)
{
    // The listener accepts the connection but never answers it.
    TLoopbackListener silent;
    const auto asked = std::chrono::steady_clock::now();
    const TRun run = RunWith("--server 127.0.0.1:" + std::to_string(silent.Port()), "2>&1 >/dev/null");
    const auto took = std::chrono::steady_clock::now() - asked;
    EXPECT_EQ(run.Status, 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot be read: "), std::string::npos) << run.Output;
    // The limit of 9 s is above one 5 s time-out plus start-up, and below the 10 s that two
    // time-outs would take.
    EXPECT_LT(took, std::chrono::seconds(9)) << "more than one time-out: "
                                             << std::chrono::duration_cast<std::chrono::seconds>(took).count() << " s";
}

TEST(SensorsCommand, ColumnsLineUpWhateverLettersTheNamesHold)
{
    // Padded by characters: a name with "°" or a byte that is no UTF-8 (shown
    // as U+FFFD) takes as many columns as any other of its length.
    TempDir dir;
    TreeBuilder tree(dir.Path());
    tree.File("/sys/class/hwmon/hwmon0/name", "acpitz\n");
    tree.File("/sys/class/hwmon/hwmon0/temp1_input", "41000\n");
    tree.File("/sys/class/hwmon/hwmon0/temp1_label", "Zone 1\n");
    tree.File("/sys/class/hwmon/hwmon0/temp2_input", "42000\n");
    // The degree sign is two bytes (C2 B0) but one character, so this label is 6 characters over 7
    // bytes.
    tree.File("/sys/class/hwmon/hwmon0/temp2_label", "Zone \xc2\xb0\n");
    tree.File("/sys/class/hwmon/hwmon0/temp3_input", "43000\n");
    // 0xFF is never valid in UTF-8. Shown as U+FFFD, it takes three bytes but one column.
    tree.File("/sys/class/hwmon/hwmon0/temp3_label", "Zone \xff\n");
    const TRun run = RunCommand(dir.Path().string());
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::vector<std::size_t> columns; // where the identifier starts, in characters
    std::size_t at = 0;
    // For each label, the line is taken from its start to the identifier, and its characters are
    // counted.
    while ((at = run.Output.find("Zone ", at)) != std::string::npos) {
        const std::size_t lineStart = run.Output.rfind('\n', at) + 1;
        const std::size_t id = run.Output.find("/hwmon/", at);
        const std::string before = run.Output.substr(lineStart, id - lineStart);
        columns.push_back(static_cast<std::size_t>(std::count_if(before.begin(), before.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })));
        // The search goes on from the identifier, so the next "Zone " found is on a later line.
        at = id;
    }
    // All three sensors must be listed before their columns can be compared.
    ASSERT_EQ(columns.size(), 3u) << run.Output;
    EXPECT_EQ(columns[1], columns[0]) << run.Output;
    EXPECT_EQ(columns[2], columns[0]) << run.Output;
}

TEST(SensorsCommand, AReaderThatGoesAwayDoesNotEndItBySignal)
{
    // Its output piped into a program that ends at once: every write then
    // fails with EPIPE instead of raising SIGPIPE, which would end it with 141.
    // The listing's status goes out on a descriptor of its own.
    const TRun piped = RunShellCommand("exec 3>&1; (" + std::string(TELLVANE_SENSORS_COMMAND) + " --root '" + TELLVANE_FIXTURES +
                                       "/vm-debian12-2cpu-virtio-no-hwmon' 2>/dev/null; echo \"status $?\" >&3) | true");
    // Only the status line is expected, and the listing itself is lost in the pipe.
    EXPECT_EQ(piped.Output, "status 0\n");
}

TEST(SensorsCommand, AGarbledProcessorTableAloneListsNothing)
{
    TempDir dir;
    TreeBuilder tree(dir.Path());
    // /proc/stat is the only file, and nothing in it can be read.
    tree.File("/proc/stat", "garbage\n");
    const TRun run = RunCommand(dir.Path().string());
    // The unreadable table counts as no hardware, so the status is 1, as for an empty tree.
    EXPECT_EQ(run.Status, 1) << run.Output;
    EXPECT_NE(run.Output.find("no hardware found below"), std::string::npos) << run.Output;
}

TEST(SensorsCommand, ShowsATemperaturesLimitsAfterItsValue)
{
    const std::string fixtures = TELLVANE_FIXTURES;
    struct Case {
        const char* tree;
        const char* line; // from the value to the identifier
    };
    for (const Case& c : {
             // The limit and the critical value follow the value only when the fixture has them,
             // and are omitted otherwise. Two blanks always separate the last of these from the
             // identifier.
             Case{"dell-r720-xeon-coretemp-6core", " 54 C  limit 81 C, critical 91 C  /cpu/0/temperature/coretemp/temp1\n"},
             Case{"amdgpu-rx580-polaris", " 44 C  critical 94 C  /gpu-amd/0000:09:00.0/temperature/temp1\n"},
             Case{"amd-desktop-k10temp-2nvme", " 32 C  /cpu/0/temperature/k10temp@0000:00:18.3/temp1\n"},
         }) {
        // Only standard output is kept, so the lines compared are the listing alone.
        const TRun run = RunWith("--root '" + fixtures + "/" + c.tree + "'", "2>/dev/null");
        EXPECT_EQ(run.Status, 0) << c.tree;
        EXPECT_NE(run.Output.find(c.line), std::string::npos) << c.tree << ": " << run.Output;
    }
}

} // namespace
