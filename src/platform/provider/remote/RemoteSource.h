#pragma once
// One way of reading another machine's metrics, behind the connection that
// keeps the machine's state (RemoteConnection.h): a node_exporter's scrape
// (NodeExporterSource.h) or a query of a Prometheus server that watches the
// machine (PrometheusSource.h). A source is used by the connection's thread
// only, one read at a time.

#include "Exposition.h"
#include "HttpClient.h"
#include "Wbem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How a source reaches its server: the address (as NodeExporterUrl gives
// it), the CA file its certificate is checked against (empty: the system's
// store) and the request function (the connection's kept session).
struct TRemoteAccess {
    using TGet = std::function<THttpAnswer(const THttpRequest&)>;
    std::string Url;
    std::string CaFile;
    TGet Get;

    // A GET of `url` with this access's CA file and a limit on the answer's
    // size (the API's answers are small but for the past's).
    THttpAnswer Ask(const std::string& url, std::size_t maxBytes = 4 * 1024 * 1024) const
    {
        THttpRequest request;
        request.Url = url;
        request.CaFile = CaFile;
        request.MaxBytes = maxBytes;
        return Get(request);
    }
};

// One read of the machine: its metrics with their names as node_exporter
// gives them, or why there are none.
struct TRemoteReading {
    std::optional<TExposition> Scrape; // nothing: the read failed
    // When the sample was taken, by the machine's clock or by its Prometheus
    // server's; nothing where unknown (the rates then run over the
    // connection's own clock).
    std::optional<double> Time;
    TWbemObject System{"CIM_OperatingSystem"}; // the system lines
    std::string Problem;                       // why the read failed
    // What the user reads of a machine the server answers for but cannot
    // show; empty where the server itself cannot be reached.
    std::string Sentence;

    static TRemoteReading Failed(std::string problem, std::string sentence = {})
    {
        TRemoteReading reading;
        reading.Problem = std::move(problem);
        reading.Sentence = std::move(sentence);
        return reading;
    }
};

// Past seconds of the machine, oldest first: each a sample and the time it
// was taken (nothing: the machine had no sample then). The first `Lead` of
// them only give the counters in force before the others.
struct TRemotePast {
    struct TSecond {
        std::optional<double> Time;
        TExposition Scrape;
    };
    std::vector<TSecond> Seconds;
    int Lead = 0;
};

class IRemoteSource {
public:
    virtual ~IRemoteSource() = default;
    // One cycle's read.
    virtual TRemoteReading Read() = 0;
    // The seconds before the last good read, `columns` of them after the
    // lead; nothing where the source keeps no past.
    virtual std::optional<TRemotePast> Past(int columns) { (void)columns; return std::nullopt; }
    // Whether a read may give the same sample again (a server that has not
    // scraped the machine since): one with the last one's time stands as it
    // was mapped.
    virtual bool SamplesRepeat() const { return false; }
    // The machine was gone long enough to count as lost: what the source
    // learnt of the server is asked again.
    virtual void Lost() {}
    // The machine shown, where the server watches several (empty otherwise).
    virtual TWatchedMachine Shown() const { return {}; }
    // The address the next read asks.
    virtual std::string Address() const = 0;
};
