#include "HardwareProvider.h"

#include "AsciiText.h"
#include "SourceReader.h"
#include "Texts.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <set>

// Result objects made from items the first time a statement needs them all:
// most samples are only asked for a few identifiers.
class TLazyObjects {
public:
    template <class TMake>
    std::shared_ptr<const TWbemObjects> Get(TMake&& make) const
    {
        std::call_once(FMade, [&] { FObjects = std::make_shared<const TWbemObjects>(make()); });
        return FObjects;
    }

private:
    mutable std::once_flag FMade;
    mutable std::shared_ptr<const TWbemObjects> FObjects;
};

// One source's items as last read.
struct THardwareProvider::TPart {
    TTime Taken;            // when its reading began
    std::uint64_t Cycle = 0; // the refresh cycle it was read for (0: none)
    THardwareSample Items;
    TLazyObjects HardwareObjects, SensorObjects;

    std::shared_ptr<const TWbemObjects> Objects(bool hardware) const
    {
        return hardware ? HardwareObjects.Get([&] { return ::HardwareObjects(Items.Hardware); })
                        : SensorObjects.Get([&] { return ::SensorObjects(Items.Sensors); });
    }
};

// The full listing: every source's part, in the sources' order.
struct THardwareProvider::TWhole {
    TWhole(TParts parts, std::shared_ptr<const THardwareSample> sample) : Parts(std::move(parts)), Sample(std::move(sample)) {}

    TParts Parts;
    std::shared_ptr<const THardwareSample> Sample;
    TLazyObjects HardwareObjects, SensorObjects;

    std::shared_ptr<const TWbemObjects> Objects(bool hardware) const
    {
        return (hardware ? HardwareObjects : SensorObjects).Get([&] {
            TWbemObjects all;
            for (const auto& part : Parts) {
                const auto objects = part->Objects(hardware);
                all.insert(all.end(), objects->begin(), objects->end());
            }
            return all;
        });
    }
};

// Cumulative counters of the previous sample, by sensor identifier, and what
// was found about the hardware.
struct THardwareProvider::TCounters {
    struct TSource {
        std::optional<TTime> Taken;
        std::map<std::string, double> Values;
        std::shared_ptr<const TPart> Last; // the sample before
    };
    std::array<TSource, HardwareSourceCount> Sources;
    std::map<std::string, double> Next;
    std::optional<TTime> FoundAt;
    TDiscovery Found;
    // The hwmon class folder as it was when its chips were last looked for
    // (each entry with its link), and when they were looked for in full.
    std::vector<std::string> ChipLinks;
    std::optional<TTime> ChipsFoundAt;
    // The sensors of each video card as last read while it was awake, by the
    // card's identifier: a sleeping card is listed with them instead of being
    // woken up by a read.
    std::map<std::string, std::vector<TSensorItem>> AwakeCards;
    TLibraryGpuWatch NvidiaWatch;
};

TWbemObject HardwareObject(const THardwareItem& h)
{
    TWbemObject o("Hardware", 5);
    o.Add("HardwareType", h.HardwareType).Add("Parent", h.Parent).Add("Identifier", h.Identifier).Add("Name", h.Name);
    // Network adapters say whether they are wireless (an addition to the
    // class's properties: the settings dialog prefers such an adapter).
    if (h.HardwareType == "Network") o.Add("Wireless", h.Wireless ? 1.0 : 0.0);
    return o;
}

TWbemObject SensorObject(const TSensorItem& s)
{
    // Built afresh for every sample: the names are known and distinct.
    TWbemObject o("Sensor", 7);
    o.Add("SensorType", s.SensorType).Add("Parent", s.Parent).Add("Identifier", s.Identifier).Add("Name", s.Name).Add("Value", s.Value);
    if (s.HighLimit) o.Add("HighLimit", *s.HighLimit);
    if (s.CriticalLimit) o.Add("CriticalLimit", *s.CriticalLimit);
    return o;
}

TWbemObjects HardwareObjects(const std::vector<THardwareItem>& items)
{
    TWbemObjects out;
    out.reserve(items.size());
    for (const THardwareItem& h : items) out.push_back(HardwareObject(h));
    return out;
}

TWbemObjects SensorObjects(const std::vector<TSensorItem>& items)
{
    TWbemObjects out;
    out.reserve(items.size());
    for (const TSensorItem& s : items) out.push_back(SensorObject(s));
    return out;
}

namespace {

// Identifier prefixes of each source's items.
constexpr std::pair<std::string_view, THardwareSource> SourcePrefixes[] = {
    {"/cpu/", THardwareSource::Processor},      {"/ram", THardwareSource::Memory},
    {"/gpu-amd/", THardwareSource::DrmCards},    {"/gpu-intel/", THardwareSource::DrmCards},
    {"/gpu-nvidia/", THardwareSource::LibraryGpus},
    {"/nic/", THardwareSource::Network},        {"/storage/", THardwareSource::Disks},
    {"/lpc/", THardwareSource::OtherChips},     {"/hwmon/", THardwareSource::OtherChips},
    {"/motherboard", THardwareSource::OtherChips},
};

constexpr THardwareSources Bit(THardwareSource source) { return 1u << static_cast<int>(source); }

// A garbled file can name one thing twice (two "cpu1" lines in /proc/stat, an
// interface listed twice): the first keeps the identifier, so that a sensor
// chosen by its identifier stays one sensor. Identifiers are asked for
// ignoring ASCII letter case, so two that differ only in case are one too.
template <class TItem>
void KeepFirstOfEachIdentifier(std::vector<TItem>& items)
{
    std::set<std::string_view, TLessIgnoringAsciiCase> seen;
    std::vector<bool> repeated(items.size());
    bool any = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        repeated[i] = !seen.insert(items[i].Identifier).second;
        any = any || repeated[i];
    }
    if (!any) return;
    std::vector<TItem> kept;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!repeated[i]) kept.push_back(std::move(items[i]));
    items.swap(kept);
}

// The items name the same things, in the same order, as those of the sample
// before (which held no two alike): the usual case, told without sorting.
template <class TItem>
bool SameIdentifiers(const std::vector<TItem>& before, const std::vector<TItem>& now)
{
    return before.size() == now.size() &&
           std::equal(before.begin(), before.end(), now.begin(), [](const TItem& a, const TItem& b) { return a.Identifier == b.Identifier; });
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameTextIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

THardwareSources SourcesOfQuery(const TWqlQuery& query)
{
    if (query.Match == TWqlQuery::TMatch::All || !SameTextIgnoringAsciiCase(query.Property, "Identifier"))
        return AllHardwareSources;
    THardwareSources sources = 0;
    if (query.Match == TWqlQuery::TMatch::Equals) {
        for (const auto& [prefix, source] : SourcePrefixes)
            if (StartsWithIgnoringAsciiCase(query.Literal, prefix)) sources |= Bit(source);
        return sources;
    }
    // LIKE: the text before the first wildcard must agree with the prefix as
    // far as both go.
    std::string_view fixed = query.Literal;
    fixed = fixed.substr(0, std::min(fixed.find('%'), fixed.find('_')));
    for (const auto& [prefix, source] : SourcePrefixes)
        if (StartsWithIgnoringAsciiCase(fixed, prefix) || StartsWithIgnoringAsciiCase(prefix, fixed)) sources |= Bit(source);
    return sources;
}

THardwareProvider::THardwareProvider(std::filesystem::path root, TClock clock, std::shared_ptr<IGpuLibrary> nvidia)
    : FFs(std::move(root)), FClock(std::move(clock)), FNvidia(std::move(nvidia)), FCounters(std::make_unique<TCounters>())
{
}

THardwareProvider::~THardwareProvider() = default;

std::shared_ptr<const THardwareProvider::TPart> THardwareProvider::TakeSample(THardwareSource source, std::uint64_t cycle)
{
    // Called with FSampling held.
    TTime now = FClock();
    TCounters::TSource& state = FCounters->Sources[static_cast<std::size_t>(source)];
    double seconds = state.Taken ? std::chrono::duration<double>(now - *state.Taken).count() : 0.0;
    // Resolved folders, chips and their labels are kept for a while: walking
    // links and listing folders are most of a sample's cost. Finding them
    // anew now and then finds re-plugged devices.
    if (!FCounters->FoundAt || now - *FCounters->FoundAt > RediscoveryInterval) {
        FFs.ForgetResolvedFolders();
        FCounters->FoundAt = now;
        auto processorName = std::move(FCounters->Found.ProcessorName);
        auto nvidiaNames = std::move(FCounters->Found.NvidiaNames);
        auto chips = std::move(FCounters->Found.ClassChips);
        FCounters->Found = {};
        FCounters->Found.ProcessorName = std::move(processorName);
        FCounters->Found.NvidiaNames = std::move(nvidiaNames);
        // Looking a chip's folder through (its attributes, labels and
        // limits) is most of a rediscovery's cost: the chips are kept while
        // the class folder links the same names to the same folders, and
        // looked for in full now and then all the same.
        std::vector<std::string> links = HwmonClassLinks(FFs);
        const bool same = links == FCounters->ChipLinks;
        if (chips && same && FCounters->ChipsFoundAt && now - *FCounters->ChipsFoundAt <= ChipsKeptAtMost) {
            FCounters->Found.ClassChips = std::move(chips);
        } else {
            FCounters->ChipLinks = std::move(links);
            FCounters->ChipsFoundAt = now;
        }
    }
    auto part = std::make_shared<TPart>();
    part->Taken = now;
    part->Cycle = cycle;
    FCounters->Next.clear();
    const TSourceContext context{FFs, state.Values, FCounters->Next, seconds, part->Items, FCounters->Found, FCounters->AwakeCards};
    switch (source) {
    case THardwareSource::Processor: ReadProcessor(context); break;
    case THardwareSource::Memory: ReadMemory(context); break;
    case THardwareSource::DrmCards: ReadDrmCards(context); break;
    case THardwareSource::LibraryGpus:
        if (FNvidia) ReadLibraryGpus(context, *FNvidia, FCounters->NvidiaWatch, now);
        break;
    case THardwareSource::Network: ReadNetwork(context); break;
    case THardwareSource::Disks: ReadDisks(context); break;
    case THardwareSource::OtherChips: ReadOtherChips(context); break;
    }
    if (!state.Last || !SameIdentifiers(state.Last->Items.Hardware, part->Items.Hardware))
        KeepFirstOfEachIdentifier(part->Items.Hardware);
    if (!state.Last || !SameIdentifiers(state.Last->Items.Sensors, part->Items.Sensors))
        KeepFirstOfEachIdentifier(part->Items.Sensors);
    state.Values.swap(FCounters->Next);
    state.Taken = now;
    ++FSamplesTaken[static_cast<std::size_t>(source)];

    state.Last = part;
    return part;
}

THardwareProvider::TParts THardwareProvider::Current(THardwareSources sources)
{
    const TWbemReading& reading = CurrentWbemReading();
    TParts parts;
    auto needed = [&](std::size_t i) { return (sources >> i) & 1u; };
    // Only the parts asked for: a query asks for one source's.
    auto copyLatest = [&] {
        std::lock_guard lock(FLatest);
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (needed(i)) parts[i] = FParts[i];
    };
    // A refresh cycle reads each source once, however long that takes: a
    // reading slower than SampleMaxAge would otherwise be stale when it ends,
    // and every later query of the cycle would read the files again.
    auto fresh = [&](const std::shared_ptr<const TPart>& part, TTime now) {
        if (!part) return false;
        if (reading.Cycle != 0) return part->Cycle == reading.Cycle;
        return now - part->Taken < SampleMaxAge;
    };
    auto allFresh = [&] {
        const TTime now = FClock();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (needed(i) && !fresh(parts[i], now)) return false;
        return true;
    };
    copyLatest();
    if (reading.HeldOnly) return Held(sources, parts);
    if (allFresh() && FWanted.load() == 0) return parts;

    // Another thread already sampling: use the samples at hand rather than
    // wait for its file reads (only a source's very first query has to wait).
    std::unique_lock sampling(FSampling, std::try_to_lock);
    if (!sampling.owns_lock()) {
        bool present = true;
        for (std::size_t i = 0; i < parts.size(); ++i) present = present && (!needed(i) || parts[i]);
        if (present) return parts;
        sampling.lock();
    }
    // The sources that a statement answered from held samples found missing
    // or old are read here too, on this thread.
    const THardwareSources read = sources | FWanted.exchange(0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!((read >> i) & 1u)) continue;
        std::shared_ptr<const TPart> latest;
        {
            std::lock_guard lock(FLatest);
            latest = FParts[i];
        }
        if (!fresh(latest, FClock())) {
            latest = TakeSample(static_cast<THardwareSource>(i), reading.Cycle);
            std::lock_guard lock(FLatest);
            FParts[i] = latest;
        }
        if (needed(i)) parts[i] = std::move(latest);
    }
    return parts;
}

THardwareProvider::TParts THardwareProvider::Held(THardwareSources sources, const TParts& parts)
{
    // Never a read here: what is missing or old is left to the next statement
    // that may read (the refresh cycle's), and a source never read at all
    // cannot be answered yet.
    const TTime now = FClock();
    THardwareSources wanted = 0;
    bool missing = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!((sources >> i) & 1u)) continue;
        if (!parts[i]) missing = true;
        if (!parts[i] || now - parts[i]->Taken > HeldSampleMaxAge) wanted |= 1u << i;
    }
    FWanted.fetch_or(wanted);
    if (missing) throw EWbemNotYetRead(Tellvane::Tr("The sensors are being read…"));
    return parts;
}

std::shared_ptr<const THardwareProvider::TWhole> THardwareProvider::Whole()
{
    const TParts parts = Current(AllHardwareSources);
    {
        std::lock_guard lock(FLatest);
        if (FWhole && FWhole->Parts == parts) return FWhole;
    }
    auto sample = std::make_shared<THardwareSample>();
    for (const auto& part : parts) {
        sample->Hardware.insert(sample->Hardware.end(), part->Items.Hardware.begin(), part->Items.Hardware.end());
        sample->Sensors.insert(sample->Sensors.end(), part->Items.Sensors.begin(), part->Items.Sensors.end());
    }
    auto whole = std::make_shared<TWhole>(parts, std::move(sample));
    std::lock_guard lock(FLatest);
    FWhole = whole;
    return whole;
}

std::shared_ptr<const THardwareSample> THardwareProvider::Sample() { return Whole()->Sample; }

long THardwareProvider::SamplesTaken(THardwareSource source) const
{
    return FSamplesTaken[static_cast<std::size_t>(source)].load();
}

std::shared_ptr<const TWbemObjects> THardwareProvider::Objects(THardwareSources sources, bool hardware)
{
    if (sources == AllHardwareSources) return Whole()->Objects(hardware);
    const TParts parts = Current(sources);
    // One source: its own objects, no copy.
    if (std::has_single_bit(sources)) return parts[static_cast<std::size_t>(std::countr_zero(sources))]->Objects(hardware);
    auto merged = std::make_shared<TWbemObjects>();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!((sources >> i) & 1u)) continue;
        const auto objects = parts[i]->Objects(hardware);
        merged->insert(merged->end(), objects->begin(), objects->end());
    }
    return merged;
}

namespace {

// Where an item of that identifier (ASCII case ignored) stands among the
// items; nothing for none. A sample's items come in the order of the sample
// before, so each thread looks first where it found the identifier last time.
template <class TItem>
const TItem* FindIdentifier(const std::vector<TItem>& items, std::string_view identifier)
{
    thread_local std::map<std::string, std::size_t, std::less<>> last;
    auto hint = last.find(identifier);
    if (hint != last.end() && hint->second < items.size() && SameTextIgnoringAsciiCase(items[hint->second].Identifier, identifier))
        return &items[hint->second];
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const TItem& item) { return SameTextIgnoringAsciiCase(item.Identifier, identifier); });
    if (found == items.end()) return nullptr;
    // Bounded: identifiers asked once (the dialog's) do not pile up.
    if (hint == last.end() && last.size() >= 1024) last.clear();
    last.insert_or_assign(std::string(identifier), std::size_t(found - items.begin()));
    return &*found;
}

} // namespace

std::optional<std::shared_ptr<const TWbemObjects>> THardwareProvider::Objects(std::string_view className)
{
    if (SameTextIgnoringAsciiCase(className, "Hardware")) return Objects(AllHardwareSources, true);
    if (SameTextIgnoringAsciiCase(className, "Sensor")) return Objects(AllHardwareSources, false);
    return std::nullopt;
}

std::optional<std::shared_ptr<const TWbemObjects>> THardwareProvider::ObjectsFor(const TWqlQuery& query)
{
    const bool hardware = SameTextIgnoringAsciiCase(query.ClassName, "Hardware");
    if (!hardware && !SameTextIgnoringAsciiCase(query.ClassName, "Sensor")) return std::nullopt;
    const THardwareSources sources = SourcesOfQuery(query);
    if (query.Match == TWqlQuery::TMatch::All || !SameTextIgnoringAsciiCase(query.Property, "Identifier"))
        return Objects(sources, hardware);
    // A condition on the identifier, as a refresh cycle asks for each sensor
    // it shows (and for a processor's core loads): objects are made for the
    // items it names alone. An identifier is its item's own in a sample (each
    // sample keeps the first of those that share one).
    const TParts parts = Current(sources);
    auto found = std::make_shared<TWbemObjects>();
    const auto select = [&](const auto& items, const auto& objectOf) {
        if (query.Match == TWqlQuery::TMatch::Equals) {
            if (const auto* item = FindIdentifier(items, query.Literal)) found->push_back(objectOf(*item));
            return;
        }
        for (const auto& item : items)
            if (WqlLike(item.Identifier, query.Literal)) found->push_back(objectOf(item));
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!((sources >> i) & 1u)) continue;
        if (hardware)
            select(parts[i]->Items.Hardware, HardwareObject);
        else
            select(parts[i]->Items.Sensors, SensorObject);
    }
    return found;
}
