/*
 * Property access with ASCII case ignored, a small WQL parser and matcher, and the service and
 * locator that run statements. A statement goes from ExecQuery through the per-thread cache
 * ParsedWql (ParseWql with TWqlScanner) to the provider's ObjectsFor, with the service's reading
 * rules set for the thread. Each object the provider returns is then filtered by WqlMatches.
 * ForServer shares one namespace table per server, CA file and machine; it keeps a weak_ptr to
 * each, so a table stays open only while the services that own it live.
 */
#include "Wbem.h"

#include "AsciiText.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

// A name found in any letter case keeps its first spelling and its place; only the value is
// replaced. For example, Set("Value", 1) then Set("VALUE", 2) leaves one property "Value" with 2.
TWbemObject& TWbemObject::Set(std::string name, TWbemValue value)
{
    for (auto& [key, old] : FProperties)
        if (SameTextIgnoringAsciiCase(key, name)) {
            old = std::move(value);
            return *this;
        }
    FProperties.emplace_back(std::move(name), std::move(value));
    return *this;
}

const TWbemValue* TWbemObject::Find(std::string_view name) const
{
    // Add never checks for duplicates, so where an object has two properties of one name, the
    // first one wins.
    for (const auto& [key, value] : FProperties)
        if (SameTextIgnoringAsciiCase(key, name)) return &value;
    return nullptr;
}

namespace {

const TWbemValue& Required(const TWbemObject& object, std::string_view name)
{
    const TWbemValue* value = object.Find(name);
    if (!value) throw EWbemError("Property \"" + std::string(name) + "\" not found in class " + object.ClassName());
    return *value;
}

std::string NumberText(double v)
{
    // to_chars gives the shortest text that reads back to the same number (0.1 gives "0.1", 5.0
    // gives "5"); an error gives an empty text.
    if (std::isnan(v)) return "NaN";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

} // namespace

std::string TWbemObject::Text(std::string_view name) const
{
    const TWbemValue& value = Required(*this, name);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return NumberText(std::get<double>(value));
}

double TWbemObject::Number(std::string_view name) const
{
    const TWbemValue& value = Required(*this, name);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    const std::string& text = std::get<std::string>(value);
    double result = 0;
    // The whole text must be consumed: "12abc" stops at 'a' and raises the error. from_chars also
    // refuses leading blanks and a '+', so " 5" and "+5" raise it too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        throw EWbemError("Property \"" + std::string(name) + "\" value \"" + text + "\" is not a number");
    return result;
}

void TWbemNamespaces::Register(std::string name, std::shared_ptr<IWbemProvider> provider)
{
    std::lock_guard lock(FLock);
    // A second registration of the same name is kept as well, but Find always returns the first
    // one.
    FProviders.emplace_back(std::move(name), std::move(provider));
}

std::shared_ptr<IWbemProvider> TWbemNamespaces::Find(std::string_view name) const
{
    std::lock_guard lock(FLock);
    for (const auto& [key, provider] : FProviders)
        if (SameTextIgnoringAsciiCase(key, name)) return provider;
    return nullptr;
}

namespace {

// A small tokenizer for the statements the program sends.
class TWqlScanner {
public:
    explicit TWqlScanner(std::string_view text) : FText(text) {}

    void SkipBlanks()
    {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' || FText[FPos] == '\n'))
            ++FPos;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return FPos >= FText.size();
    }
    // A name: letters, digits and '_'.
    std::string Word()
    {
        SkipBlanks();
        std::size_t start = FPos;
        while (FPos < FText.size() && (std::isalnum(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '_')) ++FPos;
        return std::string(FText.substr(start, FPos - start));
    }
    bool Symbol(char c)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }
    void Keyword(std::string_view keyword)
    {
        // The position is taken before Word, so the error points at the start of the bad word;
        // Fail reports positions counted from 1.
        std::size_t at = (SkipBlanks(), FPos);
        if (!SameTextIgnoringAsciiCase(Word(), keyword)) Fail("expected " + std::string(keyword), at);
    }
    // A literal between double quotes; a backslash escapes the next character.
    std::string Literal()
    {
        SkipBlanks();
        std::size_t at = FPos;
        if (!Symbol('"')) Fail("expected a quoted literal", at);
        std::string out;
        while (FPos < FText.size()) {
            char c = FText[FPos++];
            if (c == '"') return out;
            if (c == '\\') {
                if (FPos >= FText.size()) break;
                c = FText[FPos++];
                if (c != '"' && c != '\\') Fail("unknown escape in literal", FPos - 2);
            }
            out += c;
        }
        Fail("unterminated literal", at);
    }
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const
    {
        throw EWbemError("Invalid query \"" + std::string(FText) + "\": " + what + " at position " + std::to_string(at + 1));
    }
    std::size_t Position() const { return FPos; }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

} // namespace

TWqlQuery ParseWql(std::string_view statement)
{
    TWqlScanner scan(statement);
    TWqlQuery query;
    scan.Keyword("SELECT");
    // For example, SELECT * FROM Sensor WHERE Name LIKE "CPU%" gives the class Sensor, the
    // property Name, the match Like and the literal CPU%.
    if (!scan.Symbol('*')) scan.Fail("only SELECT * is supported", scan.Position());
    scan.Keyword("FROM");
    query.ClassName = scan.Word();
    if (query.ClassName.empty()) scan.Fail("expected a class name", scan.Position());
    // Without a WHERE clause, Match stays All.
    if (scan.AtEnd()) return query;

    scan.Keyword("WHERE");
    query.Property = scan.Word();
    if (query.Property.empty()) scan.Fail("expected a property name", scan.Position());
    // The position is saved before the operator is read, so the error points at where it should
    // stand.
    std::size_t at = scan.Position();
    if (scan.Symbol('=')) {
        query.Match = TWqlQuery::TMatch::Equals;
    } else if (SameTextIgnoringAsciiCase(scan.Word(), "LIKE")) {
        query.Match = TWqlQuery::TMatch::Like;
    } else {
        scan.Fail("expected = or LIKE", at);
    }
    query.Literal = scan.Literal();
    if (!scan.AtEnd()) scan.Fail("unexpected text after the condition", scan.Position());
    return query;
}

std::string WqlQuote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // This is the reverse of Literal's escapes: a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool WqlLike(std::string_view text, std::string_view pattern)
{
    // Iterative wildcard match with backtracking to the last '%'.
    std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    // After each '%' the pattern goes on matching; on a mismatch, the last '%' takes one more
    // character and matching starts again. For "abc" against "a%c": 'a' matches, '%' is noted, 'c'
    // fails against 'b', '%' takes 'b', then 'c' matches.
    while (t < text.size()) {
        // The test against '%' keeps a '%' in the pattern from matching a literal '%' in the text.
        if (p < pattern.size() && (pattern[p] == '_' || AsciiLower(pattern[p]) == AsciiLower(text[t])) && pattern[p] != '%') {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    return p == pattern.size();
}

bool WqlMatches(const TWqlQuery& query, const TWbemObject& object)
{
    // All accepts every object without reading any property.
    if (query.Match == TWqlQuery::TMatch::All) return true;
    const auto matches = [&](std::string_view value) {
        return query.Match == TWqlQuery::TMatch::Equals ? SameTextIgnoringAsciiCase(value, query.Literal)
                                                        : WqlLike(value, query.Literal);
    };
    // A text property is compared where it stands (a query looks at every
    // object of its class); a number, or a property that is missing (which
    // raises the error), goes through Text.
    const TWbemValue* value = object.Find(query.Property);
    // Equals ignores ASCII case. A number is compared as Text writes it, so = "5" matches 5.0.
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return matches(*text);
    return matches(object.Text(query.Property));
}

namespace {

// The same few query texts come every second: each thread keeps the parsed
// form of those it has asked, up to a bound, beyond which a text is parsed
// into `own`. Entries are never removed, so a reference stays valid while a
// query that runs asks others.
const TWqlQuery& ParsedWql(std::string_view statement, std::optional<TWqlQuery>& own)
{
    constexpr std::size_t Bound = 256;
    // std::less<> lets find take the string_view without building a string.
    thread_local std::map<std::string, TWqlQuery, std::less<>> parsed;
    if (auto it = parsed.find(statement); it != parsed.end()) return it->second;
    TWqlQuery query = ParseWql(statement);
    // Past the bound, the query goes into the caller's `own`; the returned reference is valid only
    // while `own` lives.
    if (parsed.size() >= Bound) return own.emplace(std::move(query));
    return parsed.emplace(std::string(statement), std::move(query)).first->second;
}

} // namespace

TWbemService::TWbemService(std::string nameSpace, std::shared_ptr<IWbemProvider> provider, std::shared_ptr<const void> owner)
    : FNameSpace(std::move(nameSpace)), FProvider(std::move(provider)), FOwner(std::move(owner))
{
}

namespace {

// These are the rules outside any statement: HeldOnly false and Cycle 0.
const TWbemReading NoReadingRules;
thread_local const TWbemReading* ReadingNow = &NoReadingRules;

// The service's rules for as long as one of its statements runs on this thread.
class TReadingScope {
public:
    // The rules in force before are saved and put back on exit, so a statement run inside another
    // restores the outer one's rules.
    explicit TReadingScope(const TWbemReading& reading) : FBefore(std::exchange(ReadingNow, &reading)) {}
    ~TReadingScope() { ReadingNow = FBefore; }
    TReadingScope(const TReadingScope&) = delete;
    TReadingScope& operator=(const TReadingScope&) = delete;

private:
    const TWbemReading* FBefore;
};

} // namespace

const TWbemReading& CurrentWbemReading() { return *ReadingNow; }

void TWbemService::BeginCycle()
{
    // Numbers no other cycle of the process has, whichever service runs it.
    static std::atomic<std::uint64_t> cycles{0};
    // The counter is incremented before it is read, so the first cycle is 1 and no cycle gets 0,
    // the value that means no cycle.
    FReading.Cycle = ++cycles;
}

TWbemObjects TWbemService::ExecQuery(std::string_view query, std::string_view language, int /*flags*/) const
{
    if (!SameTextIgnoringAsciiCase(language, "WQL"))
        throw EWbemError("Unsupported query language \"" + std::string(language) + "\"");
    // `own` is declared before `parsed`, so it outlives the reference that may point into it.
    std::optional<TWqlQuery> own;
    const TWqlQuery& parsed = ParsedWql(query, own);
    // The rules hold until ExecQuery returns, through the provider's call and the matching.
    const TReadingScope reading(FReading);
    auto objects = FProvider->ObjectsFor(parsed);
    // Nothing from the provider means an unknown class; an empty list is a valid answer.
    if (!objects) throw EWbemError("Invalid class \"" + parsed.ClassName + "\" in namespace " + FNameSpace);

    TWbemObjects result;
    for (const TWbemObject& object : **objects)
        if (WqlMatches(parsed, object)) result.push_back(object);
    return result;
}

std::vector<std::shared_ptr<TWbemService>> TWbemService::TakePast() const
{
    std::vector<std::shared_ptr<TWbemService>> past;
    // Each past provider shares FOwner, so another machine's connection stays open while a past
    // service is in use.
    for (auto& provider : FProvider->TakePast()) past.push_back(std::make_shared<TWbemService>(FNameSpace, std::move(provider), FOwner));
    return past;
}

TWbemLocator::TWbemLocator(std::shared_ptr<const TWbemNamespaces> namespaces, std::string caFile, TWatchedMachine machine)
    : FNamespaces(std::move(namespaces)), FCaFile(std::move(caFile)), FMachine(std::move(machine))
{
}

void TWbemNamespaces::SetRemoteOpener(TOpener open, TServerKey sameServer)
{
    std::lock_guard lock(FLock);
    FOpen = std::move(open);
    FServerKey = std::move(sameServer);
}

std::shared_ptr<TWbemNamespaces> TWbemNamespaces::ForServer(const std::string& server, const std::string& caFile,
                                                            const TWatchedMachine& machine) const
{
    std::lock_guard lock(FLock);
    if (!FOpen) return nullptr;
    // Connections no service uses any more are forgotten.
    std::erase_if(FRemote, [](const auto& entry) { return entry.second.expired(); });
    // The key joins the server key, the CA file, the instance and the job, each followed by a
    // newline. Two spellings of one server share a table only where FServerKey maps them to one
    // text; a different CA file or machine gets a table of its own.
    std::weak_ptr<TWbemNamespaces>& known = FRemote[(FServerKey ? FServerKey(server) : server) + '\n' + caFile + '\n' + machine.Instance + '\n' + machine.Job];
    std::shared_ptr<TWbemNamespaces> open = known.lock();
    if (!open) {
        // What the opener raises passes through and leaves the entry empty; the next call removes
        // it as expired.
        open = FOpen(server, caFile, machine);
        known = open;
    }
    return open;
}

std::shared_ptr<TWbemService> TWbemLocator::ConnectServer(std::string_view server, std::string_view nameSpace,
                                                          std::string_view /*user*/, std::string_view /*password*/) const
{
    std::shared_ptr<const TWbemNamespaces> namespaces = FNamespaces;
    // An empty server, "." or "localhost" in any letter case is this computer.
    if (!(server.empty() || server == "." || SameTextIgnoringAsciiCase(server, "localhost"))) {
        namespaces = FNamespaces->ForServer(std::string(server), FCaFile, FMachine);
        if (!namespaces)
            throw EWbemError("The RPC server \"" + std::string(server) + "\" is unavailable: only this computer is served");
    }
    auto provider = namespaces->Find(nameSpace);
    if (!provider) throw EWbemError("Invalid namespace \"" + std::string(nameSpace) + "\"");
    // Another machine's connection stays open while a service uses it.
    std::shared_ptr<const void> owner = namespaces == FNamespaces ? nullptr : namespaces;
    return std::make_shared<TWbemService>(std::string(nameSpace), std::move(provider), std::move(owner));
}
