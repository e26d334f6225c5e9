// The plain HTTP client against servers of the test's own on 127.0.0.1 that
// answer byte for byte as a script says: the framings and codings a server
// may choose, answers that break off or are no HTTP, kept connections the
// server closes, and transfers that must end at once.

#include "HttpClient.h"
#include "LoopbackServers.h"
#include "PlainHttp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The head of the next request on the socket; nothing when the client closed it.
std::optional<std::string> ReadRequest(int socket)
{
    std::string head;
    char byte;
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (::recv(socket, &byte, 1, 0) != 1) return std::nullopt;
        head += byte;
    }
    return head;
}

void SendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A server that runs the script of its N-th connection on it (the last
// script for every connection past the list), then closes it.
class TScriptedServer {
public:
    using TScript = std::function<void(int socket)>;
    explicit TScriptedServer(std::vector<TScript> scripts) : FScripts(std::move(scripts))
    {
        FThread = std::thread([this] {
            for (std::size_t n = 0;; ++n) {
                const int client = FListener.Accept(FStop);
                if (client < 0) return;
                ++FAccepted;
                FConversations.emplace_back([this, client, n] {
                    FScripts[std::min(n, FScripts.size() - 1)](client);
                    ::close(client);
                });
            }
        });
    }
    ~TScriptedServer()
    {
        FStop = true;
        FThread.join();
        for (std::thread& t : FConversations) t.join();
    }
    std::string Url(const std::string& path = "/metrics") const { return "http://127.0.0.1:" + std::to_string(FListener.Port()) + path; }
    int ConnectionsAccepted() const { return FAccepted; }
    const std::atomic<bool>& Stopping() const { return FStop; }

private:
    std::vector<TScript> FScripts;
    TLoopbackListener FListener;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::vector<std::thread> FConversations;
    std::thread FThread;
};

// Answers every request on the connection with the same bytes.
TScriptedServer::TScript Answering(std::string bytes)
{
    return [bytes](int socket) {
        while (ReadRequest(socket)) SendAll(socket, bytes);
    };
}

// Answers one request with the bytes, then closes.
TScriptedServer::TScript AnsweringOnce(std::string bytes)
{
    return [bytes](int socket) {
        if (ReadRequest(socket)) SendAll(socket, bytes);
    };
}

// `text` compressed by zlib: gzip (31 window bits), zlib's format (15) or raw deflate (-15).
std::string Compressed(const std::string& text, int bits)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Head(const std::string& lines) { return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + lines + "\r\n"; }
std::string WithLength(const std::string& body, const std::string& more = "")
{
    return Head(more + "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
}

const std::string Metrics = "node_time_seconds 1.7e+09\nnode_load1 0.25\n";

TEST(PlainHttp, ReadsEveryFramingAndCodingAServerMayChooseAndSaysWhatBrokeOtherwise)
{
    const std::string gzip = Compressed(Metrics, 31);
    std::string truncatedGzip = gzip.substr(0, gzip.size() / 2);
    struct TCase {
        const char* What;
        std::string Bytes;   // all the server sends, before it closes
        std::string Body;    // what the client returns, when it is ok
        std::string Error;   // else, the start of its error
        long Status = 200;
    };
    const TCase cases[] = {
        {"a length", WithLength(Metrics), Metrics, ""},
        {"chunks with an extension and a trailer",
         Head("Transfer-Encoding: chunked\r\n") + "1a;name=x\r\n" + Metrics.substr(0, 26) + "\r\n" +
             [&] {
                 char size[16];
                 std::snprintf(size, sizeof size, "%zx", Metrics.size() - 26);
                 return std::string(size);
             }() + "\r\n" + Metrics.substr(26) + "\r\n0\r\nX-Trailer: 1\r\n\r\n",
         Metrics, ""},
        {"ended by the close", Head("Connection: close\r\n") + Metrics, Metrics, ""},
        {"bare line ends in the head", "HTTP/1.1 200 OK\nContent-Length: " + std::to_string(Metrics.size()) + "\n\n" + Metrics, Metrics, ""},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + WithLength(Metrics), Metrics, ""},
        {"gzip", WithLength(gzip, "Content-Encoding: gzip\r\n"), Metrics, ""},
        {"gzip in chunks",
         Head("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + [&] {
             char size[16];
             std::snprintf(size, sizeof size, "%zx", gzip.size());
             return std::string(size);
         }() + "\r\n" + gzip + "\r\n0\r\n\r\n",
         Metrics, ""},
        {"deflate in zlib's format", WithLength(Compressed(Metrics, 15), "Content-Encoding: deflate\r\n"), Metrics, ""},
        {"raw deflate", WithLength(Compressed(Metrics, -15), "Content-Encoding: deflate\r\n"), Metrics, ""},
        {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(Metrics.size()) + "\r\n\r\n" + Metrics, Metrics, ""},
        {"a 404 with the server's words", "HTTP/1.1 404 Not Found\r\nContent-Length: 19\r\n\r\n404 page not found\n", "",
         "the server answered 404: 404 page not found", 404},
        {"broken gzip", WithLength(truncatedGzip, "Content-Encoding: gzip\r\n"), "", "the answer's compression is broken"},
        {"a coding not asked for", WithLength(Metrics, "Content-Encoding: br\r\n"), "", "the answer's compression is broken"},
        {"a body shorter than its length", Head("Content-Length: 100\r\n") + Metrics, "", "the answer ended early"},
        {"chunks cut off", Head("Transfer-Encoding: chunked\r\n") + "40\r\nnode_", "", "the answer ended early"},
        {"a chunk size that is no number", Head("Transfer-Encoding: chunked\r\n") + "zz\r\nnode\r\n0\r\n\r\n", "",
         "the server's answer is not HTTP"},
        {"no HTTP at all", "SSH-2.0-OpenSSH_9.2\r\n\r\n", "", "the server's answer is not HTTP"},
        {"two lengths", Head("Content-Length: 3\r\nContent-Length: 4\r\n") + "abcd", "", "the server's answer is not HTTP"},
        {"nothing", "", "", "the server closed the connection without an answer"},
        {"a head cut off", "HTTP/1.1 200 OK\r\nContent-Len", "", "the answer ended early"},
    };
    for (const TCase& c : cases) {
        TScriptedServer server({AnsweringOnce(c.Bytes)});
        THttpSession session;
        THttpRequest request;
        request.Url = server.Url();
        const THttpAnswer answer = session.Get(request);
        EXPECT_EQ(answer.Ok, c.Error.empty()) << c.What << ": " << answer.Error;
        EXPECT_EQ(answer.Body, c.Body) << c.What;
        EXPECT_EQ(answer.Error.substr(0, c.Error.size()), c.Error) << c.What << ": " << answer.Error;
        if (c.Error.empty() || c.Status != 200) {
            EXPECT_EQ(answer.Status, c.Status) << c.What;
        }
    }
}

TEST(PlainHttp, AsksOverOneKeptConnectionAndWithoutCompressionOnLoopback)
{
    TRecordingHttpServer server([](const std::string& target) { return TRecordingHttpServer::TAnswer{200, target}; });
    THttpSession session;
    THttpRequest request;
    for (const char* target : {"/metrics?collect%5B%5D=cpu", "/metrics", "/api/v1/status/buildinfo"}) {
        request.Url = "http://localhost:" + std::to_string(server.Port()) + target;
        const THttpAnswer answer = session.Get(request);
        ASSERT_TRUE(answer.Ok) << answer.Error;
        EXPECT_EQ(answer.Body, target);
        EXPECT_EQ(answer.WireBytes, static_cast<double>(answer.Body.size()));
    }
    EXPECT_EQ(server.ConnectionsAccepted(), 1);
    const auto asked = server.Requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].starts_with("GET /metrics?collect%5B%5D=cpu HTTP/1.1\r\n")) << asked[0];
    EXPECT_NE(asked[0].find("\r\nHost: localhost:" + std::to_string(server.Port()) + "\r\n"), std::string::npos) << asked[0];
    EXPECT_EQ(asked[0].find("Accept-Encoding"), std::string::npos) << "loopback has no wire to spare: " << asked[0];

    // Another server: the kept connection is not reused for it.
    TRecordingHttpServer other([](const std::string&) { return TRecordingHttpServer::TAnswer{200, "other"}; });
    request.Url = "http://127.0.0.1:" + std::to_string(other.Port()) + "/";
    const THttpAnswer answer = session.Get(request);
    EXPECT_EQ(answer.Body, "other");
    EXPECT_EQ(answer.NewConnections, 1);
}

TEST(PlainHttp, AKeptConnectionTheServerClosedIsReplacedWithoutAnError)
{
    const std::string answer = WithLength(Metrics);
    struct TCase {
        const char* What;
        TScriptedServer::TScript First; // the first connection's script
    };
    const TCase cases[] = {
        // An idle timeout: closed after the first answer, between requests.
        {"closed while idle", AnsweringOnce(answer)},
        // Closed just as the second request arrives, before a byte of answer.
        {"closed as the request came", [answer](int socket) {
             if (ReadRequest(socket)) SendAll(socket, answer);
             (void)ReadRequest(socket);
         }},
    };
    for (const TCase& c : cases) {
        TScriptedServer server({c.First, Answering(answer)});
        THttpSession session;
        THttpRequest request;
        request.Url = server.Url();
        ASSERT_TRUE(session.Get(request).Ok) << c.What;
        std::this_thread::sleep_for(50ms); // the idle close has arrived
        const THttpAnswer second = session.Get(request);
        EXPECT_TRUE(second.Ok) << c.What << ": " << second.Error;
        EXPECT_EQ(second.Body, Metrics) << c.What;
        EXPECT_EQ(second.NewConnections, 1) << c.What;
        EXPECT_EQ(server.ConnectionsAccepted(), 2) << c.What;
    }

    // A connection the answer ends (Connection: close, HTTP/1.0 without
    // keep-alive, a body ended by the close) is not offered the next request.
    for (const std::string& closing : {WithLength(Metrics, "Connection: close\r\n"),
                                       "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(Metrics.size()) + "\r\n\r\n" + Metrics}) {
        TScriptedServer server({Answering(closing)});
        THttpSession session;
        THttpRequest request;
        request.Url = server.Url();
        EXPECT_TRUE(session.Get(request).Ok);
        const THttpAnswer second = session.Get(request);
        EXPECT_TRUE(second.Ok) << second.Error;
        EXPECT_EQ(second.NewConnections, 1) << closing.substr(0, 40);
    }
}

TEST(PlainHttp, AnAnswerOverItsLimitIsRefusedEvenWhenItsCompressionHidesItsSize)
{
    const std::string large(2 * 1024 * 1024, '0');
    const std::string cases[] = {
        Head("Content-Length: " + std::to_string(large.size()) + "\r\n"), // refused by its length, unread
        Head("Connection: close\r\n") + large,
        WithLength(Compressed(large, 31), "Content-Encoding: gzip\r\n"), // 2 KB on the wire
    };
    for (const std::string& bytes : cases) {
        TScriptedServer server({AnsweringOnce(bytes)});
        THttpSession session;
        THttpRequest request;
        request.Url = server.Url();
        request.MaxBytes = 1024 * 1024;
        const THttpAnswer answer = session.Get(request);
        EXPECT_FALSE(answer.Ok) << bytes.substr(0, 60);
        EXPECT_EQ(answer.Error, "the answer is larger than 1 MiB") << bytes.substr(0, 60);
        EXPECT_TRUE(answer.Body.empty());
    }
}

TEST(PlainHttp, ATransferEndsInTimeOrAtOnceWhenItsSessionEnds)
{
    // A server that takes the request and never answers.
    const auto silent = [](const std::atomic<bool>& stop) {
        return [&stop](int socket) {
            (void)ReadRequest(socket);
            while (!stop) std::this_thread::sleep_for(20ms);
        };
    };
    {
        std::atomic<bool> stop{false};
        TScriptedServer server({silent(stop)});
        THttpRequest request;
        request.Url = server.Url();
        request.TotalTimeoutMs = 300;
        const THttpAnswer answer = HttpGet(request);
        EXPECT_EQ(answer.Error, "no answer in time");
        stop = true;
    }
    {
        // Ended from another thread long before its time-out of a minute:
        // it says so rather than that the server was silent.
        std::atomic<bool> stop{false};
        TScriptedServer server({silent(stop)});
        std::atomic<bool> abort{false};
        THttpSession session;
        session.SetAbort(&abort);
        THttpRequest request;
        request.Url = server.Url();
        request.TotalTimeoutMs = 60'000;
        std::thread ender([&] {
            while (server.ConnectionsAccepted() == 0) std::this_thread::sleep_for(10ms);
            std::this_thread::sleep_for(100ms);
            AbortSessionTransfers(abort);
        });
        const THttpAnswer answer = session.Get(request);
        ender.join();
        EXPECT_EQ(answer.Error, "the transfer was ended");
        EXPECT_EQ(session.Get(request).Error, "the transfer was ended") << "and every request after";
        stop = true;
    }
    {
        TLoopbackListener closed;
        const int port = closed.Port();
        closed.Close();
        THttpRequest request;
        request.Url = "http://127.0.0.1:" + std::to_string(port) + "/metrics";
        EXPECT_EQ(HttpGet(request).Error, "the connection was refused");
    }
}

TEST(PlainHttp, ServesPlainAddressesAndLeavesTheRestToTheLibrary)
{
    struct TCase {
        const char* Url;
        bool Plain;
    };
    for (const TCase& c : {TCase{"http://127.0.0.1:9100/metrics", true}, TCase{"HTTP://nas:9100", true},
                           TCase{"http://[::1]:9090/api/v1/query?query=up", true}, TCase{"http://nas/metrics#top", true},
                           TCase{"https://nas:9100/metrics", false}, TCase{"http://user:secret@nas:9100/", false},
                           TCase{"http://nas:99999/", false}, TCase{"http://nas:port/", false}, TCase{"http:///metrics", false},
                           TCase{"http://nas/a b", false}, TCase{"http://[::1/", false}, TCase{"ftp://nas/", false}}) {
        EXPECT_EQ(PlainHttpServes(c.Url), c.Plain) << c.Url;
    }
    // A proxy the environment names is the library's to use.
    const char* before = std::getenv("http_proxy");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("http_proxy", "http://proxy:3128", 1);
    EXPECT_FALSE(PlainHttpServes("http://nas:9100/metrics"));
    if (kept)
        ::setenv("http_proxy", kept->c_str(), 1);
    else
        ::unsetenv("http_proxy");
}

} // namespace
