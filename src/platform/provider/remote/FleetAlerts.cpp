/*
 * Reads the firing alerts of a Prometheus server's answer and the alerts an Alertmanager holds,
 * and matches the two by label sets. Both parsers reject a whole answer over one malformed alert.
 * MarkSilenced sets Silenced and Unconfirmed from the held list, and TFleetAlertWatch::Update,
 * which must get the marked list, compares it with the one it kept from its previous call.
 */
#include "FleetAlerts.h"

#include "PrometheusJson.h"
#include "Texts.h"

#include <algorithm>

using namespace PrometheusJson;
using namespace simdjson;

namespace {

// A shared empty string, so LabelOf can return a reference for a missing label without pointing at
// a temporary.
const std::string NoLabel;

const std::string& LabelOf(const TAlertLabels& labels, std::string_view name)
{
    const auto it = labels.find(name);
    return it == labels.end() ? NoLabel : it->second;
}

// An object of string fields as a label set; nothing where a value is no string.
std::optional<TAlertLabels> ReadLabels(dom::element owner)
{
    dom::object object;
    if (owner["labels"].get_object().get(object) != SUCCESS) return std::nullopt;
    TAlertLabels labels;
    for (const dom::key_value_pair field : object) {
        std::string_view value;
        // One value that is not a string rejects the whole set; with a repeated key, emplace keeps
        // the first value.
        if (field.value.get_string().get(value) != SUCCESS) return std::nullopt;
        labels.emplace(std::string(field.key), std::string(value));
    }
    return labels;
}

} // namespace

const std::string& TFleetAlert::Name() const { return LabelOf(Labels, "alertname"); }
const std::string& TFleetAlert::Instance() const { return LabelOf(Labels, "instance"); }
const std::string& TFleetAlert::Severity() const { return LabelOf(Labels, "severity"); }

std::optional<std::vector<TFleetAlert>> ParsePrometheusAlerts(std::string_view body, std::string& error)
{
    const auto document = ParseJson(CycleParser(), body, error);
    const auto data = document ? Data(*document, error) : std::nullopt;
    if (!data) return std::nullopt;
    dom::array alerts;
    if ((*data)["alerts"].get_array().get(alerts) != SUCCESS) {
        error = Tellvane::Args(Tellvane::Tr("the answer holds no %1"), {"alerts"});
        return std::nullopt;
    }
    std::vector<TFleetAlert> out;
    for (const dom::element alert : alerts) {
        auto labels = ReadLabels(alert);
        if (!labels) {
            error = Tellvane::Args(Tellvane::Tr("the answer holds no %1"), {"labels"});
            return std::nullopt;
        }
        // Alerts in any state but firing, or with none, are dropped; Silenced and Unconfirmed stay
        // false until MarkSilenced.
        if (Text(alert, "state") == "firing") out.push_back({std::move(*labels), false});
    }
    return out;
}

std::optional<std::vector<THeldAlert>> ParseAlertmanagerAlerts(std::string_view body, std::string& error)
{
    const auto document = ParseJson(CycleParser(), body, error);
    if (!document) return std::nullopt;
    dom::array alerts;
    if (document->get_array().get(alerts) != SUCCESS) {
        error = Tellvane::Tr("the answer is no answer of an Alertmanager");
        return std::nullopt;
    }
    std::vector<THeldAlert> out;
    for (const dom::element alert : alerts) {
        dom::element status;
        auto labels = ReadLabels(alert);
        // A status object is required; any state other than suppressed, or none, counts as not
        // suppressed.
        if (!labels || alert["status"].get(status) != SUCCESS) {
            error = Tellvane::Tr("the answer is no answer of an Alertmanager");
            return std::nullopt;
        }
        out.push_back({std::move(*labels), Text(status, "state") == "suppressed"});
    }
    return out;
}

void MarkSilenced(std::vector<TFleetAlert>& alerts, const std::vector<THeldAlert>& held)
{
    for (TFleetAlert& alert : alerts) {
        // Matches where the held alert has every label of this one with the same value; its extra
        // labels are ignored, so {alertname=A} matches a held {alertname=A, cluster=c}, but not
        // the other way round.
        const auto holds = [&](const THeldAlert& h) {
            return std::all_of(alert.Labels.begin(), alert.Labels.end(), [&](const auto& label) {
                const auto it = h.Labels.find(label.first);
                return it != h.Labels.end() && it->second == label.second;
            });
        };
        alert.Silenced = std::any_of(held.begin(), held.end(), [&](const THeldAlert& h) { return h.Suppressed && holds(h); });
        // With an empty held list every alert ends unconfirmed and none silenced.
        alert.Unconfirmed = std::none_of(held.begin(), held.end(), holds);
    }
}

TAlertUrgency AlertUrgency(std::string_view severity)
{
    if (severity == "critical") return TAlertUrgency::Critical;
    if (severity == "warning") return TAlertUrgency::Normal;
    return TAlertUrgency::Low;
}

std::vector<TAlertChange> TFleetAlertWatch::Update(const std::vector<TFleetAlert>& firing)
{
    std::vector<TAlertChange> changes;
    std::map<TAlertLabels, TWatched> now;
    for (const TFleetAlert& alert : firing) {
        const auto before = FFiring.find(alert.Labels);
        // Known carries over from the last answer; a new alert at the first answer counts as known
        // unless silenced, so it is shown and never told.
        TWatched watched{alert, before != FFiring.end() ? before->second.Known : FFirst && !alert.Silenced, false};
        if (!alert.Silenced && !watched.Known) {
            // An unconfirmed new alert is held at this answer; at the next, its Held skips this
            // branch, so it is told whether or not it is confirmed by then.
            if (alert.Unconfirmed && !(before != FFiring.end() && before->second.Held)) {
                watched.Held = true;
            } else {
                changes.push_back({alert, true});
                watched.Known = true;
            }
        }
        // A silenced alert is not the desktop's to know: its end is not told,
        // and should its silence end while it fires, it is told then.
        if (alert.Silenced) watched.Known = false;
        now.emplace(alert.Labels, std::move(watched));
    }
    for (const auto& [labels, watched] : FFiring)
        if (!now.count(labels) && watched.Known) changes.push_back({watched.Alert, false});
    FFiring = std::move(now);
    // Cleared even when the first answer is empty, so alerts that appear later are told.
    FFirst = false;
    return changes;
}
