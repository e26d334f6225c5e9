#include "RemoteAddress.h"

#include "AsciiText.h"
#include "Texts.h"

#include <algorithm>
#include <charconv>

namespace {

bool HostLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

} // namespace

std::string HostOfUrl(const std::string& url)
{
    const std::size_t start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

bool IsLocalServer(std::string_view server)
{
    return server.empty() || server == "." || SameTextIgnoringAsciiCase(server, "localhost");
}

std::optional<std::string> NodeExporterUrl(const std::string& server, std::string& error)
{
    std::string scheme = "http";
    std::string_view rest = server;
    if (const std::size_t colon = rest.find("://"); colon != std::string_view::npos) {
        scheme = std::string(rest.substr(0, colon));
        for (char& c : scheme) c = AsciiLower(c);
        rest.remove_prefix(colon + 3);
        if (scheme != "http" && scheme != "https") {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no address of a node_exporter: give http:// or https://"), {server});
            return std::nullopt;
        }
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // The path keeps any query text; a lone "/" counts as no path.
    std::string path = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
    if (path.empty() || path == "/") path = "/metrics";
    // host, host:port, [v6]:port; the user's name and password come from ~/.netrc, never from here.
    if (authority.find('@') != std::string_view::npos) {
        error = Tellvane::Tr("the address holds a user name: user names and passwords are read from ~/.netrc");
        return std::nullopt;
    }
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host"), {authority});
            return std::nullopt;
        }
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host and port"), {authority});
                return std::nullopt;
            }
            // "[::1]" without a colon keeps port empty, as does "[::1]:", so both get 9100.
            port = authority.substr(close + 2);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        // rfind splits at the last colon, so "a:b:80" leaves host "a:b", which the letter check
        // refuses.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    const bool bracketed = host.starts_with('[');
    if (host.empty() || (!bracketed && !std::all_of(host.begin(), host.end(), HostLetter))) {
        error = Tellvane::Args(Tellvane::Tr("\"%1\" is no host name"), {host});
        return std::nullopt;
    }
    int number = 9100;
    // An empty port ("host:") keeps the default 9100.
    if (!port.empty()) {
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The end check refuses trailing text such as "80x"; the range check refuses 0 and
        // negative numbers.
        if (ec != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535) {
            error = Tellvane::Args(Tellvane::Tr("\"%1\" is no port"), {port});
            return std::nullopt;
        }
    }
    // Bytes 0x20 and below or 0x7F and above are refused, since the path is put into the URL
    // unescaped.
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            error = Tellvane::Tr("the address's path holds a blank or a letter outside ASCII");
            return std::nullopt;
        }
    return scheme + "://" + std::string(host) + ":" + std::to_string(number) + path;
}
