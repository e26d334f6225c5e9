/*
 * Queues notices and sends them to the freedesktop notification service on the session bus, at
 * most one per MinimumIntervalMs. Notify adds to a bounded queue and sends at once unless the
 * single-shot timer is running. SendNext takes the front notice, restarts the elapsed clock and
 * rearms the timer while more wait, so the timer's timeouts empty the rest of the queue. Calls
 * never block on the service, and a missing bus or an error reply is reported on standard error
 * only once in the object's life, through SayOnce.
 */
#include "DesktopNotifications.h"

#include "Texts.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <iostream>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// The notification protocol's urgency levels.
constexpr uchar LowUrgency = 0;
constexpr uchar NormalUrgency = 1;
constexpr uchar CriticalUrgency = 2;

} // namespace

TDesktopNotifications::TDesktopNotifications(QDBusConnection bus, QString appName, QString appId)
    : FBus(std::move(bus)), FAppName(std::move(appName)), FAppId(std::move(appId))
{
    FTurn.setSingleShot(true);
    connect(&FTurn, &QTimer::timeout, this, [this] { SendNext(); });
}

void TDesktopNotifications::Notify(const TNotice& notice)
{
    // A full queue drops its oldest notice, so the newest ones are kept.
    if (FWaiting.size() == MaximumWaiting) FWaiting.pop_front();
    FWaiting.push_back(notice);
    // While the timer runs, its timeout sends the next notice in turn.
    if (!FTurn.isActive()) SendNext();
}

void TDesktopNotifications::SendNext()
{
    if (FWaiting.empty()) return;
    // For example, 300 ms after the last send the timer is set for the remaining 700 ms and
    // nothing goes out now.
    if (FSinceLast.isValid() && FSinceLast.elapsed() < MinimumIntervalMs) {
        FTurn.start(int(MinimumIntervalMs - FSinceLast.elapsed()));
        return;
    }
    const TNotice notice = FWaiting.front();
    FWaiting.pop_front();
    // The clock starts before the bus check, so a notice lost for want of a bus still uses up its
    // turn.
    FSinceLast.start();
    if (!FWaiting.empty()) FTurn.start(MinimumIntervalMs);
    if (!FBus.isConnected()) {
        SayOnce(QString::fromStdString(Tellvane::Tr("there is no session bus")));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(notice.Critical ? CriticalUrgency
                                                              : notice.Low ? LowUrgency
                                                                           : NormalUrgency));
    hints.insert(QStringLiteral("desktop-entry"), FAppId);
    // The Notify arguments in order: application name, replaced id 0 (a new notification), icon,
    // summary, body, no actions, hints, and expire timeout -1 (the server decides).
    call << FAppName << uint(0) << FAppId << QString::fromStdString(notice.Summary)
         << QString::fromStdString(notice.Body) << QStringList() << hints << int(-1);
    // The reply is handled when it arrives, and the watcher deletes itself once it is done.
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) SayOnce(reply.error().message());
        done->deleteLater();
    });
}

void TDesktopNotifications::SayOnce(const QString& why)
{
    // Only the first failure is printed; all later ones are silent.
    if (FSaid) return;
    FSaid = true;
    std::cerr << "tellvane: "
              << Tellvane::Args(Tellvane::Tr("alerts are shown on the window only: the desktop's notification service does not "
                                             "answer (%1)"),
                                {why.toStdString()})
              << "\n";
}
