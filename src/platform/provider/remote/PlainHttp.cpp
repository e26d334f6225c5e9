#include "PlainHttp.h"

#include "HttpTransfers.h"
#include "Texts.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The largest head of an answer read; a longer one is no server's.
constexpr std::size_t HeadLimit = 64 * 1024;
constexpr std::size_t ReadBlock = 64 * 1024;

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The comma-separated words of a header's value, trimmed and in lower case.
std::vector<std::string> Tokens(std::string_view value)
{
    std::vector<std::string> out;
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view word = Trimmed(value.substr(0, comma));
        if (!word.empty()) out.push_back(Lower(word));
        if (comma == std::string_view::npos) return out;
        value.remove_prefix(comma + 1);
    }
}

struct TTarget {
    std::string Host; // without the brackets of an IPv6 address
    std::string Port;
    std::string Authority; // as the Host header names it
    std::string Path;      // what the request line asks for
};

// An http:// address in its parts; nothing where the plain client leaves it
// to the library (a user in it, a character a request line cannot carry)
// or where it is broken (the library then says why in its words).
std::optional<TTarget> SplitUrl(std::string_view url)
{
    static constexpr std::string_view Scheme = "http://";
    if (!StartsWithNoCase(url, Scheme)) return std::nullopt;
    url.remove_prefix(Scheme.size());
    const std::size_t end = url.find_first_of("/?#");
    const std::string_view authority = url.substr(0, end);
    std::string_view path = end == std::string_view::npos ? std::string_view() : url.substr(end);
    path = path.substr(0, path.find('#'));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    for (const char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '[' || c == ']') return std::nullopt;
    unsigned number = 80;
    if (!port.empty()) {
        const auto [stop, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (ec != std::errc{} || stop != port.data() + port.size() || number == 0 || number > 65535) return std::nullopt;
    }
    for (const char c : path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return std::nullopt;
    TTarget target;
    target.Host = std::string(host);
    target.Port = std::to_string(number);
    target.Authority = std::string(authority);
    target.Path = path.empty() ? "/" : (path.front() == '?' ? "/" + std::string(path) : std::string(path));
    return target;
}

// A proxy the environment names for http:// (the variables the library
// reads): the library then serves, as it always has.
bool ProxyNamed()
{
    for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

int MillisecondsUntil(TClock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

enum class TWait { Ready, TimedOut, Aborted };

// Until the socket is ready for `events`, the deadline passes or the
// transfer is ended (whose shutdown of the socket wakes the poll at once).
TWait Wait(int socket, short events, TClock::time_point deadline, const std::atomic<bool>* abort)
{
    while (true) {
        if (TransferAborted(abort)) return TWait::Aborted;
        const int ms = MillisecondsUntil(deadline);
        if (ms == 0 && TClock::now() >= deadline) return TWait::TimedOut;
        pollfd p{socket, events, 0};
        const int ready = ::poll(&p, 1, ms);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return TransferAborted(abort) ? TWait::Aborted : TWait::Ready;
    }
}

std::string TimedOutText() { return Tellvane::Tr("no answer in time"); }

// The addresses of a host. A name is asked on a thread of its own that the
// wait can leave behind: a resolver cannot be interrupted and may take many
// seconds, and the transfer must end within a moment when asked to.
addrinfo* Resolve(const TTarget& target, TClock::time_point deadline, const std::atomic<bool>* abort, std::string& error)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (::getaddrinfo(target.Host.c_str(), target.Port.c_str(), &hints, &list) == 0) return list;

    struct TAsk {
        std::mutex Mutex;
        std::condition_variable Done;
        bool Finished = false;
        bool Left = false; // the asker no longer waits: the answer is the thread's to free
        int Code = 0;
        addrinfo* List = nullptr;
    };
    auto ask = std::make_shared<TAsk>();
    std::thread([ask, host = target.Host, port = target.Port] {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* list = nullptr;
        const int code = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
        std::lock_guard lock(ask->Mutex);
        if (ask->Left) {
            if (code == 0) ::freeaddrinfo(list);
            return;
        }
        ask->Finished = true;
        ask->Code = code;
        ask->List = code == 0 ? list : nullptr;
        ask->Done.notify_all();
    }).detach();
    std::unique_lock lock(ask->Mutex);
    while (!ask->Finished) {
        if (TransferAborted(abort) || TClock::now() >= deadline) {
            ask->Left = true;
            error = TransferAborted(abort) ? AbortedText() : TimedOutText();
            return nullptr;
        }
        ask->Done.wait_until(lock, std::min(deadline, TClock::now() + 100ms));
    }
    if (ask->Code != 0) error = Tellvane::Tr("the host name is not known") + " (" + ::gai_strerror(ask->Code) + ")";
    return ask->List;
}

void CloseSocket(int socket)
{
    ForgetSocket(socket);
    ::close(socket);
}

// Whether an address is this machine's own loopback (127.0.0.0/8, ::1, or
// an IPv4 loopback address mapped into IPv6).
bool Loopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family != AF_INET6) return false;
    const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
}

// A connection to the first of the host's addresses that takes one
// (`loopback`: whether it is this machine's own); -1 and why not.
int Connect(const TTarget& target, TClock::time_point deadline, const std::atomic<bool>* abort, bool& loopback, std::string& error)
{
    addrinfo* list = Resolve(target, deadline, abort, error);
    if (!list) return -1;
    int refusal = 0;
    int connected = -1;
    for (const addrinfo* a = list; a && connected < 0 && error.empty(); a = a->ai_next) {
        const int socket = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (socket < 0) {
            refusal = errno;
            continue;
        }
        // Remembered before the flag is read: an ending from now on shuts it down.
        RememberSocket(abort, socket);
        if (TransferAborted(abort)) {
            CloseSocket(socket);
            error = AbortedText();
            break;
        }
        int code = ::connect(socket, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (code == EINPROGRESS) {
            const TWait wait = Wait(socket, POLLOUT, deadline, abort);
            if (wait != TWait::Ready) {
                CloseSocket(socket);
                error = wait == TWait::Aborted ? AbortedText() : TimedOutText();
                break;
            }
            socklen_t length = sizeof code;
            if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
        }
        if (code != 0) {
            refusal = code;
            CloseSocket(socket);
            continue;
        }
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        loopback = Loopback(a->ai_addr);
        ::setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        connected = socket;
    }
    ::freeaddrinfo(list);
    if (connected < 0 && error.empty()) {
        error = Tellvane::Tr("the connection was refused");
        if (refusal != 0 && refusal != ECONNREFUSED) error += " (" + std::string(std::strerror(refusal)) + ")";
    }
    return connected;
}

// The head of an answer.
struct THead {
    int Status = 0;
    bool Http10 = false;
    bool Close = false;
    bool KeepAlive = false;
    bool Chunked = false;
    bool UntilClose = false; // a transfer coding other than chunked: the body ends with the connection
    std::optional<std::uint64_t> Length;
    std::vector<std::string> Encodings; // content codings, in the order applied
};

// A head without its empty last line; nothing where it is no HTTP/1.x answer.
std::optional<THead> ParseHead(std::string_view text)
{
    THead head;
    std::size_t lineEnd = text.find('\n');
    const std::string_view status = Trimmed(text.substr(0, lineEnd));
    // "HTTP/1.1 200 OK"
    if (status.size() < 12 || !status.starts_with("HTTP/1.") || status[8] != ' ' || (status.size() > 12 && status[12] != ' '))
        return std::nullopt;
    head.Http10 = status[7] == '0';
    const auto [stop, ec] = std::from_chars(status.data() + 9, status.data() + 12, head.Status);
    if (ec != std::errc{} || stop != status.data() + 12 || head.Status < 100) return std::nullopt;
    while (lineEnd != std::string_view::npos) {
        text.remove_prefix(lineEnd + 1);
        lineEnd = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, lineEnd));
        const std::size_t colon = line.find(':');
        if (line.empty() || colon == std::string_view::npos) continue;
        const std::string name = Lower(Trimmed(line.substr(0, colon)));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (name == "content-length") {
            std::uint64_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (error != std::errc{} || end != value.data() + value.size() || (head.Length && *head.Length != length)) return std::nullopt;
            head.Length = length;
        } else if (name == "transfer-encoding") {
            const auto codings = Tokens(value);
            head.Chunked = !codings.empty() && codings.back() == "chunked";
            head.UntilClose = !head.Chunked && !codings.empty();
        } else if (name == "content-encoding") {
            for (std::string& coding : Tokens(value))
                if (coding != "identity") head.Encodings.push_back(std::move(coding));
        } else if (name == "connection") {
            for (const std::string& option : Tokens(value)) {
                head.Close = head.Close || option == "close";
                head.KeepAlive = head.KeepAlive || option == "keep-alive";
            }
        }
    }
    return head;
}

enum class TOutcome {
    Done,             // an answer (or a refusal that leaves the connection usable)
    Failed,           // the answer's Error says why; the connection is closed
    ClosedUnanswered, // the server closed the connection before a byte of the answer
};

} // namespace

struct TPlainHttpConnection::TState {
    int Socket = -1;
    bool Loopback = false;                    // the socket goes no further than this machine
    std::string Origin;                       // the host and port the socket is connected to
    const std::atomic<bool>* Abort = nullptr; // the flag the socket is remembered under
    std::vector<char> In = std::vector<char>(ReadBlock);
    std::size_t InStart = 0, InEnd = 0; // the bytes read and not yet taken
    std::string Wire;                   // a compressed body as it came
    z_stream Z{};
    bool ZReady = false;

    ~TState()
    {
        Close();
        if (ZReady) ::inflateEnd(&Z);
    }
    void Close()
    {
        if (Socket >= 0) CloseSocket(Socket);
        Socket = -1;
        InStart = InEnd = 0;
    }
    // Whether a kept connection can still carry a request: the server has
    // not closed it (nor sent anything unasked).
    bool Alive() const
    {
        char byte;
        return ::recv(Socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    std::string_view Unread() const { return {In.data() + InStart, InEnd - InStart}; }
    void Take(std::size_t bytes) { InStart += bytes; }

    // Reads what the server sent into the buffer. `waitFirst`: polls before
    // the first read (an answer just asked for has not come yet).
    // Returns the bytes read (0: the server closed the connection), or -1
    // with `error` set.
    long Receive(TClock::time_point deadline, const std::atomic<bool>* abort, bool waitFirst, std::string& error)
    {
        if (InStart == InEnd) InStart = InEnd = 0;
        if (InEnd == In.size()) {
            std::memmove(In.data(), In.data() + InStart, InEnd - InStart);
            InEnd -= InStart;
            InStart = 0;
        }
        if (InEnd == In.size()) In.resize(In.size() * 2); // a head longer than a block: it is bounded
        bool wait = waitFirst;
        while (true) {
            if (wait) {
                const TWait w = Wait(Socket, POLLIN, deadline, abort);
                if (w != TWait::Ready) {
                    error = w == TWait::Aborted ? AbortedText() : TimedOutText();
                    return -1;
                }
            }
            const ssize_t n = ::recv(Socket, In.data() + InEnd, In.size() - InEnd, 0);
            if (n >= 0) {
                if (TransferAborted(abort)) { // a shutdown reads as the server's close
                    error = AbortedText();
                    return -1;
                }
                InEnd += static_cast<std::size_t>(n);
                return n;
            }
            if (errno == ECONNRESET) return 0;
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                error = Tellvane::Tr("the answer ended early") + " (" + std::strerror(errno) + ")";
                return -1;
            }
            wait = errno != EINTR;
        }
    }

    bool Send(std::string_view request, TClock::time_point deadline, const std::atomic<bool>* abort, std::string& error)
    {
        while (!request.empty()) {
            const ssize_t n = ::send(Socket, request.data(), request.size(), MSG_NOSIGNAL);
            if (n > 0) {
                request.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                const TWait w = Wait(Socket, POLLOUT, deadline, abort);
                if (w == TWait::Ready) continue;
                error = w == TWait::Aborted ? AbortedText() : TimedOutText();
                return false;
            }
            return false; // the server closed the connection: said as such by the caller
        }
        return true;
    }

    // The head of the next answer on the connection, past any interim (1xx)
    // answer. `anything`: whether a byte of the answer has come.
    std::optional<THead> ReadHead(TClock::time_point deadline, const std::atomic<bool>* abort, bool& anything, std::string& error)
    {
        std::size_t searched = 0;
        while (true) {
            const std::string_view unread = Unread();
            // The empty line that ends the head: "\r\n\r\n", or bare "\n"s.
            std::size_t at = unread.find('\n', searched);
            std::size_t blank = 0;
            for (; at != std::string_view::npos; at = unread.find('\n', at + 1)) {
                const std::string_view after = unread.substr(at + 1);
                blank = after.starts_with("\r\n") ? 2 : after.starts_with('\n') ? 1 : 0;
                if (blank > 0) break;
            }
            if (at != std::string_view::npos) {
                auto head = ParseHead(unread.substr(0, at + 1));
                Take(at + 1 + blank);
                if (!head) {
                    error = Tellvane::Tr("the server's answer is not HTTP");
                    return std::nullopt;
                }
                if (head->Status >= 200 || head->Status == 101) return head;
                searched = 0; // an interim answer: the real one follows
                continue;
            }
            if (unread.size() > HeadLimit) {
                error = Tellvane::Tr("the server's answer is not HTTP");
                return std::nullopt;
            }
            // A '\n' near the end may start the empty line the next read ends.
            searched = unread.size() >= 2 ? unread.size() - 2 : 0;
            const long n = Receive(deadline, abort, !anything && unread.empty(), error);
            if (n <= 0) return std::nullopt; // 0: the close, said by the caller
            anything = true;
        }
    }

    // The body's bytes as they came, into `out`, at most `limit` of them.
    enum class TBody { Whole, TooLarge, Failed };
    TBody ReadBody(const THead& head, std::string& out, std::size_t limit, TClock::time_point deadline,
                   const std::atomic<bool>* abort, std::string& error)
    {
        const auto more = [&] {
            const long n = Receive(deadline, abort, false, error);
            if (n == 0) error = Tellvane::Tr("the answer ended early");
            return n > 0;
        };
        // `count` bytes of body from the buffer and the socket.
        const auto copy = [&](std::uint64_t count) {
            if (out.size() + count > limit) return TBody::TooLarge;
            while (count > 0) {
                if (InStart == InEnd && !more()) return TBody::Failed;
                const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, InEnd - InStart));
                out.append(In.data() + InStart, piece);
                Take(piece);
                count -= piece;
            }
            return TBody::Whole;
        };
        // A line of the chunked framing, without its end.
        const auto line = [&](std::string& text) {
            while (true) {
                const std::string_view unread = Unread();
                const std::size_t end = unread.find('\n');
                if (end != std::string_view::npos) {
                    text.assign(Trimmed(unread.substr(0, end)));
                    Take(end + 1);
                    return true;
                }
                if (unread.size() > 4096) {
                    error = Tellvane::Tr("the server's answer is not HTTP");
                    return false;
                }
                if (!more()) return false;
            }
        };

        if (head.Chunked) {
            std::string text;
            while (true) {
                if (!line(text)) return TBody::Failed;
                std::uint64_t size = 0;
                const std::string_view digits = std::string_view(text).substr(0, text.find_first_of("; \t"));
                const auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
                if (digits.empty() || ec != std::errc{} || stop != digits.data() + digits.size()) {
                    error = Tellvane::Tr("the server's answer is not HTTP");
                    return TBody::Failed;
                }
                if (size == 0) break;
                if (const TBody copied = copy(size); copied != TBody::Whole) return copied;
                if (!line(text)) return TBody::Failed;
                if (!text.empty()) {
                    error = Tellvane::Tr("the server's answer is not HTTP");
                    return TBody::Failed;
                }
            }
            do { // the trailer, up to its empty line
                if (!line(text)) return TBody::Failed;
            } while (!text.empty());
            return TBody::Whole;
        }
        if (head.Length && !head.UntilClose) return copy(*head.Length);
        // Ended by the close.
        while (true) {
            if (out.size() + (InEnd - InStart) > limit) return TBody::TooLarge;
            out.append(In.data() + InStart, InEnd - InStart);
            Take(InEnd - InStart);
            const long n = Receive(deadline, abort, false, error);
            if (n == 0) return TBody::Whole;
            if (n < 0) return TBody::Failed;
        }
    }

    // A compressed body decoded into `body`: false where the coding is
    // unknown or broken (`tooLarge`: larger than `limit` decoded).
    bool Decode(const std::string& coding, std::string_view wire, std::string& body, std::size_t limit, bool& tooLarge)
    {
        if (coding != "gzip" && coding != "x-gzip" && coding != "deflate") return false;
        // gzip, or zlib's format (what "deflate" names); then raw deflate,
        // which some servers send as "deflate".
        for (const int bits : {15 + 32, -15}) {
            if (!ZReady) {
                if (::inflateInit2(&Z, bits) != Z_OK) return false;
                ZReady = true;
            } else if (::inflateReset2(&Z, bits) != Z_OK) {
                return false;
            }
            Z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(wire.data()));
            Z.avail_in = static_cast<uInt>(wire.size());
            body.resize(std::min(limit, std::max<std::size_t>(wire.size() * 8, 16 * 1024)));
            std::size_t have = 0;
            int code = Z_OK;
            while (true) {
                if (have == body.size()) {
                    if (body.size() >= limit) {
                        tooLarge = true;
                        return false;
                    }
                    body.resize(std::min(limit, body.size() * 2));
                }
                Z.next_out = reinterpret_cast<Bytef*>(body.data() + have);
                Z.avail_out = static_cast<uInt>(body.size() - have);
                code = ::inflate(&Z, Z_NO_FLUSH);
                have = body.size() - Z.avail_out;
                if (code == Z_STREAM_END) {
                    body.resize(have);
                    return true;
                }
                if (code != Z_OK && !(code == Z_BUF_ERROR && Z.avail_out == 0)) break;
            }
            body.clear();
            if (!(bits > 0 && coding == "deflate" && code == Z_DATA_ERROR)) return false;
        }
        return false;
    }
};

bool PlainHttpServes(const std::string& url) { return SplitUrl(url).has_value() && !ProxyNamed(); }

TPlainHttpConnection::TPlainHttpConnection() : F(std::make_unique<TState>()) {}

TPlainHttpConnection::~TPlainHttpConnection() = default;

THttpAnswer TPlainHttpConnection::Get(const THttpRequest& request, const std::atomic<bool>* abort)
{
    THttpAnswer answer;
    const auto target = SplitUrl(request.Url);
    if (!target) {
        answer.Error = Tellvane::Tr("only http:// and https:// are served");
        return answer;
    }
    TState& s = *F;
    const auto start = TClock::now();
    const auto deadline = start + std::chrono::milliseconds(request.TotalTimeoutMs);
    const std::string origin = target->Host + ' ' + target->Port;
    if (s.Socket >= 0 && (s.Origin != origin || !s.Alive())) s.Close();
    if (s.Socket >= 0 && s.Abort != abort) {
        ForgetSocket(s.Socket);
        RememberSocket(abort, s.Socket);
        s.Abort = abort;
    }
    for (int attempt = 0;; ++attempt) {
        const bool kept = s.Socket >= 0;
        if (!kept) {
            const auto connectBy = std::min(deadline, TClock::now() + std::chrono::milliseconds(request.ConnectTimeoutMs));
            s.Socket = Connect(*target, connectBy, abort, s.Loopback, answer.Error);
            if (s.Socket < 0) return answer;
            s.Origin = origin;
            s.Abort = abort;
            ++answer.NewConnections;
        }
        // Compression saves a wire's bytes; on loopback there is no wire, and
        // decoding costs more than the copy of the plain text.
        const std::string ask = "GET " + target->Path + " HTTP/1.1\r\nHost: " + target->Authority +
                                "\r\nUser-Agent: Tellvane\r\nAccept: */*\r\n" +
                                (s.Loopback ? "" : "Accept-Encoding: gzip, deflate\r\n") + "\r\n";
        bool anything = false;
        std::optional<THead> head;
        if (s.Send(ask, deadline, abort, answer.Error)) head = s.ReadHead(deadline, abort, anything, answer.Error);
        if (!head) {
            s.Close();
            if (!answer.Error.empty()) return answer;
            // A kept connection the server closed meanwhile (an idle
            // timeout): asked again once on a new one.
            if (kept && !anything && attempt == 0) continue;
            answer.Error = anything ? Tellvane::Tr("the answer ended early") : Tellvane::Tr("the server closed the connection without an answer");
            return answer;
        }
        if (head->Status == 101) {
            s.Close();
            answer.Error = Tellvane::Tr("the server's answer is not HTTP");
            return answer;
        }

        const bool bodiless = head->Status == 204 || head->Status == 304;
        const bool coded = !head->Encodings.empty();
        // A coded body may come a little larger than what it decodes to.
        const std::size_t wireLimit = coded ? request.MaxBytes + request.MaxBytes / 8 + 1024 : request.MaxBytes;
        std::string& wire = coded ? s.Wire : answer.Body;
        wire.clear();
        const auto read = bodiless ? TState::TBody::Whole : s.ReadBody(*head, wire, wireLimit, deadline, abort, answer.Error);
        answer.WireBytes = static_cast<double>(wire.size());
        bool tooLarge = read == TState::TBody::TooLarge;
        if (read == TState::TBody::Whole && coded) {
            if (head->Encodings.size() != 1 || !s.Decode(head->Encodings.front(), wire, answer.Body, request.MaxBytes, tooLarge)) {
                if (!tooLarge) answer.Error = Tellvane::Tr("the answer's compression is broken");
            }
            if (wire.capacity() > 1024 * 1024) std::string().swap(wire); // an outsized answer's buffer is not kept
        }
        if (tooLarge) answer.Error = AnswerTooLargeText(request.MaxBytes);
        const bool framed = bodiless || head->Chunked || (head->Length && !head->UntilClose);
        const bool keep = read == TState::TBody::Whole && framed && !head->Close && (!head->Http10 || head->KeepAlive) &&
                          s.InStart == s.InEnd;
        if (!keep) s.Close();
        if (!answer.Error.empty()) {
            answer.Body.clear();
            return answer;
        }
        answer.Status = head->Status;
        return answer;
    }
}
