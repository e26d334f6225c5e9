#pragma once
// The alerts a Prometheus server's own rules fire, as the fleet shows them
// and tells the desktop of them: read from /api/v1/alerts, greyed where an
// Alertmanager (/api/v2/alerts) has silenced or inhibited them, and turned
// into one notification when an alert starts firing and one when it
// resolves. The gadget writes no rules of its own for other machines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TAlertLabels = std::map<std::string, std::string, std::less<>>;

struct TFleetAlert {
    TAlertLabels Labels;   // all of them: an alert is its label set
    bool Silenced = false; // silenced or inhibited in the Alertmanager

    const std::string& Name() const;     // alertname
    const std::string& Instance() const; // empty: the alert belongs to no machine
    const std::string& Severity() const;
    bool operator==(const TFleetAlert&) const = default;
};

// The firing alerts of an answer to /api/v1/alerts (pending ones are not
// yet firing), in the server's order.
std::optional<std::vector<TFleetAlert>> ParsePrometheusAlerts(std::string_view body, std::string& error);

// The label sets of the alerts an answer of an Alertmanager to
// /api/v2/alerts holds as suppressed (silenced or inhibited).
std::optional<std::vector<TAlertLabels>> ParseAlertmanagerSuppressed(std::string_view body, std::string& error);

// Marks the alerts the Alertmanager holds suppressed. The Alertmanager's
// alert may carry more labels than the server's rule gave (the server's
// external labels): it matches where it holds all of the alert's.
void MarkSilenced(std::vector<TFleetAlert>& alerts, const std::vector<TAlertLabels>& suppressed);

// How urgently the desktop is told, from the alert's severity label.
enum class TAlertUrgency { Low, Normal, Critical };
TAlertUrgency AlertUrgency(std::string_view severity);

struct TAlertChange {
    TFleetAlert Alert;
    bool Started = false; // false: resolved
};

// What the desktop is told as the firing alerts change from one answer to
// the next. Alerts firing at the first answer are shown, not told: they did
// not start while the fleet was watched, and a start would repeat them each
// time the gadget starts. A silenced alert is told neither when it starts
// nor when it resolves; one whose silence ends while it fires is told then.
class TFleetAlertWatch {
public:
    std::vector<TAlertChange> Update(const std::vector<TFleetAlert>& firing);

private:
    bool FFirst = true;
    std::map<TAlertLabels, TFleetAlert> FFiring; // the alerts of the last answer, by their labels
};
