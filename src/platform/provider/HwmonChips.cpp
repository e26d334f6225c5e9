/*
 * Finds the hwmon chips in a class folder and reads their sensors. ChipsIn takes each "hwmon"
 * entry, resolves its folder, name and attribute folder in MakeChip, skips unnamed or already-seen
 * chips, and has DiscoverAttributes choose the sensor files with their labels, scale, range and
 * temperature limits. ReadChip then reads those files into scaled values, dropping implausible
 * ones. HwmonClassLinks lists the class folder's entries with their link targets, which TakeSample
 * compares between rediscoveries to decide whether the chips found can be kept.
 */
#include "HwmonChips.h"

#include "ProviderText.h"

#include <charconv>
#include <map>
#include <set>

namespace {

std::optional<double> ParseNumber(const std::optional<std::string>& text)
{
    // Any characters after the number, as in "12abc", make the whole text none rather than a
    // partial value.
    if (!text || text->empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    return v;
}

struct TAttributeKind {
    std::string_view Prefix;
    std::string_view Kind;
    std::string_view Type;
    std::string_view PlainName;
    double Scale;    // raw value times Scale gives the program's unit
    double Min, Max; // physically possible range after scaling
};

// The row index is the first half of DiscoverAttributes' map key, so a chip's attributes come out
// in this table's order and then by number. A pwm raw value of 255 scales to 100.
constexpr TAttributeKind Kinds[] = {
    {"temp", "temperature", "Temperature", "Temperature", 1e-3, -40.0, 150.0},
    {"fan", "fan", "Fan", "Fan", 1.0, 0.0, 30000.0},
    {"in", "voltage", "Voltage", "Voltage", 1e-3, -300.0, 300.0},
    {"power", "power", "Power", "Power", 1e-6, 0.0, 5000.0},
    {"energy", "power", "Power", "Power", 1e-6, 0.0, 1e15},
    {"pwm", "control", "Control", "Fan Control", 100.0 / 255.0, 0.0, 100.0},
    {"freq", "clock", "Clock", "Clock", 1e-6, 0.0, 100000.0},
};

// Splits "temp12_input" into ("temp", 12, "_input").
bool SplitAttribute(std::string_view file, std::string_view& prefix, int& index, std::string_view& suffix)
{
    // A name without digits, or one that starts with a digit, is not an attribute. "pwm1" splits
    // into ("pwm", 1, "").
    std::size_t digits = file.find_first_of("0123456789");
    if (digits == std::string_view::npos || digits == 0) return false;
    std::size_t end = file.find_first_not_of("0123456789", digits);
    if (end == std::string_view::npos) end = file.size();
    prefix = file.substr(0, digits);
    suffix = file.substr(end);
    // A number too large for an int fails here and skips the file.
    auto [p, ec] = std::from_chars(file.data() + digits, file.data() + end, index);
    return ec == std::errc{};
}

// The chip's sensor attributes with their labels. power prefers _average to
// _input, and keeps _input to fall back on.
std::vector<TChipAttribute> DiscoverAttributes(const TRootFs& fs, const std::string& attrDir, const std::string& chip)
{
    struct TFound {
        std::string Base, File, Fallback;
    };
    std::map<std::pair<int, int>, TFound> inputs; // (kind, index) -> files
    for (const std::string& file : fs.List(attrDir)) {
        std::string_view prefix, suffix;
        int index = 0;
        if (!SplitAttribute(file, prefix, index, suffix)) continue;
        for (int k = 0; k < int(std::size(Kinds)); ++k) {
            if (Kinds[k].Prefix != prefix) continue;
            bool isPwm = prefix == "pwm";
            // Prefixes are distinct, so the loop stops at the matching row, even for files it does
            // not want, such as "temp1_max".
            bool wanted = isPwm ? suffix.empty() : (suffix == "_input" || (prefix == "power" && suffix == "_average"));
            if (!wanted) break;
            TFound& found = inputs[std::pair{k, index}];
            found.Base = std::string(prefix) + std::to_string(index);
            // Whatever order the two files are listed in, power1_average ends up as File and
            // power1_input as Fallback.
            if (suffix == "_average") {
                if (!found.File.empty()) found.Fallback = found.File;
                found.File = file;
            } else if (found.File.empty()) {
                found.File = file;
            } else {
                found.Fallback = file;
            }
            break;
        }
    }
    std::vector<TChipAttribute> attributes;
    attributes.reserve(inputs.size());
    for (const auto& [key, source] : inputs) {
        const auto label = fs.ReadText(attrDir + "/" + source.Base + "_label");
        // The prefix came from Kinds, so DescribeAttribute finds its row and the dereference holds
        // a value.
        TChipAttribute a = *DescribeAttribute(Kinds[key.first].Prefix, key.second, label.value_or(""));
        a.File = source.File;
        a.FallbackFile = source.Fallback;
        if (a.Kind == "temperature") {
            const std::string base = attrDir + "/" + source.Base;
            const auto limit = [&](const char* suffix) -> std::optional<double> {
                const auto raw = ParseNumber(fs.ReadText(base + suffix));
                // Limits are scaled like the input: a temp1_max of 95000 gives 95.0.
                return raw ? std::optional<double>(*raw * a.Scale) : std::nullopt;
            };
            a.Limits = TemperatureLimits(chip, limit("_max"), limit("_crit"), limit("_emergency"));
        }
        attributes.push_back(std::move(a));
    }
    return attributes;
}

} // namespace

TTemperatureLimits TemperatureLimits(std::string_view chip, std::optional<double> max, std::optional<double> crit,
                                     std::optional<double> emergency)
{
    if (chip == "amdgpu" || chip == "xe") max.reset();
    // Only limits from 20 to 150 °C are kept, and any other value counts as absent.
    const auto plausible = [](std::optional<double> limit) {
        return limit && *limit >= 20.0 && *limit <= 150.0 ? limit : std::nullopt;
    };
    max = plausible(max);
    crit = plausible(crit);
    emergency = plausible(emergency);
    TTemperatureLimits limits;
    // With max 90 and only emergency 105, the limits are {90, 105}. With no max, crit 100 and
    // emergency 110, they are {100, 110}. With crit 100 alone, only the critical limit of 100 is
    // set.
    if (max) {
        limits = {max, crit ? crit : emergency};
    } else if (crit && emergency && *emergency > *crit) {
        limits = {crit, emergency};
    } else {
        limits.Critical = crit ? crit : emergency;
    }
    // With max 100 and crit 90, only the high limit of 100 remains.
    if (limits.High && limits.Critical && *limits.Critical < *limits.High) limits.Critical.reset();
    return limits;
}

std::optional<TChipAttribute> DescribeAttribute(std::string_view prefix, int index, const std::string& label)
{
    for (const TAttributeKind& kind : Kinds) {
        if (kind.Prefix != prefix) continue;
        TChipAttribute a;
        a.Kind = kind.Kind;
        a.Type = kind.Type;
        a.Attribute = std::string(prefix) + std::to_string(index);
        a.Scale = kind.Scale;
        a.Min = kind.Min;
        a.Max = kind.Max;
        a.IsEnergy = kind.Prefix == "energy";
        // A temperature whose raw value is 0 is skipped by ReadChip.
        a.ZeroIsNoValue = kind.Prefix == "temp";
        // A label that shows nothing (only blanks or control characters) is none.
        a.Name = CleanName(label).empty() ? std::string(kind.PlainName) + " #" + std::to_string(index) : label;
        return a;
    }
    return std::nullopt;
}

namespace {

THwmonChip MakeChip(const TRootFs& fs, const std::string& dir)
{
    THwmonChip chip;
    // The folder is resolved so that two entries linking to one chip share a Dir and the second is
    // dropped in ChipsIn.
    chip.Dir = fs.ResolveDir(dir);
    chip.AttrDir = chip.Dir;
    if (auto name = fs.ReadText(chip.Dir + "/name")) {
        chip.Name = *name;
    } else if (auto oldName = fs.ReadText(chip.Dir + "/device/name")) {
        // Older drivers keep the name and the attributes on the device.
        chip.Name = *oldName;
        chip.AttrDir = fs.ResolveDir(chip.Dir + "/device");
    }
    chip.DeviceName = fs.LinkName(chip.Dir + "/device").value_or("");
    return chip;
}

} // namespace

std::vector<THwmonChip> ChipsIn(const TRootFs& fs, const std::string& dir, const std::string& unnamed)
{
    std::vector<THwmonChip> chips;
    std::set<std::string> seen;
    for (const std::string& entry : fs.List(dir)) {
        if (!entry.starts_with("hwmon")) continue;
        THwmonChip chip = MakeChip(fs, dir + "/" + entry);
        if (chip.Name.empty()) chip.Name = unnamed;
        // A name containing '/' is skipped, like an empty one.
        if (chip.Name.empty() || chip.Name.find('/') != std::string::npos) continue;
        if (!seen.insert(chip.Dir).second) continue;
        chip.Attributes = DiscoverAttributes(fs, chip.AttrDir, chip.Name);
        chips.push_back(std::move(chip));
    }
    // Chips that name and device leave alike are told apart by their position.
    std::map<std::string, int> alike;
    // Two chips with the same Key get Positions 1 and 2 in listing order. A chip whose Key is
    // unique keeps its default Position.
    for (const THwmonChip& chip : chips) ++alike[chip.Key()];
    std::map<std::string, int> position;
    for (THwmonChip& chip : chips)
        if (alike[chip.Key()] > 1) chip.Position = ++position[chip.Key()];
    return chips;
}

std::vector<THwmonChip> FindHwmonChips(const TRootFs& fs) { return ChipsIn(fs, "/sys/class/hwmon"); }

std::vector<std::string> HwmonClassLinks(const TRootFs& fs)
{
    std::vector<std::string> links;
    for (const std::string& entry : fs.List("/sys/class/hwmon"))
        links.push_back(entry + " -> " + fs.LinkTarget("/sys/class/hwmon/" + entry).value_or(""));
    return links;
}

std::vector<TChipReading> ReadChip(const TRootFs& fs, const THwmonChip& chip)
{
    std::vector<TChipReading> readings;
    readings.reserve(chip.Attributes.size());
    for (const TChipAttribute& a : chip.Attributes) {
        auto raw = ParseNumber(fs.ReadText(chip.AttrDir + "/" + a.File));
        // The fallback is read only when the main file is missing or does not parse whole.
        if (!raw && !a.FallbackFile.empty()) raw = ParseNumber(fs.ReadText(chip.AttrDir + "/" + a.FallbackFile));
        if (!raw) continue;
        const double value = *raw * a.Scale;
        // The negated test also rejects NaN, which fails both comparisons.
        if (!(value >= a.Min && value <= a.Max)) continue;
        if (a.ZeroIsNoValue && *raw == 0) continue;
        // Each reading points into chip.Attributes, so it stays valid only while that vector is
        // unchanged.
        readings.push_back({&a, value});
    }
    return readings;
}
