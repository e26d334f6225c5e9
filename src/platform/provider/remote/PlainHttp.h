#pragma once
// HTTP/1.1 GET over a plain TCP connection, without the HTTP library: what a
// scraper of http:// needs and nothing more: a kept connection, answers with
// a length, chunked or ended by the close, gzip and deflate, the connect and
// total timeouts, the size limit and the abort of THttpRequest. The library
// (and the TLS stack it loads: megabytes of a process's memory) stays for
// https://, for a proxy named in the environment and for an address with a
// user in it.

#include "HttpClient.h"

#include <memory>
#include <string>

// Whether the plain client serves that address, here and now.
bool PlainHttpServes(const std::string& url);

// One kept connection to one server at a time; used by one thread at a time.
class TPlainHttpConnection {
public:
    TPlainHttpConnection();
    ~TPlainHttpConnection();
    TPlainHttpConnection(const TPlainHttpConnection&) = delete;
    TPlainHttpConnection& operator=(const TPlainHttpConnection&) = delete;

    // The answer, Status and Body as the server gave them (JudgeStatus says
    // what they mean); Error for a transfer that failed. `abort`: the flag
    // whose setting ends the transfer (with AbortSessionTransfers).
    THttpAnswer Get(const THttpRequest& request, const std::atomic<bool>* abort);

private:
    struct TState;
    std::unique_ptr<TState> F;
};
