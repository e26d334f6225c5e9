/*
 * Derives alert limits from a chip's high and critical temperatures or the settings' maximum,
 * tracks an alert level per sensor with hysteresis, and builds the alert texts. AlertLimitsOf
 * gives the limits that both Update and AlertBody read.
 */
#include "TemperatureAlerts.h"

#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TAlertLimits AlertLimitsOf(std::optional<double> high, std::optional<double> critical,
                           std::optional<double> settingsMaximum)
{
    // The threshold is the high limit, else the critical one. FromChip is true when the chip gives
    // either, so the settings' maximum fills only a threshold the chip leaves empty.
    TAlertLimits limits{high ? high : critical, high, critical, high || critical};
    if (!limits.Threshold) limits.Threshold = settingsMaximum;
    return limits;
}

TTemperatureAlert::TStep TTemperatureAlert::Update(std::optional<double> value, const TAlertLimits& limits, TTime now)
{
    if (!value || !limits.Threshold || !std::isfinite(*value)) {
        FLevel = 0;
        FTold = 0;
        return {};
    }
    const double threshold = *limits.Threshold;
    // A critical limit below the threshold is ignored, so level 2 cannot be reached then.
    const bool hasCritical = limits.Critical && *limits.Critical >= threshold;
    const double critical = hasCritical ? *limits.Critical : threshold;
    // Up at once; down only past the hysteresis below the level's start.
    int level = FLevel;
    if (hasCritical && *value >= critical)
        level = 2;
    else if (*value >= threshold)
        level = std::max(level, 1);
    if (level == 2 && (!hasCritical || *value < critical - AlertHysteresis)) level = 1;
    if (level >= 1 && *value < threshold - AlertHysteresis) level = 0;
    FLevel = level;
    // A level left is told again when it is reached again.
    if (FTold > level) FTold = level;

    TStep step{level > 0, false, level == 2};
    // A rise above the level already told notifies only once the repeat interval has passed since
    // the last notice. The first critical level after non-critical notices skips that wait.
    if (level > FTold) {
        const bool firstCritical = level == 2 && FLastTold < 2;
        if (!FLastNotice || now - *FLastNotice >= AlertRepeatInterval || firstCritical) {
            step.Notify = true;
            FTold = level;
            FLastTold = level;
            FLastNotice = now;
        }
    }
    return step;
}

std::string TemperatureNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown = text;
    // One decimal, with a trailing ".0" dropped: 71.0 shows "71" and 71.5 shows "71.5".
    if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
    return shown;
}

namespace {

std::string Degrees(double value) { return TemperatureNumber(value) + " °C"; }

} // namespace

std::string AlertSummary(const std::string& what, double value)
{
    // The summary rounds to whole degrees, so 71.6 reads "72 °C".
    return Tellvane::Args(Tellvane::Tr("%1 at %2"), {what, Degrees(std::round(value))});
}

std::string AlertBody(const std::string& sensorName, const TAlertLimits& limits)
{
    std::string body = sensorName.empty() ? std::string() : sensorName + ": ";
    if (!limits.FromChip)
        return body + Tellvane::Args(Tellvane::Tr("limit %1 (the settings' maximum)"), {Degrees(limits.Threshold.value_or(0))});
    if (limits.High) body += Tellvane::Args(Tellvane::Tr("limit %1"), {Degrees(*limits.High)});
    if (limits.Critical)
        body += std::string(limits.High ? ", " : "") + Tellvane::Args(Tellvane::Tr("critical %1"), {Degrees(*limits.Critical)});
    return body;
}
