/*
 * Checks the locale-aware number texts. FormatPattern fills a printf-like pattern: `%n` takes a
 * number with an optional precision, `%s` takes a text, and `%%` gives a percent sign. FormatValue
 * applies one number to a format. FormatSize and BitRateText choose a binary unit. All of them
 * take the thousands separator, decimal mark, percent sign and unit words from a TNumberStyle, so
 * most cases are checked against two styles at once.
 */
#include "NumberStyle.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const TNumberStyle English = TNumberStyle::English();
// The first field is the thousands separator and the second the decimal mark, as the German
// expectations "1.234,5" show.
const TNumberStyle German{".", ","};
// French groups with a narrow no-break space: a separator of several bytes.
const TNumberStyle French{"\u202F", ","};

TEST(FormatPattern, WritesNumbersInTheLocalesStyle)
{
    struct Case { const char* pattern; double value; const char* english; const char* german; };
    // `%n` with no precision writes two decimals (3.14159 gives "3.14"). -0.04 rounds to zero and
    // loses its minus sign.
    const Case cases[] = {
        {"%.1n", 1234.5, "1,234.5", "1.234,5"},
        {"%.0n", 1000000, "1,000,000", "1.000.000"},
        {"%.0n", 999, "999", "999"},
        {"%.3n V", 1.2345678, "1.235 V", "1,235 V"},
        {"%.1n", -1234.56, "-1,234.6", "-1.234,6"},
        {"%.1n", -0.04, "0.0", "0,0"},
        {"%.0n%%", 42.4, "42%", "42%"},
        {"%n", 3.14159, "3.14", "3,14"},
        // Halves go to the even neighbour, on the exact binary value.
        {"%.0n", 0.5, "0", "0"},
        {"%.0n", 1.5, "2", "2"},
        {"%.0n", 2.5, "2", "2"},
        {"%.0n", -2.5, "-2", "-2"},
        {"%.2n", 0.125, "0.12", "0,12"},
        {"%.2n", 0.375, "0.38", "0,38"},
        {"%.1n", 0.15, "0.1", "0,1"}, // 0.15 is just below a half in binary
        {"%.0n", std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
        {"%.0n", -std::numeric_limits<double>::infinity(), "-INF", "-INF"},
        {"100%% %.0n", 7, "100% 7", "100% 7"},
    };
    // The pattern and value streamed after each check name the case that failed.
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPattern(English, c.pattern, {c.value}), c.english) << c.pattern << " " << c.value;
        EXPECT_EQ(FormatPattern(German, c.pattern, {c.value}), c.german) << c.pattern << " " << c.value;
    }
    // Each group of three digits gets the whole multi-byte separator, and 1234567.25 ties to the
    // even neighbour, giving ",2".
    EXPECT_EQ(FormatPattern(French, "%.1n", {1234567.25}), "1\u202F234\u202F567,2");
}

TEST(FormatPattern, FillsTextsAndNumbersInOrder)
{
    // Arguments are used left to right: `%s` takes a string_view and `%n` takes a double.
    EXPECT_EQ(FormatPattern(English, "%s: %s", {std::string_view("CPU Total"), std::string_view("12%")}),
              "CPU Total: 12%");
    EXPECT_EQ(FormatPattern(English, "%.1n %s", {1.5, std::string_view("Kb")}), "1.5 Kb");
    // `%%` turns into one `%` before any placeholder is read, so "%%s" needs no argument.
    EXPECT_EQ(FormatPattern(English, "%%s", {}), "%s");
}

TEST(FormatPattern, RaisesWhenPatternAndArgumentsDisagree)
{
    const std::string_view text = "x";
    // A placeholder of the wrong kind, a missing argument, `%.` without digits, a three-digit
    // precision and a lone trailing `%` each throw EFormatError.
    EXPECT_THROW(FormatPattern(English, "%d", {1.0}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "%s", {1.0}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "%.1n", {text}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "%.1n %.1n", {1.0}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "%.n", {1.0}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "%.123n", {1.0}), EFormatError);
    EXPECT_THROW(FormatPattern(English, "50%", {}), EFormatError);
}

TEST(FormatValue, EmptyFormatGivesEmptyText)
{
    EXPECT_EQ(FormatValue(English, "", 12.0), "");
    // 45.5 is an exact half and goes to the even neighbour, giving 46.
    EXPECT_EQ(FormatValue(English, "%.0n C", 45.5), "46 C");
}

constexpr double KiB = 1024.0, MiB = KiB * KiB, GiB = MiB * KiB, TiB = GiB * KiB;

TEST(FormatSize, ChoosesTheUnitBySteppingBy1024)
{
    struct Case { double value; const char* english; const char* german; };
    // The unit is chosen before rounding: 1023.6 stays in bytes and becomes "1,024 bytes", and
    // MiB-1 gives "1,024.0 Kb". Only a rounded +1 reads "byte", so -1 stays plural. Negative
    // values never step up, so -2048 stays in bytes. Infinity climbs to Tb, the largest unit,
    // while NaN stays in bytes.
    const Case cases[] = {
        {0, "0 bytes", "0 bytes"},
        {1, "1 byte", "1 byte"},
        {0.6, "1 byte", "1 byte"},
        {1.5, "2 bytes", "2 bytes"},
        {1023, "1,023 bytes", "1.023 bytes"},
        {1023.6, "1,024 bytes", "1.024 bytes"}, // still below 1024 before rounding
        {1024, "1.0 Kb", "1,0 Kb"},
        {1536, "1.5 Kb", "1,5 Kb"},
        {MiB - 1, "1,024.0 Kb", "1.024,0 Kb"},
        {MiB, "1.0 Mb", "1,0 Mb"},
        {1.25 * GiB, "1.2 Gb", "1,2 Gb"}, // 1.25 rounds to even
        {TiB - 1, "1,024.0 Gb", "1.024,0 Gb"},
        {1.5 * TiB, "1.5 Tb", "1,5 Tb"},
        {5000 * TiB, "5,000.0 Tb", "5.000,0 Tb"},
        {-5, "-5 bytes", "-5 bytes"},
        {-1, "-1 bytes", "-1 bytes"},
        {-2048, "-2,048 bytes", "-2.048 bytes"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN bytes", "NAN bytes"},
        {std::numeric_limits<double>::infinity(), "INF Tb", "INF Tb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSize(English, false, true, c.value), c.english) << c.value;
        EXPECT_EQ(FormatSize(German, false, true, c.value), c.german) << c.value;
    }
}

TEST(FormatSize, BareNumberUnlessUnitsAreForcedOrHumanReadable)
{
    // With both flags false, a plain number keeps one decimal, even below 1024.
    EXPECT_EQ(FormatSize(English, false, false, 1536), "1,536.0");
    EXPECT_EQ(FormatSize(German, false, false, 1536), "1.536,0");
    EXPECT_EQ(FormatSize(English, false, true, 1536), "1.5 Kb");
    EXPECT_EQ(FormatSize(English, true, false, 1536), "1.5 Kb");
    EXPECT_EQ(FormatSize(English, true, true, 1536), "1.5 Kb");
}

} // namespace

namespace {

// A style with a language's own words for units and a spaced percent sign.
TNumberStyle Russian()
{
    // Non-breaking space groups the digits and a comma marks decimals; the spaced percent sign and
    // the unit words are set afterwards.
    TNumberStyle style{"\u00A0", ","};
    style.Percent = "\u00A0%";
    style.Units = {{"byte", "байт"}, {"bytes", "байт"}, {"Kb", "Кб"}, {"Tb", "Тб"}, {"bps", "бит/с"},
                   {"Kbps", "Кбит/с"}, {"Gbps", "Гбит/с"}, {"MHz", "МГц"}};
    return style;
}

TEST(UnitWords, AreWrittenInTheStylesWordsWhereItHasThem)
{
    const TNumberStyle russian = Russian();
    // Runs one formatter under the English and Russian styles and returns the two texts as a pair.
    const auto both = [&](auto format) { return std::pair(format(English), format(russian)); };
    // BitRateText also steps by 1024: 8000 / 1024 = 7.8125, shown as "7.8 Kbps". The `%%` after a
    // number becomes the style's Percent text.
    const std::pair<std::pair<std::string, std::string>, std::pair<const char*, const char*>> cases[] = {
        {both([](const TNumberStyle& s) { return FormatSize(s, true, true, 0); }), {"0 bytes", "0 байт"}},
        {both([](const TNumberStyle& s) { return FormatSize(s, true, true, 1); }), {"1 byte", "1 байт"}},
        {both([](const TNumberStyle& s) { return FormatSize(s, false, true, 1536); }), {"1.5 Kb", "1,5 Кб"}},
        // A word the style lacks stays English.
        {both([](const TNumberStyle& s) { return FormatSize(s, false, true, 3.5 * 1048576); }), {"3.5 Mb", "3,5 Mb"}},
        {both([](const TNumberStyle& s) { return FormatSize(s, false, true, 2048.0 * 1099511627776.0); }), {"2,048.0 Tb", "2\u00A0048,0 Тб"}},
        {both([](const TNumberStyle& s) { return BitRateText(s, 336); }), {"336 bps", "336 бит/с"}},
        {both([](const TNumberStyle& s) { return BitRateText(s, 8000); }), {"7.8 Kbps", "7,8 Кбит/с"}},
        {both([](const TNumberStyle& s) { return BitRateText(s, 3.0 * 1073741824.0); }), {"3.0 Gbps", "3,0 Гбит/с"}},
        {both([](const TNumberStyle& s) { return FormatValue(s, "%.0n MHz", 2096); }), {"2,096 MHz", "2\u00A0096 МГц"}},
        {both([](const TNumberStyle& s) { return FormatValue(s, "%.3n V", 1.2); }), {"1.200 V", "1,200 V"}},
        {both([](const TNumberStyle& s) { return FormatValue(s, "%.0n%%", 96); }), {"96%", "96\u00A0%"}},
        // Only the format's own last word is a unit: text after a number is
        // the format's, not a unit to swap.
        {both([](const TNumberStyle& s) { return FormatValue(s, "%.0n", 5); }), {"5", "5"}},
    };
    for (const auto& [got, want] : cases) {
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.second, want.second);
    }
}

} // namespace
