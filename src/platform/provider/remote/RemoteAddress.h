#pragma once
// Another machine's address as the user writes it, and what the program
// tells of it.

#include <optional>
#include <string>
#include <string_view>

// The scrape address of a server as the user writes it: "http://HOST:PORT" or
// "https://HOST:PORT" (port 9100 when left out; "/metrics" when no path is
// given); a bare "HOST[:PORT]" means http://. Nothing, with the reason in
// `error`, for anything else.
std::optional<std::string> NodeExporterUrl(const std::string& server, std::string& error);

// Whether a server is this machine's own provider: empty, ".", "localhost".
bool IsLocalServer(std::string_view server);

// The host and port of an address, as the system line names a server.
std::string HostOfUrl(const std::string& url);
