#pragma once
// Another machine as the rest of the program sees it: the namespaces
// root\LibreHardwareMonitor and root\CIMV2 of a node_exporter or of one of the
// machines a Prometheus server watches, and what the settings dialog and the
// command line ask of such a server.

#include "PrometheusSource.h"
#include "RemoteAddress.h"
#include "RemoteConnection.h"
#include "Wbem.h"

#include <memory>
#include <string>

// The namespaces of the machine at `server` (see NodeExporterUrl), over one
// connection that lives as long as they do; raises EWbemError for an address
// that is none.
std::shared_ptr<TWbemNamespaces> NodeExporterNamespaces(const std::string& server, const std::string& caFile = {},
                                                        const TWatchedMachine& machine = {});
