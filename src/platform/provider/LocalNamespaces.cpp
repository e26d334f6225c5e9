/*
 * Builds the namespaces this machine answers from: hardware and system information read below
 * `root`, plus an opener that reaches another machine through its node_exporter or a Prometheus
 * server.
 */
#include "LocalNamespaces.h"

#include "GpuLibrary.h"
#include "HardwareProvider.h"
#include "RemoteNamespaces.h"
#include "SystemInfoProvider.h"

std::shared_ptr<TWbemNamespaces> LocalNamespaces(const std::filesystem::path& root)
{
    auto namespaces = std::make_shared<TWbemNamespaces>();
    // Only the real root loads the NVIDIA library; any other root hands the hardware provider a
    // null library.
    std::shared_ptr<IGpuLibrary> nvidia = root == "/" ? LoadNvidiaLibrary() : nullptr;
    namespaces->Register(std::string(HardwareNamespace),
                         std::make_shared<THardwareProvider>(root, std::chrono::steady_clock::now, std::move(nvidia)));
    namespaces->Register(std::string(SystemNamespace), std::make_shared<TSystemInfoProvider>(root));
    // Another machine: its node_exporter, or a Prometheus server's instance;
    // one connection however its address is written.
    namespaces->SetRemoteOpener(
        [](const std::string& server, const std::string& caFile, const TWatchedMachine& machine) {
            return NodeExporterNamespaces(server, caFile, machine);
        },
        [](const std::string& server) {
            std::string error;
            return NodeExporterUrl(server, error).value_or(server);
        });
    return namespaces;
}
