// The page "Machine"'s list of instances: a Prometheus server watches several
// machines, and the user picks the one to show. The server is asked off the
// window's thread, a moment after the address stops changing.

#include "TForm2.h"

#include "RemoteNamespaces.h"
#include "Translations.h"

#include <algorithm>
#include <chrono>

namespace {

QString Quoted(const std::string& text) { return QString::fromStdString(text); }

// One server however its address is written ("127.0.0.1:21090" and
// "http://127.0.0.1:21090/"): the same server keeps the machine chosen on it.
bool SameServer(const std::string& a, const std::string& b)
{
    std::string ignored;
    const auto first = NodeExporterUrl(a, ignored), second = NodeExporterUrl(b, ignored);
    return first && second ? *first == *second : a == b;
}

} // namespace

void TForm2::ServerChoiceChanged()
{
    if (!FServices.ListInstances) return;
    InstanceTimer->start();
}

void TForm2::AskInstances(bool again)
{
    const std::string server = ServerEdit->text().trimmed().toStdString();
    if (IsLocalServer(server)) {
        FInstances.reset();
        FInstancesServer.clear();
        InstanceComboBox->clear();
        InstanceComboBox->setEnabled(false);
        InstanceNote->setText(QString());
        return;
    }
    // One question at a time: an address typed meanwhile is asked after it.
    if (FInstanceListing.valid()) {
        FInstancesAskAgain = true;
        return;
    }
    FInstancesServer = server;
    FInstanceListing = std::async(std::launch::async, FServices.ListInstances, server, ServerCaEdit->text().trimmed().toStdString());
    FInstancesRefresh = again;
    if (!again) InstanceNote->setText(Tellvane::QTr("Asking %1 what it is…").arg(Quoted(server)));
    InstancePoll->start();
}

void TForm2::InstancesPolled()
{
    if (!FInstanceListing.valid() || FInstanceListing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    InstancePoll->stop();
    TMachineInstances answer = FInstanceListing.get();
    if (FInstancesAskAgain) {
        FInstancesAskAgain = false;
        AskInstances();
        return;
    }
    // An answer like the last leaves the list as it is (and a list the user
    // has open stays open).
    const bool unchanged = FInstancesRefresh && FInstances && FInstances->Prometheus == answer.Prometheus &&
                           FInstances->Error == answer.Error && FInstances->Instances == answer.Instances;
    FInstances = std::move(answer);
    if (!unchanged) ShowInstances(*FInstances);
    if (isVisible()) InstanceRefresh->start();
}

namespace {

// An item of the instance list stands for a machine: its instance and job.
QVariant MachineData(const TWatchedMachine& machine) { return QStringList{Quoted(machine.Instance), Quoted(machine.Job)}; }

// A machine as the user reads it: "instance" or "instance (job)".
QString MachineText(const TWatchedMachine& machine)
{
    return machine.Job.empty() ? Quoted(machine.Instance) : QStringLiteral("%1 (%2)").arg(Quoted(machine.Instance), Quoted(machine.Job));
}

} // namespace

void TForm2::ShowInstances(const TMachineInstances& answer)
{
    const TWatchedMachine kept = ChosenMachine();
    InstanceComboBox->clear();
    if (!answer.Prometheus) {
        // A server that cannot be reached now keeps the instance chosen for it.
        if (!answer.Error.empty() && !kept.Instance.empty()) InstanceComboBox->addItem(MachineText(kept), MachineData(kept));
        InstanceComboBox->setEnabled(false);
        InstanceNote->setText(answer.Error.empty()
                                  ? Tellvane::QTr("A node_exporter: the machine it runs on is shown.")
                                  : Tellvane::QTr("The machine cannot be reached: %1").arg(Quoted(answer.Error)));
        return;
    }
    if (!answer.Error.empty()) {
        InstanceComboBox->setEnabled(false);
        if (!kept.Instance.empty()) InstanceComboBox->addItem(MachineText(kept), MachineData(kept));
        InstanceNote->setText(Tellvane::QTr("The Prometheus server does not list its machines: %1").arg(Quoted(answer.Error)));
        return;
    }
    // The stored choice stays chosen, even where the server no longer lists
    // it (OK then says so); stored without its job, the only job that
    // watches the instance; without one, the first instance.
    int chosen = -1, sharing = 0;
    for (const TPrometheusTarget& t : answer.Instances) {
        const QString state = t.Health == "up"        ? Tellvane::QTr("up")
                              : t.LastError.empty() ? Tellvane::QTr("down")
                                                    : Tellvane::QTr("down: %1").arg(Quoted(t.LastError));
        // The machine's own name beside its address, where it says more.
        const bool named = !t.HostName.empty() && t.Instance != t.HostName && !t.Instance.starts_with(t.HostName + ":");
        const QString machine = named ? QStringLiteral("%1, %2").arg(Quoted(t.Instance), Quoted(t.HostName)) : Quoted(t.Instance);
        InstanceComboBox->addItem(QStringLiteral("%1 (%2, %3)").arg(machine, Quoted(t.Job), state), MachineData({t.Instance, t.Job}));
        InstanceComboBox->setItemData(InstanceComboBox->count() - 1, Quoted(t.Instance), Qt::ToolTipRole);
        if (t.Instance != kept.Instance) continue;
        if (t.Job == kept.Job) chosen = InstanceComboBox->count() - 1;
        if (kept.Job.empty() && ++sharing == 1) chosen = InstanceComboBox->count() - 1;
    }
    const bool choose = kept.Job.empty() && sharing > 1;
    if (chosen < 0 && !kept.Instance.empty()) {
        InstanceComboBox->addItem(Tellvane::QTr("%1 (not watched by the server)").arg(MachineText(kept)), MachineData(kept));
        chosen = InstanceComboBox->count() - 1;
    }
    // Several jobs watch the stored instance: the user says which is meant.
    InstanceComboBox->setCurrentIndex(choose ? -1 : std::max(chosen, 0));
    InstanceComboBox->setEnabled(InstanceComboBox->count() > 0);
    InstanceNote->setText(choose ? Tellvane::QTr("Several jobs watch %1: choose the one to show.").arg(Quoted(kept.Instance))
                          : answer.Instances.empty()
                              ? Tellvane::QTr("The Prometheus server watches no node_exporter.")
                              : Tellvane::QTr("A Prometheus server: choose the machine to show. Its diagrams start with "
                                              "the last 100 seconds."));
}

TWatchedMachine TForm2::ChosenMachine() const
{
    // Another server typed and not answered yet: its first instance.
    const std::string server = ServerEdit->text().trimmed().toStdString();
    if (!SameServer(server, TempSetup.Server) && !(FInstances && FInstancesServer == server)) return {};
    // None chosen yet where several jobs watch the stored instance: the
    // stored one (an empty list: none).
    if (InstanceComboBox->currentIndex() < 0)
        return InstanceComboBox->count() > 0 && SameServer(server, TempSetup.Server) ? TWatchedMachine(TempSetup.Instance, TempSetup.Job)
                                                                                      : TWatchedMachine();
    const QStringList machine = InstanceComboBox->currentData().toStringList();
    if (machine.size() != 2) return {};
    return {machine[0].toStdString(), machine[1].toStdString()};
}
