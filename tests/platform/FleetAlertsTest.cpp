// The fleet's alerts: read from the server's and the Alertmanager's answers
// as those programs write them, and what the desktop is told as they change.

#include "FleetAlerts.h"

#include <gtest/gtest.h>

namespace {

// An answer of /api/v1/alerts as the server writes it: one firing alert of
// a machine, one pending, one firing without an instance.
const char* const ServerAlerts = R"({"status":"success","data":{"alerts":[
  {"labels":{"alertname":"HotProcessor","instance":"nas:9100","job":"node","severity":"critical"},
   "annotations":{"summary":"hot"},"state":"firing","activeAt":"2026-12-16T10:00:00Z","value":"5.5e+01"},
  {"labels":{"alertname":"DiskFilling","instance":"pi:9100","job":"node","severity":"warning"},
   "annotations":{},"state":"pending","activeAt":"2026-12-16T10:00:00Z","value":"9.1e+01"},
  {"labels":{"alertname":"Watchdog","severity":"none"},"annotations":{},"state":"firing",
   "activeAt":"2026-12-16T09:00:00Z","value":"1e+00"}]}})";

TEST(FleetAlerts, TheServersFiringAlertsAreReadAndEveryOtherAnswerRefusedWithItsReason)
{
    std::string error;
    // Only firing alerts are kept, in the answer's order; pending ones are dropped.
    const auto alerts = ParsePrometheusAlerts(ServerAlerts, error);
    ASSERT_TRUE(alerts) << error;
    ASSERT_EQ(alerts->size(), 2u) << "the pending one is not firing yet";
    EXPECT_EQ((*alerts)[0].Name(), "HotProcessor");
    EXPECT_EQ((*alerts)[0].Instance(), "nas:9100");
    EXPECT_EQ((*alerts)[0].Severity(), "critical");
    EXPECT_EQ((*alerts)[0].Labels.at("job"), "node");
    EXPECT_EQ((*alerts)[1].Name(), "Watchdog");
    // An alert without an instance label gives an empty Instance.
    EXPECT_EQ((*alerts)[1].Instance(), "") << "a row of its own";

    struct TCase {
        const char* Body;
        const char* Says;
    };
    // Each refusal has its own reason. A server error passes its own text through, and a label
    // whose value is not a string counts as no labels.
    for (const TCase& c : {TCase{"<html>", "the answer is no JSON"},
                           TCase{R"({"status":"error","errorType":"bad_data","error":"no rules"})", "the server answers: no rules"},
                           TCase{R"({"status":"success","data":{}})", "the answer holds no alerts"},
                           TCase{R"({"status":"success","data":{"alerts":[{"labels":{"a":1},"state":"firing"}]}})",
                                 "the answer holds no labels"}}) {
        std::string why;
        EXPECT_FALSE(ParsePrometheusAlerts(c.Body, why)) << c.Body;
        EXPECT_EQ(why, c.Says) << c.Body;
    }
}

TEST(FleetAlerts, AlertsTheAlertmanagerHoldsSuppressedAreSilencedWhereItsLabelsHoldAllOfTheirs)
{
    // The Alertmanager's copy carries the server's external label besides.
    const char* const managed = R"([
      {"labels":{"alertname":"HotProcessor","instance":"nas:9100","job":"node","severity":"critical","site":"home"},
       "annotations":{},"fingerprint":"a1","receivers":[{"name":"none"}],
       "status":{"state":"suppressed","silencedBy":["5f2c"],"inhibitedBy":[]}},
      {"labels":{"alertname":"Watchdog","severity":"none","site":"home"},"annotations":{},"fingerprint":"b2",
       "receivers":[{"name":"none"}],"status":{"state":"active","silencedBy":[],"inhibitedBy":[]}}])";
    std::string error;
    // Suppressed comes from status.state.
    const auto held = ParseAlertmanagerAlerts(managed, error);
    ASSERT_TRUE(held) << error;
    ASSERT_EQ(held->size(), 2u);
    EXPECT_TRUE((*held)[0].Suppressed);
    EXPECT_FALSE((*held)[1].Suppressed);

    auto alerts = *ParsePrometheusAlerts(ServerAlerts, error);
    TFleetAlert otherMachine = alerts[0];
    otherMachine.Labels["instance"] = "pi:9100";
    alerts.push_back(otherMachine);
    // An alert is silenced when a suppressed held alert's labels contain all of its labels. The
    // manager's copy adds "site", which must not prevent the match.
    MarkSilenced(alerts, *held);
    EXPECT_TRUE(alerts[0].Silenced);
    EXPECT_FALSE(alerts[0].Unconfirmed);
    EXPECT_FALSE(alerts[1].Silenced) << "active in the Alertmanager";
    EXPECT_FALSE(alerts[1].Unconfirmed);
    // The copy with instance "pi:9100" matches no held alert's labels, so it is neither silenced
    // nor confirmed.
    EXPECT_FALSE(alerts[2].Silenced) << "the same alert of another machine";
    EXPECT_TRUE(alerts[2].Unconfirmed) << "the Alertmanager does not hold it (yet)";

    // Rejected inputs: an object instead of an array, an element without status, and a non-object
    // element. All three give the same message.
    for (const char* broken : {"{}", R"([{"labels":{"a":"b"}}])", "[1]"}) {
        EXPECT_FALSE(ParseAlertmanagerAlerts(broken, error)) << broken;
        EXPECT_EQ(error, "the answer is no answer of an Alertmanager") << broken;
    }
}

TEST(FleetAlerts, UrgencyFollowsTheSeverityLabel)
{
    EXPECT_EQ(AlertUrgency("critical"), TAlertUrgency::Critical);
    EXPECT_EQ(AlertUrgency("warning"), TAlertUrgency::Normal);
    // Matching is exact and case-sensitive, so "Critical" falls to Low like any unknown value.
    for (const char* other : {"info", "none", "", "Critical", "page"}) EXPECT_EQ(AlertUrgency(other), TAlertUrgency::Low) << other;
}

TFleetAlert Alert(const std::string& name, bool silenced = false, bool unconfirmed = false)
{
    // Filled in the order labels, silenced, unconfirmed, as the parameters are passed. The
    // instance is fixed, so alerts of the same name are the same alert across answers.
    return {{{"alertname", name}, {"instance", "nas:9100"}, {"job", "node"}}, silenced, unconfirmed};
}

// What each answer tells: "+name" for a start, "-name" for a resolution.
std::string Told(const std::vector<TAlertChange>& changes)
{
    std::string out;
    // Entries are joined by one space, none leading.
    for (const TAlertChange& c : changes) out += (out.empty() ? "" : " ") + std::string(c.Started ? "+" : "-") + c.Alert.Name();
    return out;
}

TEST(FleetAlerts, TheDesktopIsToldOnceWhenAnAlertStartsAndOnceWhenItResolvesNeverWhileSilenced)
{
    struct TStep {
        std::vector<TFleetAlert> Firing;
        const char* Told;
    };
    struct TCase {
        const char* What;
        std::vector<TStep> Steps;
    };
    // The first answer only sets what is already firing, without telling. A silenced alert is told
    // neither when it starts nor when it ends, but when its silence ends while it fires it is
    // told. An unconfirmed alert waits one answer and is told then if it has not been silenced.
    // One that is gone before that is never told.
    const TCase cases[] = {
        {"started and resolved", {{{}, ""}, {{Alert("Hot")}, "+Hot"}, {{Alert("Hot")}, ""}, {{}, "-Hot"}, {{}, ""}}},
        {"firing at the first answer: shown, not told; its end is", {{{Alert("Hot")}, ""}, {{Alert("Hot")}, ""}, {{}, "-Hot"}}},
        {"two at once, one resolving",
         {{{}, ""}, {{Alert("Hot"), Alert("Down")}, "+Hot +Down"}, {{Alert("Down")}, "-Hot"}, {{}, "-Down"}}},
        {"silenced throughout", {{{}, ""}, {{Alert("Hot", true)}, ""}, {{Alert("Hot", true)}, ""}, {{}, ""}}},
        {"silenced while firing, then resolved", {{{}, ""}, {{Alert("Hot")}, "+Hot"}, {{Alert("Hot", true)}, ""}, {{}, ""}}},
        {"its silence ends while it fires", {{{Alert("Hot", true)}, ""}, {{Alert("Hot")}, "+Hot"}, {{}, "-Hot"}}},
        {"fires again after resolving", {{{}, ""}, {{Alert("Hot")}, "+Hot"}, {{}, "-Hot"}, {{Alert("Hot")}, "+Hot"}}},
        // A new alert the Alertmanager does not hold yet waits an answer for its silence.
        {"unconfirmed, then silenced", {{{}, ""}, {{Alert("Hot", false, true)}, ""}, {{Alert("Hot", true)}, ""}, {{}, ""}}},
        {"unconfirmed, then held", {{{}, ""}, {{Alert("Hot", false, true)}, ""}, {{Alert("Hot")}, "+Hot"}, {{}, "-Hot"}}},
        {"never held: told an answer late", {{{}, ""}, {{Alert("Hot", false, true)}, ""}, {{Alert("Hot", false, true)}, "+Hot"}}},
        {"unconfirmed and gone at once: nothing", {{{}, ""}, {{Alert("Hot", false, true)}, ""}, {{}, ""}}},
        {"unconfirmed at the first answer: shown, not told", {{{Alert("Hot", false, true)}, ""}, {{Alert("Hot")}, ""}, {{}, "-Hot"}}},
    };
    for (const TCase& c : cases) {
        // A fresh watch per case, so no case inherits another's first answer.
        TFleetAlertWatch watch;
        for (std::size_t i = 0; i < c.Steps.size(); ++i)
            EXPECT_EQ(Told(watch.Update(c.Steps[i].Firing)), c.Steps[i].Told) << c.What << ", answer " << i;
    }
}

} // namespace
