#pragma once
// One of the machines a Prometheus server watches as a source of its
// metrics: which machine (its instance and job), one instant query a read,
// and the seconds before it in one range query when asked (PrometheusApi.h
// has the requests and their answers).

#include "PrometheusApi.h"
#include "RemoteSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPrometheusSource : public IRemoteSource {
public:
    // The source of `wanted` (empty: the server's first machine) where the
    // server at `server` (its address as NodeExporterUrl gives it) answers
    // as a Prometheus server; nothing otherwise, with why it gave no build
    // information in `unanswered`.
    static std::unique_ptr<TPrometheusSource> Asked(const TRemoteAccess& server, TWatchedMachine wanted,
                                                    std::string* unanswered = nullptr);

    TRemoteReading Read() override;
    std::optional<TRemotePast> Past(int columns) override;
    bool SamplesRepeat() const override { return true; }
    TWatchedMachine Shown() const override { return {FInstance, FJob}; }
    std::string Address() const override { return FServer.Url; }

private:
    TPrometheusSource(TRemoteAccess server, TRemoteAccess api, TWatchedMachine wanted);
    // Which machine is shown: the one the settings name, its job found
    // where they name none; false (with why in `failure`) while it cannot be told.
    bool ChooseInstance(TRemoteReading& failure);

    TRemoteAccess FServer;          // as the user gave it
    TRemoteAccess FApi;             // its API's address, before /api/v1
    TWatchedMachine FWantedMachine; // the machine the settings name
    std::string FInstance;          // the instance shown
    std::string FJob;               // and its job (empty: not told)
    bool FChosen = false;           // FInstance and FJob are known
    double FScrapeInterval = 0;     // the server's interval for it (s)
    // Of the last good read: the query's time, the answer's size and its series.
    double FEvaluatedAt = 0;
    std::size_t FAnswerBytes = 0;
    std::size_t FSeries = 0;
};

// What a server is: a Prometheus server (its API's address, before
// "/api/v1"), or nothing for anything else. `unanswered` (if given) gets why
// it gave no build information, and `silent` (if given) whether no server
// answered at all.
std::optional<std::string> PrometheusApiBase(const TRemoteAccess& server, std::string* unanswered = nullptr,
                                             bool* silent = nullptr);

// The node_exporter instances a Prometheus server watches (`api`: its API's
// address), in its order: the targets that gave node_exporter's metrics in
// the last hour, and those that are not up (whose metrics cannot be known).
// Nothing, with the reason in `error`, when the server answers no target list.
std::optional<std::vector<TPrometheusTarget>> PrometheusInstances(const TRemoteAccess& api, std::string& error);

// Asks the server at `server` (an address as the user writes it) over a
// connection of its own (or `get`); waits for the answers (never on the
// window's thread). What the server is counts only once it says so: a
// Prometheus server by its build information, a node_exporter by a listing
// of node_ metrics; any other answer (a server still starting, a proxy that
// refuses, no answer in time) is none yet, with the reason in Error.
TMachineInstances ListMachineInstances(const std::string& server, const std::string& caFile,
                                       const TRemoteAccess::TGet& get = {});
