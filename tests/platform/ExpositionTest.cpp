// The text exposition format: a table of the format's cases, its errors, and
// a real scrape of node_exporter.

#include "Exposition.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Exposition, ReadsTheFormatsCases)
{
    // Timestamp is empty when the line carries none.
    struct Case {
        const char* What;
        std::string Text;
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Labels;
        double Value;
        std::optional<std::int64_t> Timestamp;
    };
    // Label escapes are undone: "\\" becomes one backslash, "\"" a quote, and "\n" a newline.
    // Blanks around braces, '=' and ',' are accepted, as is a trailing comma. "3e+09" reads as
    // 3e9, and timestamps are integer milliseconds that may be negative.
    const Case cases[] = {
        {"plain", "node_load1 0.25\n", "node_load1", {}, 0.25, {}},
        {"labels", "node_cpu_seconds_total{cpu=\"0\",mode=\"idle\"} 10870.69", "node_cpu_seconds_total",
         {{"cpu", "0"}, {"mode", "idle"}}, 10870.69, {}},
        {"escapes", R"(m{path="C:\\dir\\",quote="a \"b\"",nl="x\ny"} 1)", "m",
         {{"path", "C:\\dir\\"}, {"quote", "a \"b\""}, {"nl", "x\ny"}}, 1, {}},
        {"blanks and a trailing comma", "m { a = \"1\" , b=\"2\", } 3e+09", "m", {{"a", "1"}, {"b", "2"}}, 3e9, {}},
        {"empty labels", "m{} 2", "m", {}, 2, {}},
        {"timestamp", "m 7 1395066363000", "m", {}, 7, 1395066363000},
        {"negative timestamp", "m -1.5e-3 -100", "m", {}, -1.5e-3, -100},
        {"+Inf", "m{le=\"+Inf\"} +Inf", "m", {{"le", "+Inf"}}, INFINITY, {}},
        {"-Inf", "m -Inf", "m", {}, -INFINITY, {}},
        {"colons in the name", "job:rate:5m 4", "job:rate:5m", {}, 4, {}},
        {"CR LF", "m 1\r\n", "m", {}, 1, {}},
        {"a tab", "m\t5", "m", {}, 5, {}},
        // A sysfs file padded with NULs, passed through by node_exporter, and bytes that are no UTF-8.
        {"NULs and other bytes in a label", std::string("m{label=\"edge\\n\0\0\0\",x=\"\xff\"} 1", 28), "m",
         {{"label", std::string("edge\n\0\0\0", 8)}, {"x", "\xff"}}, 1, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = ParseExposition(c.Text, error);
        // ASSERT stops at the first case that fails, since the checks below would read missing
        // samples.
        ASSERT_TRUE(parsed) << c.What << ": " << error;
        ASSERT_EQ(parsed->Samples.size(), 1u) << c.What;
        const TMetricSample& s = parsed->Samples[0];
        EXPECT_EQ(s.Name, c.Name) << c.What;
        EXPECT_EQ(s.Labels, c.Labels) << c.What;
        // Infinities compare equal with EXPECT_EQ; NaN never equals itself, hence the separate
        // isnan check below.
        EXPECT_EQ(s.Value, c.Value) << c.What;
        EXPECT_EQ(s.TimestampMs, c.Timestamp) << c.What;
    }
    std::string error;
    const auto nan = ParseExposition("m NaN\n", error);
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->Samples[0].Value));
}

TEST(Exposition, KeepsHelpAndTypeAndSkipsOtherComments)
{
    std::string error;
    // HELP text is unescaped, so "\\n" becomes a newline and "\\\\" one backslash. Other comments,
    // a lone '#' and blank lines are skipped.
    const auto parsed = ParseExposition("# HELP node_cpu_seconds_total Seconds the CPUs spent in each mode.\\nA second line \\\\.\n"
                                        "# TYPE node_cpu_seconds_total counter\n"
                                        "# a comment of no kind\n"
                                        "#\n\n"
                                        "node_cpu_seconds_total{cpu=\"0\",mode=\"user\"} 1\n",
                                        error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->Types.at("node_cpu_seconds_total"), "counter");
    EXPECT_EQ(parsed->Help.at("node_cpu_seconds_total"), "Seconds the CPUs spent in each mode.\nA second line \\.");
    EXPECT_EQ(parsed->Samples.size(), 1u);
    EXPECT_EQ(parsed->Samples[0].Label("mode"), "user");
    // An absent label reads as an empty string.
    EXPECT_EQ(parsed->Samples[0].Label("missing"), "");
}

TEST(Exposition, NamesTheLineAndWhatBrokeTheFormat)
{
    struct Case {
        std::string Text;
        const char* Says;
    };
    const Case cases[] = {
        {"m 1\n2m 3\n", "line 2: a sample without a metric name"},
        {"m{a=1} 1", "line 1: label a without a properly quoted value"},
        {"m{a=\"1\"", "line 1: labels not closed by \"}\""},
        {"m{a=\"1\" b=\"2\"} 1", "line 1: labels not closed by \"}\""},
        {"m{a=\"x\\q\"} 1", "line 1: label a without a properly quoted value"},
        {"m{=\"1\"} 1", "line 1: a label without a name"},
        {"m one", "line 1: a value that is no number: \"one\""},
        {"m", "line 1: a value that is no number"},
        {"m 1 12.5", "line 1: a timestamp that is no integer: \"12.5\""},
        {"m 1 2 3", "line 1: text after the timestamp"},
        {"# TYPE m kind", "line 1: an unknown metric type \"kind\""},
        {"# HELP", "line 1: a HELP line without a metric name"},
        {"<html><body>Not the metrics</body></html>", "line 1: a sample without a metric name"},
        {std::string("m 1\0", 4), "line 1: a value that is no number: \"1?\""},
        {std::string("m\0{a=\"1\"} 1", 12), "line 1: a value that is no number: \"?{a=\"1\"}\""},
        {"m " + std::string(ExpositionLineLimit, '1'), "line 1 is longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseExposition(c.Text, error)) << c.Text.substr(0, 60);
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Text.substr(0, 60) << ": " << error;
    }
}

TEST(Exposition, ReadsARealScrapeOfNodeExporter)
{
    // TELLVANE_FIXTURES is a folder known when the tests are built; this file is a saved scrape.
    const std::string text = ReadFileText(std::string(TELLVANE_FIXTURES) + "/node-exporter/vm-debian12.metrics");
    std::string error;
    const auto parsed = ParseExposition(text, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_GT(parsed->Samples.size(), 300u);
    EXPECT_EQ(parsed->Types.at("node_cpu_seconds_total"), "counter");
    EXPECT_EQ(parsed->Types.at("node_memory_MemTotal_bytes"), "gauge");
    int idle = 0;
    for (const TMetricSample& s : parsed->Samples)
        if (s.Name == "node_cpu_seconds_total" && s.Label("mode") == "idle") ++idle;
    // One idle sample per processor, so two mean two processors.
    EXPECT_EQ(idle, 2) << "two processors";
}

// A parse for a few metrics holds their samples alone, in their order and
// whole, and still refuses a text that breaks the format in a line it skips.
TEST(Exposition, APartialParseHoldsTheNamedMetricsAloneAndStillChecksEveryLine)
{
    const std::string text = ReadFileText(std::string(TELLVANE_FIXTURES) + "/node-exporter/vm-debian12.metrics");
    // Unary plus turns the captureless lambda into a function pointer, the form the filtered parse
    // takes.
    const auto memory = [](std::string_view name) { return name.starts_with("node_memory_"); };
    std::string error;
    const auto whole = ParseExposition(text, error);
    const auto part = ParseExposition(text, error, +memory);
    ASSERT_TRUE(whole && part) << error;
    std::vector<const TMetricSample*> expected;
    // The expected list is the whole parse filtered the same way, so order and content are
    // compared sample by sample.
    for (const TMetricSample& s : whole->Samples)
        if (memory(s.Name)) expected.push_back(&s);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(part->Samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(part->Samples[i].Name, expected[i]->Name);
        EXPECT_EQ(part->Samples[i].Labels, expected[i]->Labels);
        EXPECT_EQ(part->Samples[i].Value, expected[i]->Value);
    }
    // A partial parse keeps no HELP or TYPE at all, not even those of the kept metrics.
    EXPECT_TRUE(part->Help.empty() && part->Types.empty());

    // The broken line belongs to a metric the filter skips, yet the parse still fails, naming it.
    EXPECT_FALSE(ParseExposition(text + "go_goroutines{le=\"1} 7\n", error, +memory));
    EXPECT_NE(error.find("label le without a properly quoted value"), std::string::npos) << error;
}

} // namespace
