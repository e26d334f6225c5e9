#pragma once
// HTTP GET: over https:// through libcurl, the field's client, with TLS
// verified against the system's store (or a CA file given); over http://
// through a plain client of our own (PlainHttp.h), which spares a process
// the megabytes of the HTTP and TLS libraries. Either way gzip, connect and
// total timeouts, and a limit on the size of the answer. No redirect is followed. A user name and
// password from the user's ~/.netrc go out only over https://: over http://
// they would travel in clear.
//
// A THttpSession keeps its connection (and its TLS session) open from one
// request to the next, as a scraper that asks every second should: through a
// far link each new connection costs two or three round trips more.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class TPlainHttpConnection;

struct THttpRequest {
    std::string Url;
    long ConnectTimeoutMs = 3000;
    long TotalTimeoutMs = 5000;
    std::size_t MaxBytes = 8 * 1024 * 1024; // after decompression
    std::string CaFile;                     // empty: the system's store
    // Ends the transfer within a moment once set (the connection closing,
    // whatever the network is doing); nothing: the session's own, if any.
    const std::atomic<bool>* Abort = nullptr;
};

struct THttpAnswer {
    bool Ok = false;       // a 200 answer with its body
    long Status = 0;       // the server's status; 0 without an answer
    std::string Body;
    std::string Error;     // why not, in words a user reads
    long NewConnections = 0; // connections this request had to open (0 when a kept one served it)
    double WireBytes = 0;    // the body's bytes as they came, compressed
};

// One kept connection; used by one thread at a time.
class THttpSession {
public:
    THttpSession();
    ~THttpSession();
    THttpSession(const THttpSession&) = delete;
    THttpSession& operator=(const THttpSession&) = delete;

    THttpAnswer Get(const THttpRequest& request);
    // The flag that ends this session's transfers (see THttpRequest::Abort).
    void SetAbort(const std::atomic<bool>* abort) { FAbort = abort; }

private:
    THttpAnswer GetThroughLibrary(const THttpRequest& request, const std::atomic<bool>* abort);

    void* FHandle = nullptr; // the library's handle, made with the first request over it
    std::unique_ptr<TPlainHttpConnection> FPlain; // made with the first plain request
    const std::atomic<bool>* FAbort = nullptr;
};

// Ends every transfer of the process at once, and any started after: the
// program is ending and waits for no server.
void AbortEveryTransfer();
// Sets a session's abort flag (THttpSession::SetAbort) and ends its transfer
// under way at once.
void AbortSessionTransfers(std::atomic<bool>& abort);

// One request on a connection of its own. Safe to call from several threads.
THttpAnswer HttpGet(const THttpRequest& request);

// Whether an address is served over TLS ("https://", any letter case).
bool IsHttpsUrl(const std::string& url);
