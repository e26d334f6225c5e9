/*
 * Turns spectrum magnitudes into level-meter bars. BandUpperBins splits the bins into LevelBands
 * bands whose upper bounds grow roughly geometrically. StepLevelBands reads those bounds on each
 * call to sum each band and scale it by height and sound level; bars and peaks rise at once but
 * fall slowly. SilentSampleBound uses the same bounds to find a sample level too small to raise
 * any bar, and DescribeSoundDevice turns a device's flags word into readable text.
 */
#include "LevelMeter.h"

#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

const std::array<int, LevelBands>& BandUpperBins()
{
    // Built once, on the first call. Each bound is floor(2^(10x/15)), clamped to the last bin and
    // forced above the previous bound: x=0 gives 1, x=1 gives 1.587→1, raised to 2, and x=2 gives
    // 2.52→2, raised to 3.
    static const std::array<int, LevelBands> bins = [] {
        std::array<int, LevelBands> made{};
        int previous = 0;
        for (int x = 0; x < LevelBands; ++x) {
            int upper = static_cast<int>(std::floor(std::pow(2.0, 10.0 * x / 15.0)));
            if (upper > int(SpectrumBins) - 1) upper = int(SpectrumBins) - 1;
            if (upper <= previous) upper = previous + 1;
            made[std::size_t(x)] = upper;
            previous = upper;
        }
        return made;
    }();
    return bins;
}

void StepLevelBands(const float* bins, int height, std::int32_t soundLevel, TDataArray& bars, TDataArray& peaks)
{
    const double boost = soundLevel / 5.0;
    int previous = 0;
    for (int x = 0; x < LevelBands; ++x) {
        const int upper = BandUpperBins()[std::size_t(x)];
        const int width = upper - previous;
        float sum = 0; // added up in single precision
        // A band covers the bins after the previous bound up to its own, so bin 0 is never
        // counted.
        for (int b = previous + 1; b <= upper; ++b) sum += bins[b];
        previous = upper;
        const double y = std::sqrt(sum / std::log10(width + 10.0));
        // For example, soundLevel 5 gives boost 1, and y 0.1 at height 100 gives trunc(10 - 4) =
        // 6.
        double h = std::trunc(y * boost * height - 4.0);
        if (h > height) h = height;
        // No lower limit: silence gives about -4, and the bars sink to 0.
        const std::size_t c = std::size_t(6 * x + 2);
        double a = bars[c];
        if (a < h) {
            a = h;
        } else {
            // A bar drops 3 per call and a peak only 1, so peaks linger above falling bars.
            a -= 3.0;
            if (a < 0) a = 0;
        }
        double p = peaks[c];
        if (p < h) {
            p = h;
        } else {
            p -= 1.0;
            if (p < 0) p = 0;
        }
        for (std::size_t i = c; i < c + 5; ++i) {
            bars[i] = a;
            peaks[i] = p;
        }
    }
}

float SilentSampleBound(int height, std::int32_t soundLevel)
{
    const double boost = soundLevel / 5.0;
    // Without a positive boost and height, h never rises above 0, so no sample level can raise a
    // bar.
    if (boost <= 0 || height <= 0) return std::numeric_limits<float>::infinity();
    // The band whose bins add up the most for their width.
    double widest = 0;
    int previous = 0;
    for (const int upper : BandUpperBins()) {
        const int width = upper - previous;
        widest = std::max(widest, width / std::log10(width + 10.0));
        previous = upper;
    }
    // Below the bound y * boost * height stays under 5 in every band.
    const double y = 5.0 / (boost * height);
    return float(y * y / (std::numbers::sqrt2 * widest));
}

std::string DescribeSoundDevice(DWORD flags)
{
    const char* type = Tellvane::Tn("Unknown");
    // The top byte holds the type code, numbered as DeviceTypeCode returns it.
    switch (flags >> 24) {
    case 0x01: type = Tellvane::Tn("Remote Network"); break;
    case 0x02: type = Tellvane::Tn("Speakers"); break;
    case 0x03: type = Tellvane::Tn("Line"); break;
    case 0x04: type = Tellvane::Tn("Headphones"); break;
    case 0x05: type = Tellvane::Tn("Microphone"); break;
    case 0x06: type = Tellvane::Tn("Headset"); break;
    case 0x07: type = Tellvane::Tn("Handset"); break;
    case 0x08: type = Tellvane::Tn("Digital"); break;
    case 0x09: type = "SPDIF"; break;
    case 0x0A: type = "HDMI"; break;
    case 0x40: type = "DisplayPort"; break;
    default: break;
    }
    const auto yes = [flags](DWORD bit) { return Tellvane::Tr((flags & bit) != 0 ? Tellvane::Tn("Yes") : Tellvane::Tn("No")); };
    char hex[9];
    // Eight hex digits plus the terminator fill hex exactly.
    std::snprintf(hex, sizeof hex, "%08X", unsigned(flags));
    return Tellvane::Args(Tellvane::Tr("Type: %1\r\nEnabled: %2\r\nReady: %3\r\nDefault: %4\r\nLoopback: %5\r\nFlags: #%6"),
                          {Tellvane::Tr(type), yes(AudioDeviceEnabled), yes(AudioDeviceInitialised), yes(AudioDeviceDefault),
                           yes(AudioDeviceLoopback), hex});
}
