/*
 * Turns numbers into display text under a TNumberStyle. FormatPattern walks a pattern and fills
 * its placeholders in order from a list of number or text arguments, handing each number to
 * AppendNumber, which prints it in fixed point with to_chars and then regroups the whole part with
 * the style's separators. FormatValue, FormatSize and BitRateText are built on FormatPattern; the
 * last two pick a unit in 1024 steps through InSteps, and every unit word passes through
 * TNumberStyle::Unit. A pattern that does not fit its arguments throws EFormatError.
 */
#include "NumberStyle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

EFormatError::EFormatError(std::string_view pattern)
    : std::runtime_error("Format '" + std::string(pattern) + "' invalid or incompatible with argument")
{
}

namespace {

// `value` in fixed point with `decimals` decimals, grouped and with the style's separators.
void AppendNumber(std::string& out, const TNumberStyle& style, double value, int decimals)
{
    // NaN and infinity become fixed words before to_chars, so the digits below are always those of
    // a finite value.
    if (std::isnan(value)) { out += "NAN"; return; }
    if (std::isinf(value)) { out += value < 0 ? "-INF" : "INF"; return; }

    // to_chars rounds the exact binary value; an exact tie goes to the even digit.
    std::array<char, 400> digits{};
    // A result that does not fit the buffer comes back as an error code, reported as EFormatError
    // with "%n" as the pattern.
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc{}) throw EFormatError("%n");
    std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));

    bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

    // A value that rounds to zero is written without a minus sign.
    if (negative && text.find_first_not_of("0.") != std::string_view::npos) out += '-';
    // A separator goes before each digit with a multiple of three digits after it: "1234567" has
    // seven digits, so separators come before the second and the fifth, giving "1,234,567".
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += style.ThousandSeparator;
        out += whole[i];
    }
    // With zero decimals to_chars writes no point, so no decimal separator is written either.
    if (!fraction.empty()) {
        out += style.DecimalSeparator;
        out += fraction;
    }
}

} // namespace

std::string FormatPattern(const TNumberStyle& style, std::string_view pattern, std::initializer_list<TFormatArg> args)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%') { out += c; continue; }
        // A lone '%' at the end of the pattern is an error.
        if (++i >= pattern.size()) throw EFormatError(pattern);
        // "%%" writes the style's percent sign and uses no argument.
        if (pattern[i] == '%') { out += style.Percent; continue; }

        // Without ".N" a number gets two decimals.
        int decimals = 2;
        if (pattern[i] == '.') {
            std::size_t start = ++i;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') ++i;
            // One or two digits must follow the point, and a letter must follow them: "%.1n" gives
            // one decimal, while "%.n", "%.123n" and a pattern ending in "%.1" throw.
            if (i == start || i - start > 2 || i >= pattern.size()) throw EFormatError(pattern);
            decimals = std::stoi(std::string(pattern.substr(start, i - start)));
        }
        // Arguments are used strictly in order; any left over when the pattern ends are ignored.
        if (next == args.end()) throw EFormatError(pattern);
        const TFormatArg& arg = *next++;
        if (pattern[i] == 'n' && std::holds_alternative<double>(arg))
            AppendNumber(out, style, std::get<double>(arg), decimals);
        else if (pattern[i] == 's' && std::holds_alternative<std::string_view>(arg))
            out += std::get<std::string_view>(arg);
        else
            throw EFormatError(pattern);
    }
    return out;
}

// The first pair with a matching English word wins; a word not listed comes back as given.
std::string_view TNumberStyle::Unit(std::string_view english) const
{
    for (const auto& [word, local] : Units)
        if (word == english) return local;
    return english;
}

std::string FormatValue(const TNumberStyle& style, std::string_view format, double value)
{
    if (format.empty()) return {};
    std::string out = FormatPattern(style, format, {value});
    const std::size_t space = format.rfind(' ');
    // The unit is swapped only when the style lists units and the last word of the format holds no
    // '%': "%.0n MHz" swaps "MHz", while "%.0n %%" is kept as it is.
    if (style.Units.empty() || space == std::string_view::npos || format.find('%', space) != std::string_view::npos) return out;
    const std::string_view unit = format.substr(space + 1);
    const std::string_view local = style.Unit(unit);
    // The text after the last space holds no placeholder, so it was copied verbatim and the output
    // ends with exactly that word.
    if (local != unit) out.replace(out.size() - unit.size(), unit.size(), local);
    return out;
}

namespace {

// `value` with the largest unit of 1024 steps that leaves at least 1: the
// words of each step are `words` (the size's, or the rate's).
std::string InSteps(const TNumberStyle& style, double value, const std::array<std::string_view, 4>& words)
{
    // The loop stops at the last word, so anything larger is written in it. For 1,500,000:
    // 1,500,000 ≥ 1024 × 1024, so the divisor becomes 1,048,576, the word is "Mb" and the text is
    // "1.4 Mb".
    double divisor = 1024.0;
    std::size_t step = 0;
    while (step + 1 < words.size() && value >= divisor * 1024.0) {
        divisor *= 1024.0;
        ++step;
    }
    return FormatPattern(style, "%.1n %s", {value / divisor, style.Unit(words[step])});
}

} // namespace

std::string FormatSize(const TNumberStyle& style, bool humanRead, bool forceUnits, double value)
{
    // With neither flag set the bare number is written with one decimal.
    if (!forceUnits && !humanRead) return FormatPattern(style, "%.1n", {value});
    if (!(value >= 1024.0)) // below 1024, negative, or not a number
        return FormatPattern(style, "%.0n %s", {value, style.Unit(RoundHalfEven(value) == 1.0 ? "byte" : "bytes")});
    return InSteps(style, value, {"Kb", "Mb", "Gb", "Tb"});
}

std::string BitRateText(const TNumberStyle& style, double bits)
{
    // Below 1024 the size's words would be bytes ("336 bytesps"): a number
    // of bits is written in bits.
    if (!(bits >= 1024.0)) {
        // Above 8 and below 1024 the word is "bps"; at 8 or below it is "bit" or "bits".
        if (bits > 8) return FormatPattern(style, "%.0n %s", {bits, style.Unit("bps")});
        return FormatPattern(style, "%.0n %s", {bits, style.Unit(RoundHalfEven(bits) == 1.0 ? "bit" : "bits")});
    }
    return InSteps(style, bits, {"Kbps", "Mbps", "Gbps", "Tbps"});
}

std::int32_t RoundToInt32(double v, std::int32_t notANumber)
{
    if (std::isnan(v)) return notANumber;
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    // Rounding and clamping happen in double, so the cast always gets a value inside the 32-bit
    // range.
    return static_cast<std::int32_t>(std::clamp(RoundHalfEven(v), Lowest, Highest));
}
