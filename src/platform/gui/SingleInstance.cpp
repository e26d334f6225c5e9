/*
 * Owns a session-bus name per settings file, or finds that another process owns it. The
 * constructor tries to register the name without queueing and sets the role from the result; only
 * the First instance exports its Activate slot and gives the name back when destroyed. A Later
 * instance, or any process through ActivateOwner, calls that slot with a blocking call that has a
 * time limit, and the owner runs the callback given to OnActivate.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

constexpr const char* ObjectPath = "/org/tellvane/Gadget";
constexpr const char* Interface = "org.tellvane.Gadget";
// A later start waits this long for the first one's answer.
constexpr int ActivateTimeoutMs = 2000;

} // namespace

QString InstanceServiceName(const QString& settingsFile)
{
    // A bus name's elements hold letters, digits and "_" and begin with no
    // digit: the path goes in as a short hash behind a letter.
    const QByteArray hash = QCryptographicHash::hash(settingsFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The 16 hex digits come from the SHA-256 of the path's UTF-8, so one settings file always
    // maps to the same name.
    return QStringLiteral("org.tellvane.Gadget.s") + QString::fromLatin1(hash);
}

TSingleInstance::TSingleInstance(QDBusConnection bus, QString serviceName)
    : FBus(std::move(bus)), FServiceName(std::move(serviceName))
{
    // Without a connected bus the role stays Alone.
    if (!FBus.isConnected() || !FBus.interface()) return;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = FBus.interface()->registerService(
        FServiceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) return; // the bus did not answer: run alone
    // DontQueueService means a name held elsewhere is not waited for: this start becomes Later.
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        FRole = TInstanceRole::Later;
        return;
    }
    FRole = TInstanceRole::First;
    // Only scriptable slots are exported, so Activate is what the bus can call at ObjectPath.
    FBus.registerObject(QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportScriptableSlots);
}

TSingleInstance::~TSingleInstance()
{
    // Only the owner unregisters, so a Later or Alone instance never releases a name it does not
    // hold.
    if (FRole != TInstanceRole::First) return;
    FBus.unregisterObject(QString::fromLatin1(ObjectPath));
    FBus.unregisterService(FServiceName);
}

bool TSingleInstance::ActivateFirst()
{
    if (FRole != TInstanceRole::Later) return false;
    return ActivateOwner(FBus, FServiceName);
}

bool TSingleInstance::ActivateOwner(QDBusConnection bus, const QString& serviceName)
{
    // Checking ownership first avoids waiting out the timeout for a name nobody holds.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(serviceName).value()) return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(serviceName, QString::fromLatin1(ObjectPath),
                                                             QString::fromLatin1(Interface), QStringLiteral("Activate"));
    // BlockWithGui keeps handling GUI events during the wait; an error or a timeout gives false.
    return bus.call(call, QDBus::BlockWithGui, ActivateTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void TSingleInstance::Activate()
{
    // Without a callback from OnActivate, the call is answered but nothing happens.
    if (FActivate) FActivate();
}
