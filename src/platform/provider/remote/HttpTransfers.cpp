/*
 * Shared by both HTTP clients: a process-wide abort flag, and a lock-guarded registry of open
 * sockets keyed by their session's abort flag. Ending a transfer shuts its sockets down, which
 * wakes any wait on them. A transfer must register its socket after opening it and forget it
 * before closing it. The file also holds the user-facing texts for refused, ended and oversized
 * answers.
 */
#include "HttpTransfers.h"

#include "Texts.h"

#include <sys/socket.h>

#include <map>
#include <mutex>

namespace {

// Never cleared, so every transfer started after AbortEveryTransfer reads as ended.
std::atomic<bool> EveryTransferAborted{false};

std::mutex SocketsLock;
// A multimap, because one session flag may own several sockets.
std::multimap<const std::atomic<bool>*, int> OpenSockets; // by their session's abort flag

// Every open socket of the sessions with that abort flag (of all: nullptr).
void ShutDownSockets(const std::atomic<bool>* abort)
{
    std::lock_guard lock(SocketsLock);
    // A nullptr argument shuts down every socket, including those registered without a flag.
    for (const auto& [flag, socket] : OpenSockets)
        if (!abort || flag == abort) ::shutdown(socket, SHUT_RDWR);
}

} // namespace

bool TransferAborted(const std::atomic<bool>* abort) { return EveryTransferAborted.load() || (abort && abort->load()); }

void RememberSocket(const std::atomic<bool>* abort, int socket)
{
    std::lock_guard lock(SocketsLock);
    OpenSockets.emplace(abort, socket);
}

void ForgetSocket(int socket)
{
    std::lock_guard lock(SocketsLock);
    std::erase_if(OpenSockets, [socket](const auto& open) { return open.second == socket; });
}

void AbortEveryTransfer()
{
    // The flag is set before the shutdown, so a transfer woken by it finds the flag already set.
    EveryTransferAborted = true;
    ShutDownSockets(nullptr);
}

void AbortSessionTransfers(std::atomic<bool>& abort)
{
    abort = true;
    ShutDownSockets(&abort);
}

void JudgeStatus(THttpAnswer& answer, bool tls)
{
    if (answer.Status == 401) {
        answer.Error = tls ? Tellvane::Tr("the server refused the user name and password (401; they are read from ~/.netrc)")
                           : Tellvane::Tr("the server asks for a user name and password (401), which are sent only over https://");
    } else if (answer.Status != 200) {
        // The first line of the server's own words, when it gave any.
        std::string said = answer.Body.substr(0, answer.Body.find('\n'));
        // For example, a 500 whose body begins "Internal error\n" gives "the server answered 500:
        // Internal error".
        if (said.size() > 120) said.resize(120);
        for (char& c : said)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        answer.Error = said.empty() ? Tellvane::Args(Tellvane::Tr("the server answered %1"), {std::to_string(answer.Status)})
                                    : Tellvane::Args(Tellvane::Tr("the server answered %1: %2"), {std::to_string(answer.Status), said});
    }
    // Ok follows from Error alone, so only a 200 leaves it true, and a failed answer keeps no
    // body.
    answer.Ok = answer.Error.empty();
    if (!answer.Ok) answer.Body.clear();
}

std::string AbortedText() { return Tellvane::Tr("the transfer was ended"); }

std::string AnswerTooLargeText(std::size_t maxBytes)
{
    // Integer division: the default 8 * 1024 * 1024 reads "8".
    return Tellvane::Args(Tellvane::Tr("the answer is larger than %1 MiB"), {std::to_string(maxBytes / (1024 * 1024))});
}
