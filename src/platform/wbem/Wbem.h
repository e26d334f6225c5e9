#pragma once
// The query surface the program reads its sensors through: a locator connects
// to a namespace on this computer and gives a service; the service runs WQL
// statements and returns result objects whose properties are read by name.
//
// Namespaces are served in-process by providers registered in a TWbemNamespaces
// table (the product registers the hardware and system-information providers;
// tests register fixture-backed or test providers).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Any failure of a connection or a query.
class EWbemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A statement asked only of the samples held, before the provider has read
// the sources it names at all (see TWbemReading::HeldOnly).
class EWbemNotYetRead : public EWbemError {
public:
    using EWbemError::EWbemError;
};

// How the statement being run may make a provider read what it samples (the
// hardware's files): each service says it for the statements it runs, and a
// provider that keeps samples looks at it while it answers one
// (CurrentWbemReading, on the calling thread).
struct TWbemReading {
    // Answered from the samples held, never reading (the window's thread,
    // which a slow file must not stall): a source that has no sample yet
    // raises EWbemNotYetRead, and one whose sample is old is read by the
    // next statement that may read, on its own thread.
    bool HeldOnly = false;
    // The statements of one refresh cycle share this number: a source read
    // for one of them is not read again for the others of the cycle, however
    // long its reading took. 0: no cycle (a sample is fresh for a while).
    std::uint64_t Cycle = 0;
};

// The reading rules of the statement this thread is running now; the
// defaults outside any statement.
const TWbemReading& CurrentWbemReading();

using TWbemValue = std::variant<std::string, double>;

// One result object: named properties, read as text or number.
class TWbemObject {
public:
    TWbemObject() = default;
    explicit TWbemObject(std::string className) : FClass(std::move(className)) {}

    // Adds the property, or gives the one of that name (ASCII case ignored) the new value.
    TWbemObject& Set(std::string name, TWbemValue value);
    // An object built from known, distinct property names: room for `count`
    // of them, each added without looking for one of the same name.
    TWbemObject(std::string className, std::size_t count) : FClass(std::move(className)) { FProperties.reserve(count); }
    TWbemObject& Add(std::string name, TWbemValue value)
    {
        FProperties.emplace_back(std::move(name), std::move(value));
        return *this;
    }

    const std::string& ClassName() const { return FClass; }
    // The property's value; nullptr when the object has no such property
    // (names ignore ASCII letter case).
    const TWbemValue* Find(std::string_view name) const;
    // Raise EWbemError for a missing property or a text that is no number.
    std::string Text(std::string_view name) const;
    double Number(std::string_view name) const;

    const std::vector<std::pair<std::string, TWbemValue>>& Properties() const { return FProperties; }

private:
    std::string FClass;
    std::vector<std::pair<std::string, TWbemValue>> FProperties;
};

using TWbemObjects = std::vector<TWbemObject>;

// A parsed statement: SELECT * FROM <class> [WHERE <property> (= | LIKE) "<literal>"].
struct TWqlQuery {
    enum class TMatch { All, Equals, Like };
    std::string ClassName;
    TMatch Match = TMatch::All;
    std::string Property;
    std::string Literal;
};

// Raises EWbemError with a message that names the problem.
TWqlQuery ParseWql(std::string_view statement);

// `text` between double quotes, with '"' and '\' escaped: the safe way to put
// an identifier into a statement.
std::string WqlQuote(std::string_view text);

// LIKE with '%' (any run) and '_' (one character), ignoring ASCII letter case.
bool WqlLike(std::string_view text, std::string_view pattern);

// Whether one object satisfies the statement's condition.
bool WqlMatches(const TWqlQuery& query, const TWbemObject& object);

// A namespace's provider: the current objects of one of its classes, or
// nothing for a class it does not serve. Must be safe to call from several
// threads at once.
class IWbemProvider {
public:
    virtual ~IWbemProvider() = default;
    virtual std::optional<std::shared_ptr<const TWbemObjects>> Objects(std::string_view className) = 0;
    // The objects a statement is run over: at least those that satisfy its
    // condition. A provider that can spare itself work for a narrow condition
    // overrides this; the rest give the whole class.
    virtual std::optional<std::shared_ptr<const TWbemObjects>> ObjectsFor(const TWqlQuery& query)
    {
        return Objects(query.ClassName);
    }
    // Why its classes are empty for now though the machine has items (another
    // machine that does not answer, or has not answered yet), in a sentence a
    // user reads; empty while it can list them.
    virtual std::string Unavailable() { return {}; }
    // The past seconds the provider can tell at once, oldest first, each as
    // a provider of its own (another machine whose server keeps its
    // history); given once: the next call gives only what came since.
    virtual std::vector<std::shared_ptr<IWbemProvider>> TakePast() { return {}; }
    // The past is wanted again (sensors newly chosen whose diagrams are
    // empty): a provider that keeps one gives it to a later TakePast.
    virtual void AskPast() {}
    // A service will ask it for answers from held samples only (the window's,
    // see TWbemReading::HeldOnly): a provider that samples can read all it has
    // soon, on a thread that may read, so that such answers find it.
    virtual void ExpectHeldAnswers() {}
};

// Which of the machines a server watches: its `instance` label and the job
// it is scraped under. Where the instance label is relabelled to the host's
// name, several jobs share one instance: the job tells them apart (empty: the
// only job that watches that instance). Both empty: the server's first.
struct TWatchedMachine {
    std::string Instance;
    std::string Job;
    TWatchedMachine() = default;
    TWatchedMachine(std::string instance, std::string job = {}) : Instance(std::move(instance)), Job(std::move(job)) {}
    TWatchedMachine(const char* instance) : Instance(instance) {}
    bool operator==(const TWatchedMachine&) const = default;
};

// Namespace name (ignoring ASCII letter case) to provider: this computer's,
// and another machine's through an opener.
class TWbemNamespaces {
public:
    void Register(std::string name, std::shared_ptr<IWbemProvider> provider);
    std::shared_ptr<IWbemProvider> Find(std::string_view name) const;

    // How another machine's namespaces are opened from its server's address;
    // without an opener only this computer is served.
    // `caFile`: what the server's certificate is checked against (empty: the system's store).
    // `machine`: which of the machines the server watches.
    using TOpener = std::function<std::shared_ptr<TWbemNamespaces>(const std::string& server, const std::string& caFile,
                                                                   const TWatchedMachine& machine)>;
    // `sameServer` gives the one text of every way of writing a server's
    // address ("nas" and "http://nas:9100"); without it the text as written.
    using TServerKey = std::function<std::string(const std::string& server)>;
    void SetRemoteOpener(TOpener open, TServerKey sameServer = {});
    // The namespaces of that server, opened at the first connection and shared
    // by every later one while any of them is in use; closed with the last
    // service connected to it. Nothing without an opener. Raises what the
    // opener raises.
    std::shared_ptr<TWbemNamespaces> ForServer(const std::string& server, const std::string& caFile,
                                               const TWatchedMachine& machine = {}) const;

private:
    mutable std::mutex FLock;
    std::vector<std::pair<std::string, std::shared_ptr<IWbemProvider>>> FProviders;
    TOpener FOpen;
    TServerKey FServerKey;
    // The window and the refresh thread share one connection (one scraper)
    // to a server; the services connected to it keep it open.
    mutable std::map<std::string, std::weak_ptr<TWbemNamespaces>> FRemote;
};

class TWbemService {
public:
    // `owner`: what must live as long as the service (another machine's connection).
    TWbemService(std::string nameSpace, std::shared_ptr<IWbemProvider> provider, std::shared_ptr<const void> owner = {});

    // Runs a statement; `language` must be "WQL". `flags` is accepted for
    // compatibility (results are always returned whole, forward-only).
    TWbemObjects ExecQuery(std::string_view query, std::string_view language = "WQL", int flags = 32) const;

    const std::string& NameSpace() const { return FNameSpace; }
    // The service's statements are answered from the samples held from now
    // on (see TWbemReading::HeldOnly).
    void AnswerFromHeldSamples()
    {
        FReading.HeldOnly = true;
        FProvider->ExpectHeldAnswers();
    }
    // The statements from now until the next call are one refresh cycle's
    // (see TWbemReading::Cycle).
    void BeginCycle();
    // See IWbemProvider::Unavailable.
    std::string Unavailable() const { return FProvider->Unavailable(); }
    // See IWbemProvider::TakePast: a service for each past second.
    std::vector<std::shared_ptr<TWbemService>> TakePast() const;
    // See IWbemProvider::AskPast.
    void AskPast() const { FProvider->AskPast(); }

private:
    std::string FNameSpace;
    std::shared_ptr<IWbemProvider> FProvider;
    std::shared_ptr<const void> FOwner;
    TWbemReading FReading;
};

class TWbemLocator {
public:
    // `caFile`: for another machine over https, the CA its certificate is
    // checked against; empty for the system's store.
    // `machine`: which machine of a server that watches several.
    explicit TWbemLocator(std::shared_ptr<const TWbemNamespaces> namespaces, std::string caFile = {},
                          TWatchedMachine machine = {});

    // Server "localhost", "." or empty is this computer; any other server is
    // another machine, where the namespaces have an opener for it.
    std::shared_ptr<TWbemService> ConnectServer(std::string_view server, std::string_view nameSpace,
                                                std::string_view user = {}, std::string_view password = {}) const;

private:
    std::shared_ptr<const TWbemNamespaces> FNamespaces;
    std::string FCaFile;
    TWatchedMachine FMachine;
};
