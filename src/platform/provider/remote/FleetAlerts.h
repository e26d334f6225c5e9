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
    // An Alertmanager is named and does not hold the alert yet: the server
    // sends it a moment after it fires, and a silence is known only then.
    bool Unconfirmed = false;

    const std::string& Name() const;     // alertname
    const std::string& Instance() const; // empty: the alert belongs to no machine
    const std::string& Severity() const;
    bool operator==(const TFleetAlert&) const = default;
};

// The firing alerts of an answer to /api/v1/alerts (pending ones are not
// yet firing), in the server's order.
std::optional<std::vector<TFleetAlert>> ParsePrometheusAlerts(std::string_view body, std::string& error);

// An alert as an Alertmanager holds it.
struct THeldAlert {
    TAlertLabels Labels;
    bool Suppressed = false; // silenced or inhibited
};

// The alerts of an answer of an Alertmanager to /api/v2/alerts.
std::optional<std::vector<THeldAlert>> ParseAlertmanagerAlerts(std::string_view body, std::string& error);

// Marks the alerts the Alertmanager holds suppressed, and those it does not
// hold at all unconfirmed. The Alertmanager's alert may carry more labels
// than the server's rule gave (the server's external labels): it matches
// where it holds all of the alert's.
void MarkSilenced(std::vector<TFleetAlert>& alerts, const std::vector<THeldAlert>& held);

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
// A new alert the Alertmanager does not hold yet waits one answer, so that a
// silence it is about to meet keeps it quiet; it is told at the next answer
// whether or not the Alertmanager holds it by then (the server may send its
// alerts elsewhere).
class TFleetAlertWatch {
public:
    std::vector<TAlertChange> Update(const std::vector<TFleetAlert>& firing);

private:
    struct TWatched {
        TFleetAlert Alert;
        bool Known = false; // the desktop knows it fires (told, or firing at the first answer)
        bool Held = false;  // waited an answer for the Alertmanager
    };
    bool FFirst = true;
    std::map<TAlertLabels, TWatched> FFiring; // the alerts of the last answer, by their labels
};
