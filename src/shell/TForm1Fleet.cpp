// The fleet: the fleet window of the machine's Prometheus server, its menu
// item, its alerts on the desktop and the gadgets it opens for its machines.

#include "TForm1.h"

#include "DesktopNotifications.h"
#include "FleetWindow.h"
#include "RemoteAddress.h"
#include "SettingsFile.h"
#include "Texts.h"
#include "Translations.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <algorithm>

namespace {

// What a notification calls the machine of an alert.
std::string AlertMachine(const TFleetAlert& alert, const std::vector<TFleetRow>& rows)
{
    if (alert.Instance().empty()) return Tellvane::Tr("the fleet");
    for (const TFleetRow& row : rows)
        if (row.Instance == alert.Instance() && !row.HostName.empty()) return row.HostName;
    return alert.Instance();
}

// The alert's labels a notification tells besides its name and machine.
std::string AlertDetails(const TFleetAlert& alert)
{
    std::string details;
    for (const auto& [name, value] : alert.Labels)
        if (name != "alertname" && name != "instance" && name != "job")
            details += (details.empty() ? "" : ", ") + name + "=" + value;
    return details;
}

} // namespace

void TForm1::ConnectFleet()
{
    FFleetWindow.reset();
    FFleetAlerts = {};
    FFleetPlaced = false;
    if (!IsLocalServer(MySetup.Server)) {
        TFleetWindowServices services;
        services.Server = MySetup.Server;
        services.CaFile = MySetup.ServerCA;
        services.Alertmanager = SettingsFile().ReadString(FleetKey::Alertmanager, "");
        services.NumberStyle = FServices.NumberStyle;
        services.OpenMachine = [this](const TFleetRow& row) { RunHandler([this, &row] { OpenFleetMachine(row); }); };
        services.Viewed = [this](const TFleetView& view) { RunHandler([this, &view] { FleetViewed(view); }); };
        services.ServerKnown = [this] {
            UpdateFleetItem();
            if (FFleetAtStart && FFleetWindow && FFleetWindow->Server() == TFleetServer::Prometheus) {
                FFleetAtStart = false;
                Fleet1->setChecked(true);
                Fleet1Click();
            }
        };
        services.ShownChanged = [this](bool shown) {
            // Hidden, the fleet is not read: what fires when it shows again
            // did not start while watched, like the alerts of its first read.
            if (shown) FFleetAlerts = {};
            UpdateFleetItem();
        };
        FFleetWindow = std::make_unique<TFleetWindow>(std::move(services));
        FFleetWindow->ApplyTheme(FColours);
        const TIniFile ini = SettingsFile();
        FFleetWindow->resize(ini.ReadInteger(FleetKey::FleetWidth, FFleetWindow->width(), FleetKey::SizeRange),
                             ini.ReadInteger(FleetKey::FleetHeight, FFleetWindow->height(), FleetKey::SizeRange));
    }
    UpdateFleetItem();
}

void TForm1::PlaceFleetWindow()
{
    const TIniFile ini = SettingsFile();
    const QRect gadget = frameGeometry();
    // The frame the window manager will give it: the gadget's own, or a
    // usual one where the gadget is not framed yet.
    constexpr int UsualTitleHeight = 30;
    const QSize frameAdds = (frameGeometry().size() - size()).expandedTo(QSize(8, UsualTitleHeight + 4));
    QSize outer = FFleetWindow->size() + frameAdds;
    // Where the file keeps no place: beside the gadget, on its screen, to its
    // right where the window fits there, else to its left, else at the
    // screen's edge.
    QPoint usual = gadget.topRight() + QPoint(8, 0);
    if (const QScreen* screen = QGuiApplication::screenAt(gadget.center()) ? QGuiApplication::screenAt(gadget.center())
                                                                           : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        if (outer.width() > room.width()) {
            // Wider than the screen: as wide as it, the columns scroll.
            FFleetWindow->resize(room.width() - frameAdds.width(), FFleetWindow->height());
            outer.setWidth(room.width());
        }
        if (usual.x() + outer.width() > room.right() + 1) usual.setX(gadget.left() - 8 - outer.width());
        if (usual.x() < room.left()) usual.setX(std::max(room.left(), room.right() + 1 - outer.width()));
        usual.setY(std::clamp(usual.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    QRect frame(QPoint(ini.ReadInteger(FleetKey::FleetLeft, usual.x(), WindowKey::PositionRange),
                       ini.ReadInteger(FleetKey::FleetTop, usual.y(), WindowKey::PositionRange)),
                outer);
    if (FServices.PositionKnown) {
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->availableGeometry());
        frame.moveTopLeft(PlaceOnScreens(frame, UsualTitleHeight, screens));
    }
    FFleetWindow->move(frame.topLeft());
}

void TForm1::Fleet1Click()
{
    if (!FFleetWindow || FFleetWindow->Server() != TFleetServer::Prometheus) {
        UpdateFleetItem();
        return;
    }
    if (!Fleet1->isChecked()) {
        FFleetWindow->hide();
        return;
    }
    if (!FFleetPlaced) PlaceFleetWindow();
    FFleetPlaced = true;
    FFleetEverShown = true;
    FFleetWindow->show();
    FFleetWindow->raise();
    FFleetWindow->activateWindow();
}

void TForm1::UpdateFleetItem()
{
    const TFleetServer kind = FFleetWindow ? FFleetWindow->Server() : TFleetServer::NoPrometheus;
    Fleet1->setEnabled(kind == TFleetServer::Prometheus);
    Fleet1->setChecked(FFleetWindow && FFleetWindow->isVisible());
    if (!FFleetWindow)
        Fleet1->setToolTip(Tellvane::QTr("The fleet is that of a Prometheus server: choose one as the machine to show "
                                         "(Settings, Machine)."));
    else if (kind == TFleetServer::Asking)
        Fleet1->setToolTip(Tellvane::QTr("Asking %1 whether it is a Prometheus server.")
                               .arg(QString::fromStdString(MySetup.Server)) +
                           (FFleetWindow->ServerProblem().empty() ? QString()
                                                                  : QLatin1Char('\n') + QString::fromStdString(FFleetWindow->ServerProblem())));
    else if (kind == TFleetServer::NoPrometheus)
        Fleet1->setToolTip(Tellvane::QTr("Only a Prometheus server has a fleet: %1.")
                               .arg(QString::fromStdString(FFleetWindow->ServerProblem())));
    else
        Fleet1->setToolTip(Tellvane::QTr("Every machine %1 watches, a row each.").arg(QString::fromStdString(MySetup.Server)));
}

void TForm1::FleetViewed(const TFleetView& view)
{
    // A read that failed tells nothing: its alerts are the last good ones.
    if (!view.Error.empty() || view.GoodReads == 0) return;
    std::vector<TFleetAlert> firing;
    for (const TFleetRow& row : view.Rows) firing.insert(firing.end(), row.Alerts.begin(), row.Alerts.end());
    const std::vector<TAlertChange> changes = FFleetAlerts.Update(firing);
    if (!Alerts1->isChecked() || !FServices.Notifications) return;
    for (const TAlertChange& change : changes) {
        const std::string machine = AlertMachine(change.Alert, view.Rows);
        TNotice notice;
        notice.Summary = Tellvane::Args(change.Started ? Tellvane::Tr("%1 on %2") : Tellvane::Tr("Resolved: %1 on %2"),
                                        {change.Alert.Name(), machine});
        notice.Body = AlertDetails(change.Alert);
        const TAlertUrgency urgency = AlertUrgency(change.Alert.Severity());
        notice.Critical = urgency == TAlertUrgency::Critical;
        notice.Low = urgency == TAlertUrgency::Low;
        FServices.Notifications->Notify(notice);
    }
}

void TForm1::OpenFleetMachine(const TFleetRow& row)
{
    const std::filesystem::path file = MachineSettingsFile(FServices.ConfigHome(), row.Instance, row.Job);
    if (!std::filesystem::exists(file)) {
        // The machine, and nothing else: its gadget takes the first run's
        // choices for it without a question.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        TIniFile ini(file, [this] { return IniSaveSection(); });
        ini.WriteString("Server", MySetup.Server);
        if (!MySetup.ServerCA.empty()) ini.WriteString("ServerCA", MySetup.ServerCA);
        ini.WriteString("Instance", row.Instance);
        ini.WriteString("Job", row.Job);
    }
    // Where that gadget runs already, the new start raises it and ends.
    const bool started = FServices.StartGadget
                             ? FServices.StartGadget(file)
                             : QProcess::startDetached(QString::fromStdString(FServices.ExecutablePath.string()),
                                                       {QStringLiteral("--settings"), QString::fromStdString(file.string())});
    if (!started)
        throw std::runtime_error(Tellvane::Args(Tellvane::Tr("The gadget for %1 could not be started."), {row.Instance}));
}
