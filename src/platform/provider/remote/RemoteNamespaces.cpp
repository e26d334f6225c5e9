/*
 * Another machine's state, shown as two namespaces over one shared connection: the hardware one
 * serves the classes Hardware and Sensor, the system one serves CIM_OperatingSystem. Every answer
 * comes from the connection's Latest state, which never waits on the network. Only the hardware
 * provider hands out past seconds, as TPastClasses, and passes on a request for the past; the
 * system provider gives no past and ignores such requests. Both providers hold the connection
 * through a shared_ptr, so it lives as long as either of them.
 */
#include "RemoteNamespaces.h"

#include "AsciiText.h"
#include "SystemInfoProvider.h"
#include "Texts.h"

namespace {

// The hardware classes of one past second.
class TPastClasses : public IWbemProvider {
public:
    // Holds one past second's state for good, so later scrapes never change what it answers.
    explicit TPastClasses(std::shared_ptr<const TRemoteConnection::TState> state) : FState(std::move(state)) {}
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        if (SameTextIgnoringAsciiCase(className, "Hardware")) return FState->Hardware;
        if (SameTextIgnoringAsciiCase(className, "Sensor")) return FState->Sensors;
        return std::nullopt;
    }

private:
    std::shared_ptr<const TRemoteConnection::TState> FState;
};

// One class of the connection's listing.
class TRemoteClasses : public IWbemProvider {
public:
    enum class TWhich { Hardware, System };
    TRemoteClasses(std::shared_ptr<TRemoteConnection> connection, TWhich which)
        : FConnection(std::move(connection)), FWhich(which)
    {
    }
    std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) override
    {
        if (FWhich == TWhich::System) {
            if (!SameTextIgnoringAsciiCase(className, "CIM_OperatingSystem")) return std::nullopt;
            return FConnection->Latest()->System;
        }
        // Each class calls Latest on its own; the queries of one refresh cycle still get the same
        // scrape, because Latest changes it only after SampleMaxAge.
        if (SameTextIgnoringAsciiCase(className, "Hardware")) return FConnection->Latest()->Hardware;
        if (SameTextIgnoringAsciiCase(className, "Sensor")) return FConnection->Latest()->Sensors;
        return std::nullopt;
    }
    std::vector<std::shared_ptr<IWbemProvider>> TakePast() override
    {
        std::vector<std::shared_ptr<IWbemProvider>> past;
        // The history is given out only once, so only the hardware provider takes it; if the
        // system provider took it as well, the hardware's diagrams would get nothing.
        if (FWhich != TWhich::Hardware) return past;
        for (auto& state : FConnection->TakeHistory()) past.push_back(std::make_shared<TPastClasses>(std::move(state)));
        return past;
    }
    void AskPast() override
    {
        if (FWhich == TWhich::Hardware) FConnection->AskPast();
    }
    std::string Unavailable() override
    {
        const auto state = FConnection->Latest();
        // An empty Problem means a good scrape stands. A set Unavailable is a Prometheus server's
        // sentence about an instance it cannot show, given as it is. Otherwise the text tells a
        // machine that has never answered from one that cannot be reached.
        if (state->Problem.empty()) return {};
        if (!state->Unavailable.empty()) return state->Unavailable;
        const std::string machine = HostOfUrl(FConnection->Url());
        return state->Unanswered()
                   ? Tellvane::Args(Tellvane::Tr("The machine %1 has not answered yet"), {machine})
                   : Tellvane::Args(Tellvane::Tr("The machine %1 cannot be reached: %2"), {machine, state->Problem});
    }

private:
    std::shared_ptr<TRemoteConnection> FConnection;
    TWhich FWhich;
};

} // namespace

std::shared_ptr<TWbemNamespaces> NodeExporterNamespaces(const std::string& server, const std::string& caFile,
                                                        const TWatchedMachine& machine)
{
    std::string error;
    const auto url = NodeExporterUrl(server, error);
    // An address that is none is refused here, before a connection and its thread exist.
    if (!url) throw EWbemError(Tellvane::Args(Tellvane::Tr("The server \"%1\" cannot be used: %2"), {server, error}));
    // The empty TGet makes the connection keep its own HTTP session.
    auto connection = std::make_shared<TRemoteConnection>(*url, caFile, TRemoteConnection::TGet{},
                                                                std::chrono::steady_clock::now, machine);
    auto namespaces = std::make_shared<TWbemNamespaces>();
    namespaces->Register(std::string(HardwareNamespace),
                         std::make_shared<TRemoteClasses>(connection, TRemoteClasses::TWhich::Hardware));
    namespaces->Register(std::string(SystemNamespace), std::make_shared<TRemoteClasses>(connection, TRemoteClasses::TWhich::System));
    return namespaces;
}
