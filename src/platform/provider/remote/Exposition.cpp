/*
 * Parses text in the Prometheus exposition format into a TExposition: samples with name, labels,
 * value and optional timestamp, plus the HELP and TYPE texts by metric name. ParseExposition cuts
 * the text at each '\n', trims blanks and '\r', and passes each line to ParseComment or
 * ParseSample. Those walk the line with a TLineReader and return either nothing or an error
 * message. The first error stops parsing and is reported with its line number through `error`.
 * When a keep filter is given, HELP and TYPE are dropped, and rejected samples are still parsed,
 * though only to check them for errors.
 */
#include "Exposition.h"

#include "Texts.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Digits may only follow the first character (see NameChar), so "1abc" is no name.
bool NameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9'); }
bool Blank(char c) { return c == ' ' || c == '\t'; }

// Reads the text's parts from left to right; each step says what broke.
class TLineReader {
public:
    explicit TLineReader(std::string_view line) : FLine(line) {}

    bool AtEnd() const { return FAt >= FLine.size(); }
    // Gives '\0' past the end, so Take and the checks after a step fail there without a bounds
    // check of their own.
    char Peek() const { return AtEnd() ? '\0' : FLine[FAt]; }
    void SkipBlanks()
    {
        while (!AtEnd() && Blank(FLine[FAt])) ++FAt;
    }
    bool Take(char c)
    {
        if (Peek() != c) return false;
        ++FAt;
        return true;
    }
    // A metric name ([a-zA-Z_:][a-zA-Z0-9_:]*), or a label name (no ':').
    std::optional<std::string_view> Name(bool label)
    {
        const std::size_t start = FAt;
        // On failure the position is not moved. A label name stops before ':', so in "a:b=..." the
        // label is "a" and the '=' check then fails.
        if (AtEnd() || !NameStart(FLine[FAt]) || (label && FLine[FAt] == ':')) return std::nullopt;
        while (!AtEnd() && NameChar(FLine[FAt]) && !(label && FLine[FAt] == ':')) ++FAt;
        return FLine.substr(start, FAt - start);
    }
    // A double-quoted label value with its escapes, into `value` (nullptr:
    // only checked).
    bool Quoted(std::string* value)
    {
        if (!Take('"')) return false;
        while (!AtEnd()) {
            // The plain run up to the next quote or escape, in one piece.
            const std::size_t stop = FLine.find_first_of("\"\\", FAt);
            // No closing quote anywhere in the rest of the line: the value is unterminated.
            if (stop == std::string_view::npos) break;
            if (value) value->append(FLine.data() + FAt, stop - FAt);
            FAt = stop + 1;
            if (FLine[stop] == '"') return true;
            if (AtEnd()) return false;
            const char e = FLine[FAt++];
            if (e != 'n' && e != '\\' && e != '"') return false;
            if (value) *value += e == 'n' ? '\n' : e;
        }
        return false;
    }
    // The next blank-separated word.
    std::string_view Word()
    {
        const std::size_t start = FAt;
        while (!AtEnd() && !Blank(FLine[FAt])) ++FAt;
        return FLine.substr(start, FAt - start);
    }
    std::string_view Rest() const { return FLine.substr(std::min(FAt, FLine.size())); }

private:
    std::string_view FLine;
    std::size_t FAt = 0;
};

// A piece of a broken line as an error message quotes it: at most 40 bytes,
// control characters (a NUL among them) as "?".
std::string Quoted40(std::string_view text)
{
    std::string shown(text.substr(0, 40));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

} // namespace

std::optional<double> ParseSampleValue(std::string_view text)
{
    std::string_view digits = text;
    // std::from_chars takes no leading '+', so it is dropped first: "+1.5" gives 1.5.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A NaN that from_chars accepted ("nan", "nan(...)") is refused here, so only the exact word
    // below yields NaN. An empty text or a lone "+" fails too.
    if (!digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() && !std::isnan(value)) return value;
    // The words Go writes, in any letter case.
    const auto is = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("nan")) return std::numeric_limits<double>::quiet_NaN();
    if (is("+inf") || is("inf")) return std::numeric_limits<double>::infinity();
    if (is("-inf")) return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

namespace {

// "\\" and "\n" in a HELP text.
std::string UnescapeHelp(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before anything else, or at the end, is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == 'n')) {
            out += text[++i] == 'n' ? '\n' : '\\';
        } else {
            out += text[i];
        }
    }
    return out;
}

// A comment line: HELP and TYPE are kept, any other comment is skipped.
std::optional<std::string> ParseComment(std::string_view line, TExposition& out, bool keep)
{
    // Drops the '#'.
    TLineReader r(line.substr(1));
    r.SkipBlanks();
    const std::string_view keyword = r.Word();
    // Any other comment, "#" alone among them, is skipped without error.
    if (keyword != "HELP" && keyword != "TYPE") return std::nullopt;
    r.SkipBlanks();
    const auto name = r.Name(false);
    // The name must end at a blank or the line's end: "# HELP a-b x" fails here.
    if (!name || !(r.AtEnd() || Blank(r.Peek()))) return Tellvane::Args(Tellvane::Tr("a %1 line without a metric name"), {keyword});
    r.SkipBlanks();
    if (keyword == "HELP") {
        // A later HELP for the same name replaces the earlier one.
        if (keep) out.Help[std::string(*name)] = UnescapeHelp(r.Rest());
        return std::nullopt;
    }
    const std::string_view type = r.Word();
    r.SkipBlanks();
    // The type must be one of the five words, with nothing after it.
    if (!r.AtEnd() || !(type == "counter" || type == "gauge" || type == "histogram" || type == "summary" || type == "untyped"))
        return Tellvane::Args(Tellvane::Tr("an unknown metric type \"%1\""), {Quoted40(type)});
    if (keep) out.Types[std::string(*name)] = std::string(type);
    return std::nullopt;
}

std::optional<std::string> ParseSample(std::string_view line, TExposition& out, TKeepSample keep)
{
    TLineReader r(line);
    const auto name = r.Name(false);
    if (!name) return Tellvane::Tr("a sample without a metric name");
    // A sample not kept is read through all the same, for its errors.
    const bool kept = !keep || keep(*name);
    TMetricSample sample;
    if (kept) sample.Name = std::string(*name);
    r.SkipBlanks();
    if (r.Take('{')) {
        r.SkipBlanks();
        // "{}" is accepted, and so is a trailing comma ("{a=\"1\",}"), since `continue` leads
        // straight back to the '}' check.
        while (!r.Take('}')) {
            const auto label = r.Name(true);
            if (!label) return Tellvane::Tr("a label without a name");
            r.SkipBlanks();
            if (!r.Take('=')) return Tellvane::Args(Tellvane::Tr("label %1 without \"=\""), {*label});
            r.SkipBlanks();
            std::string value;
            // With nullptr the value is checked but no string is built.
            if (!r.Quoted(kept ? &value : nullptr))
                return Tellvane::Args(Tellvane::Tr("label %1 without a properly quoted value"), {*label});
            if (kept) {
                if (sample.Labels.empty()) sample.Labels.reserve(4);
                sample.Labels.emplace_back(std::string(*label), std::move(value));
            }
            r.SkipBlanks();
            if (r.Take(',')) {
                r.SkipBlanks();
                continue;
            }
            if (r.Peek() != '}') return std::string("labels not closed by \"}\"");
        }
        r.SkipBlanks();
    }
    // A line that ends after the name or labels gives an empty word and so the "no number" error.
    const std::string_view valueText = r.Word();
    const auto value = ParseSampleValue(valueText);
    if (!value) return Tellvane::Args(Tellvane::Tr("a value that is no number: \"%1\""), {Quoted40(valueText)});
    sample.Value = *value;
    r.SkipBlanks();
    if (!r.AtEnd()) {
        const std::string_view stamp = r.Word();
        std::int64_t ms = 0;
        // Accepts a leading '-' but not '+'.
        const auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), ms);
        if (ec != std::errc{} || end != stamp.data() + stamp.size()) return Tellvane::Args(Tellvane::Tr("a timestamp that is no integer: \"%1\""), {Quoted40(stamp)});
        sample.TimestampMs = ms;
        r.SkipBlanks();
        if (!r.AtEnd()) return Tellvane::Tr("text after the timestamp");
    }
    // A sample the filter refused gets here too, so its errors have been reported, but it is not
    // stored.
    if (kept) out.Samples.push_back(std::move(sample));
    return std::nullopt;
}

// Outlives every call, so the reference Label returns for a missing label stays valid.
const std::string NoLabel;

} // namespace

const std::string& TMetricSample::Label(std::string_view name) const
{
    // Linear search; with duplicate label names the first one wins.
    for (const auto& [key, value] : Labels)
        if (key == name) return value;
    return NoLabel;
}

std::optional<TExposition> ParseExposition(std::string_view text, std::string& error, TKeepSample keep)
{
    TExposition out;
    std::size_t number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++number;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // May pass the text's end, which ends the loop. A last line without '\n' is still parsed,
        // and a final '\n' adds no empty line.
        pos = end + 1;
        // Checked before trimming, so leading and trailing blanks count toward the limit.
        if (line.size() > ExpositionLineLimit) {
            error = Tellvane::Args(Tellvane::Tr("line %1 is longer than %2 bytes"),
                                   {std::to_string(number), std::to_string(ExpositionLineLimit)});
            return std::nullopt;
        }
        while (!line.empty() && (Blank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
        while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
        if (line.empty()) continue;
        // HELP and TYPE are kept only when there is no filter.
        const auto problem = line.front() == '#' ? ParseComment(line, out, !keep) : ParseSample(line, out, keep);
        if (problem) {
            error = Tellvane::Args(Tellvane::Tr("line %1: %2"), {std::to_string(number), *problem});
            return std::nullopt;
        }
    }
    return out;
}
