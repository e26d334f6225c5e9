// The page "Machine"'s list of instances: a Prometheus server watches several
// machines, and the user picks the one to show. The server is asked off the
// window's thread, a moment after the address stops changing.

#include "TForm2.h"

#include "NodeExporterProvider.h"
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

void TForm2::AskInstances()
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
    InstanceNote->setText(Tellvane::QTr("Asking %1 what it is…").arg(Quoted(server)));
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
    FInstances = std::move(answer);
    ShowInstances(*FInstances);
}

void TForm2::ShowInstances(const TMachineInstances& answer)
{
    const std::string kept = ChosenInstance();
    InstanceComboBox->clear();
    if (!answer.Prometheus) {
        // A server that cannot be reached now keeps the instance chosen for it.
        if (!answer.Error.empty() && !kept.empty()) InstanceComboBox->addItem(Quoted(kept), Quoted(kept));
        InstanceComboBox->setEnabled(false);
        InstanceNote->setText(answer.Error.empty()
                                  ? Tellvane::QTr("A node_exporter: the machine it runs on is shown.")
                                  : Tellvane::QTr("The machine cannot be reached: %1").arg(Quoted(answer.Error)));
        return;
    }
    if (!answer.Error.empty()) {
        InstanceComboBox->setEnabled(false);
        if (!kept.empty()) InstanceComboBox->addItem(Quoted(kept), Quoted(kept));
        InstanceNote->setText(Tellvane::QTr("The Prometheus server does not list its machines: %1").arg(Quoted(answer.Error)));
        return;
    }
    for (const TPrometheusTarget& t : answer.Instances) {
        const QString state = t.Health == "up"        ? QStringLiteral("up")
                              : t.LastError.empty() ? QStringLiteral("down")
                                                    : Tellvane::QTr("down: %1").arg(Quoted(t.LastError));
        InstanceComboBox->addItem(QStringLiteral("%1 (%2, %3)").arg(Quoted(t.Instance), Quoted(t.Job), state), Quoted(t.Instance));
        InstanceComboBox->setItemData(InstanceComboBox->count() - 1, Quoted(t.Instance), Qt::ToolTipRole);
    }
    // The stored choice stays chosen, even where the server no longer lists
    // it (OK then says so); without one, the first instance.
    int chosen = InstanceComboBox->findData(Quoted(kept));
    if (chosen < 0 && !kept.empty()) {
        InstanceComboBox->addItem(Tellvane::QTr("%1 (not watched by the server)").arg(Quoted(kept)), Quoted(kept));
        chosen = InstanceComboBox->count() - 1;
    }
    InstanceComboBox->setCurrentIndex(std::max(chosen, 0));
    InstanceComboBox->setEnabled(InstanceComboBox->count() > 0);
    InstanceNote->setText(answer.Instances.empty()
                              ? Tellvane::QTr("The Prometheus server watches no node_exporter.")
                              : Tellvane::QTr("A Prometheus server: choose the machine to show. Its diagrams start with "
                                              "the last 100 seconds."));
}

std::string TForm2::ChosenInstance() const
{
    // Another server typed and not answered yet: its first instance.
    const std::string server = ServerEdit->text().trimmed().toStdString();
    if (!SameServer(server, TempSetup.Server) && !(FInstances && FInstancesServer == server)) return {};
    if (InstanceComboBox->currentIndex() >= 0) return InstanceComboBox->currentData().toString().toStdString();
    return {};
}
