#pragma once
// The number style of every text the gadget shows: "%.Nn" placeholders write a
// number in fixed point with N decimals (halves rounded to even) and the
// locale's separators; "%s" takes a text; "%%" writes the locale's percent
// sign ("%", or a no-break space and "%" where the language writes "96 %").

#include "Texts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The locale's separators and the user's words for units, captured once at
// start and handed to whoever formats.
struct TNumberStyle {
    TNumberStyle() = default;
    TNumberStyle(std::string thousandSeparator, std::string decimalSeparator)
        : ThousandSeparator(std::move(thousandSeparator)), DecimalSeparator(std::move(decimalSeparator))
    {
    }

    std::string ThousandSeparator = ",";
    std::string DecimalSeparator = ".";
    // What "%%" writes.
    std::string Percent = "%";
    // Unit words in the user's language by their English word ("bytes",
    // "Kb", "MHz", "Kbps"…); a word not listed is written in English.
    std::vector<std::pair<std::string, std::string>> Units;

    static TNumberStyle English() { return {}; }
    bool operator==(const TNumberStyle&) const = default;

    // `english` in the user's words.
    std::string_view Unit(std::string_view english) const;
};

// The English unit words the gadget writes, each translated into the user's
// words when the style is captured.
inline constexpr std::array<const char*, 21> UnitWords = {
    Tellvane::Tn("byte"), Tellvane::Tn("bytes"), Tellvane::Tn("Kb"),   Tellvane::Tn("Mb"),   Tellvane::Tn("Gb"),
    Tellvane::Tn("Tb"),   Tellvane::Tn("bit"),   Tellvane::Tn("bits"), Tellvane::Tn("bps"),  Tellvane::Tn("Kbps"),
    Tellvane::Tn("Mbps"), Tellvane::Tn("Gbps"),  Tellvane::Tn("Tbps"), Tellvane::Tn("V"),    Tellvane::Tn("MHz"),
    Tellvane::Tn("C"),    Tellvane::Tn("W"),     Tellvane::Tn("RPM"),  Tellvane::Tn("Hz"),   Tellvane::Tn("L/h"),
    Tellvane::Tn("/s"),
};

// A pattern that does not fit its arguments (an unknown placeholder, a text
// where a number is wanted, too few arguments).
class EFormatError : public std::runtime_error {
public:
    explicit EFormatError(std::string_view pattern);
};

using TFormatArg = std::variant<double, std::string_view>;

// Fills `pattern` with `args` in order. Raises EFormatError on a mismatch.
std::string FormatPattern(const TNumberStyle& style, std::string_view pattern, std::initializer_list<TFormatArg> args);

// A sensor value through its type's value format; the empty format gives empty
// text. The format's last word, a unit ("%.0n MHz"), is written in the style's words.
std::string FormatValue(const TNumberStyle& style, std::string_view format, double value);

// The nearest whole number, halves to even (the rounding used everywhere).
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

// RoundHalfEven as a 32-bit integer, clamped to the 32-bit range first: a fast
// disk's byte rate passes 2^31, and converting it unclamped is undefined. A value
// that is not a number gives `notANumber`.
std::int32_t RoundToInt32(double v, std::int32_t notANumber);

// The display text of a byte amount or byte rate: with units ("1.5 Kb",
// "1,023 bytes", "1 byte", in the style's words) when `forceUnits` or `humanRead` is set, otherwise the
// bare number with one decimal. Units step by 1024.
std::string FormatSize(const TNumberStyle& style, bool humanRead, bool forceUnits, double value);

// A network rate in bits a second, always with its unit: "Kbps" … "Tbps"
// from 1024 on ("7.8 Kbps"); below, "bps" above 8 bits ("336 bps") and
// plain bits up to 8 ("0 bits", "1 bit"); in the style's words.
std::string BitRateText(const TNumberStyle& style, double bits);
