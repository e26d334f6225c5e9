#pragma once
// Small network peers of the tests' own on 127.0.0.1: an HTTP server that
// records what it is asked, and a proxy that delays every byte as a far link
// does (this kernel has no netem). Each runs on threads of its own and ends
// with its object.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A listening socket on 127.0.0.1 at a port the kernel chose.
class TLoopbackListener {
public:
    TLoopbackListener()
    {
        FFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(FFd, 16);
        socklen_t length = sizeof a;
        ::getsockname(FFd, reinterpret_cast<sockaddr*>(&a), &length);
        FPort = ntohs(a.sin_port);
    }
    ~TLoopbackListener() { Close(); }
    void Close()
    {
        if (FFd >= 0) ::close(FFd);
        FFd = -1;
    }
    int Port() const { return FPort; }
    // The next connection, or -1 once `stop` is set (looked at every 50 ms).
    int Accept(const std::atomic<bool>& stop) const
    {
        while (!stop) {
            pollfd p{FFd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) return ::accept4(FFd, nullptr, nullptr, SOCK_CLOEXEC);
        }
        return -1;
    }

private:
    int FFd = -1;
    int FPort = 0;
};

inline int ConnectLoopback(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// An HTTP/1.1 server that keeps its connections open, records the head of
// every request, and answers each with what `answer` gives for its target.
class TRecordingHttpServer {
public:
    struct TAnswer {
        int Status = 200;
        std::string Body;
    };
    using TAnswerer = std::function<TAnswer(const std::string& target)>;

    explicit TRecordingHttpServer(TAnswerer answer) : FAnswer(std::move(answer))
    {
        FThread = std::thread([this] { Serve(); });
    }
    ~TRecordingHttpServer()
    {
        FStop = true;
        FThread.join();
        for (std::thread& t : FConnections) t.join();
    }
    int Port() const { return FListener.Port(); }
    // Every request's head, in the order received.
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(FMutex);
        return FRequests;
    }
    int ConnectionsAccepted() const { return FAccepted; }
    // Connections whose client has not closed them yet.
    int ConnectionsOpen() const { return FOpen; }

private:
    void Serve()
    {
        while (true) {
            const int client = FListener.Accept(FStop);
            if (client < 0) return;
            ++FAccepted;
            ++FOpen;
            FConnections.emplace_back([this, client] {
                Converse(client);
                --FOpen;
            });
        }
    }
    void Converse(int client)
    {
        std::string pending;
        char buffer[4096];
        while (!FStop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = pending.find("\r\n\r\n")) != std::string::npos) {
                const std::string head = pending.substr(0, end + 2);
                pending.erase(0, end + 4);
                {
                    std::lock_guard lock(FMutex);
                    FRequests.push_back(head);
                }
                const std::size_t start = head.find(' ') + 1;
                const TAnswer answer = FAnswer(head.substr(start, head.find(' ', start) - start));
                const std::string reply = "HTTP/1.1 " + std::to_string(answer.Status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                                          std::to_string(answer.Body.size()) + "\r\n\r\n" + answer.Body;
                (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
        }
        ::close(client);
    }

    TAnswerer FAnswer;
    TLoopbackListener FListener;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::atomic<int> FOpen{0};
    mutable std::mutex FMutex;
    std::vector<std::string> FRequests;
    std::vector<std::thread> FConnections; // touched by the serving thread only, and at the end
    std::thread FThread;                    // last: started when everything it uses exists
};

// A TCP proxy to a port on 127.0.0.1 that delays every byte by half a round
// trip each way, as a far link does, and counts the connections made through it.
class TDelayingProxy {
public:
    TDelayingProxy(int target, std::chrono::milliseconds roundTrip) : FTarget(target), FOneWay(roundTrip / 2)
    {
        FThread = std::thread([this] { Serve(); });
    }
    ~TDelayingProxy()
    {
        FStop = true;
        FThread.join();
        for (std::thread& t : FPipes) t.join();
    }
    int Port() const { return FListener.Port(); }
    int ConnectionsAccepted() const { return FAccepted; }

private:
    using TClock = std::chrono::steady_clock;
    struct TChunk {
        TClock::time_point Due;
        std::string Bytes;
    };
    struct TDirection {
        std::mutex Mutex;
        std::condition_variable Ready;
        std::deque<TChunk> Queue;
        bool Ended = false;
    };
    struct TLink {
        TLink(int client, int server) : Client(client), Server(server) {}
        void Done()
        {
            if (--Running == 0) {
                ::close(Client);
                ::close(Server);
            }
        }
        int Client, Server;
        TDirection Up, Down;
        std::atomic<int> Running{4};
    };

    void Serve()
    {
        while (true) {
            const int client = FListener.Accept(FStop);
            if (client < 0) return;
            const int server = ConnectLoopback(FTarget);
            if (server < 0) {
                ::close(client);
                continue;
            }
            ++FAccepted;
            // Both sockets are closed by the last of the link's four threads.
            auto link = std::make_shared<TLink>(client, server);
            FPipes.emplace_back([this, link] {
                Read(link->Client, link->Up);
                link->Done();
            });
            FPipes.emplace_back([this, link] {
                Deliver(link->Up, link->Server);
                link->Done();
            });
            FPipes.emplace_back([this, link] {
                Read(link->Server, link->Down);
                link->Done();
            });
            FPipes.emplace_back([this, link] {
                Deliver(link->Down, link->Client);
                link->Done();
            });
        }
    }
    // What `from` sends, queued to go on a half round trip later.
    void Read(int from, TDirection& d)
    {
        char buffer[16384];
        while (!FStop) {
            pollfd p{from, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            std::lock_guard lock(d.Mutex);
            if (n <= 0) {
                d.Ended = true;
                d.Ready.notify_all();
                return;
            }
            d.Queue.push_back({TClock::now() + FOneWay, std::string(buffer, static_cast<std::size_t>(n))});
            d.Ready.notify_all();
        }
        std::lock_guard lock(d.Mutex);
        d.Ended = true;
        d.Ready.notify_all();
    }
    void Deliver(TDirection& d, int to)
    {
        std::unique_lock lock(d.Mutex);
        while (!FStop) {
            if (d.Queue.empty()) {
                if (d.Ended) break;
                d.Ready.wait_for(lock, std::chrono::milliseconds(50));
                continue;
            }
            const TClock::time_point due = d.Queue.front().Due;
            if (TClock::now() < due) {
                d.Ready.wait_until(lock, due);
                continue;
            }
            const std::string bytes = std::move(d.Queue.front().Bytes);
            d.Queue.pop_front();
            lock.unlock();
            (void)::send(to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            lock.lock();
        }
        ::shutdown(to, SHUT_WR);
    }

    int FTarget;
    std::chrono::milliseconds FOneWay;
    TLoopbackListener FListener;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::vector<std::thread> FPipes; // touched by the serving thread only, and at the end
    std::thread FThread;
};
