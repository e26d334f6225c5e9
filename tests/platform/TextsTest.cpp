// The program's texts: the arguments put into a translated text, and the
// translation asked where one is set.

#include "Texts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(Texts, ArgumentsGoWhereTheirNumbersStandInTheText)
{
    const struct {
        const char* Text;
        std::initializer_list<std::string_view> Args;
        const char* Expected;
    } cases[] = {
        {"%1 is not a folder", {"/tmp/x"}, "/tmp/x is not a folder"},
        {"%2 before %1", {"one", "two"}, "two before one"},  // a translation's own order
        {"%1 and %1", {"a"}, "a and a"},
        {"100% sure, %1", {"yes"}, "100% sure, yes"},        // a % without a number stays
        {"%3 has no argument", {"a"}, "%3 has no argument"}, // so does one beyond the arguments
        {"ends in %", {}, "ends in %"},
        {"%1", {"%2"}, "%2"},                                // an argument is not read again
        {"%10", {"x"}, "x0"},                                // one digit: %1 then 0
    };
    for (const auto& c : cases) EXPECT_EQ(Tellvane::Args(c.Text, c.Args), c.Expected) << c.Text;
}

TEST(Texts, TrGivesTheTranslationWhereThereIsOneAndTheEnglishTextElsewhere)
{
    EXPECT_EQ(Tellvane::Tr("Settings"), "Settings") << "without a translation";
    const std::map<std::string, std::string> german{{"Settings", "Einstellungen"}};
    Tellvane::SetTranslator([&](const char* english) -> std::optional<std::string> {
        const auto it = german.find(english);
        return it == german.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_EQ(Tellvane::Tr("Settings"), "Einstellungen");
    EXPECT_EQ(Tellvane::Tr("Sensors"), "Sensors") << "a text the translation lacks stays English";
    Tellvane::SetTranslator(nullptr);
    EXPECT_EQ(Tellvane::Tr("Settings"), "Settings");
}

} // namespace
