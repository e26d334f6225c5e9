#include "HttpClient.h"

#include "DynamicLibrary.h"
#include "HttpTransfers.h"
#include "PlainHttp.h"
#include "Texts.h"

#include <curl/curl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <string_view>

namespace {

// libcurl, loaded with the first request: a gadget that watches its own
// machine keeps the HTTP and TLS libraries (megabytes) out of its memory.
// Once loaded it stays, with its global state, until the process ends.
struct TCurl {
    TDynamicLibrary Library;
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) Init = nullptr;
    decltype(&curl_easy_setopt) SetOpt = nullptr;
    decltype(&curl_easy_perform) Perform = nullptr;
    decltype(&curl_easy_getinfo) GetInfo = nullptr;
    decltype(&curl_easy_cleanup) Cleanup = nullptr;
    decltype(&curl_easy_strerror) StrError = nullptr;
};

constexpr const char* CurlLibraryFile = "libcurl.so.4";

// The bound library, or nullptr when it cannot be loaded.
const TCurl* Curl()
{
    static TCurl& curl = *new TCurl; // never unloaded: other threads may still scrape at the exit
    static const bool bound = [] {
        const bool all = curl.Library.Open(CurlLibraryFile) && curl.Library.Bind(curl.GlobalInit, "curl_global_init") &&
                         curl.Library.Bind(curl.Init, "curl_easy_init") &&
                         curl.Library.Bind(curl.SetOpt, "curl_easy_setopt") &&
                         curl.Library.Bind(curl.Perform, "curl_easy_perform") &&
                         curl.Library.Bind(curl.GetInfo, "curl_easy_getinfo") &&
                         curl.Library.Bind(curl.Cleanup, "curl_easy_cleanup") &&
                         curl.Library.Bind(curl.StrError, "curl_easy_strerror");
        if (!all) {
            curl.Library.Close();
            return false;
        }
        curl.GlobalInit(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    return bound ? &curl : nullptr;
}

struct TReceive {
    std::string* Body;
    std::size_t Max;
    bool TooLarge = false;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* r = static_cast<TReceive*>(user);
    const std::size_t bytes = size * count;
    if (r->Body->size() + bytes > r->Max) {
        r->TooLarge = true;
        return 0; // ends the transfer
    }
    r->Body->append(data, bytes);
    return bytes;
}

std::string Describe(const TCurl& curl, CURLcode code, const char* detail)
{
    std::string text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: text = Tellvane::Tr("the host name is not known"); break;
    case CURLE_COULDNT_CONNECT: text = Tellvane::Tr("the connection was refused"); break;
    case CURLE_OPERATION_TIMEDOUT: text = Tellvane::Tr("no answer in time"); break;
    case CURLE_PEER_FAILED_VERIFICATION: text = Tellvane::Tr("the server's certificate is not trusted"); break;
    case CURLE_SSL_CONNECT_ERROR: text = Tellvane::Tr("the TLS connection failed"); break;
    case CURLE_SSL_CACERT_BADFILE: text = Tellvane::Tr("the CA file cannot be read"); break;
    case CURLE_UNSUPPORTED_PROTOCOL: text = Tellvane::Tr("only http:// and https:// are served"); break;
    case CURLE_GOT_NOTHING: text = Tellvane::Tr("the server closed the connection without an answer"); break;
    case CURLE_BAD_CONTENT_ENCODING: text = Tellvane::Tr("the answer's compression is broken"); break;
    default: text = curl.StrError(code); break;
    }
    if (detail && *detail && text.find(detail) == std::string::npos) text += " (" + std::string(detail) + ")";
    return text;
}

} // namespace

bool IsHttpsUrl(const std::string& url)
{
    static constexpr std::string_view Scheme = "https://";
    if (url.size() < Scheme.size()) return false;
    for (std::size_t i = 0; i < Scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != Scheme[i]) return false;
    return true;
}

THttpSession::THttpSession() = default;

THttpSession::~THttpSession()
{
    if (FHandle) Curl()->Cleanup(static_cast<CURL*>(FHandle));
}

namespace {

// libcurl asks this during a transfer, also while it waits for a connection
// or an answer: non-zero ends the transfer. While nothing arrives it asks
// only about once a second, so an ended transfer's socket is also shut down
// (AbortSessionTransfers), which wakes libcurl's wait at once.
int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return TransferAborted(static_cast<const std::atomic<bool>*>(abort)) ? 1 : 0;
}

curl_socket_t OpenSocket(void* abort, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket < 0) return CURL_SOCKET_BAD;
    RememberSocket(static_cast<const std::atomic<bool>*>(abort), socket);
    return socket;
}

int CloseSocket(void*, curl_socket_t socket)
{
    ForgetSocket(socket);
    return ::close(socket);
}

} // namespace

THttpAnswer THttpSession::Get(const THttpRequest& request)
{
    const std::atomic<bool>* abort = request.Abort ? request.Abort : FAbort;
    if (TransferAborted(abort) || TransferAborted(FAbort)) {
        THttpAnswer aborted;
        aborted.Error = AbortedText();
        return aborted;
    }
    if (PlainHttpServes(request.Url)) {
        if (!FPlain) FPlain = std::make_unique<TPlainHttpConnection>();
        THttpAnswer answer = FPlain->Get(request, abort);
        if (answer.Error.empty()) JudgeStatus(answer, false);
        return answer;
    }
    return GetThroughLibrary(request, abort);
}

THttpAnswer THttpSession::GetThroughLibrary(const THttpRequest& request, const std::atomic<bool>* abort)
{
    THttpAnswer answer;
    const TCurl* library = Curl();
    if (!library) {
        answer.Error = Tellvane::Args(Tellvane::Tr("the HTTP client library (%1) is not installed"), {CurlLibraryFile});
        return answer;
    }
    const TCurl& lib = *library;
    if (!FHandle) FHandle = lib.Init();
    CURL* curl = static_cast<CURL*>(FHandle);
    if (!curl) {
        answer.Error = Tellvane::Tr("the HTTP client could not start");
        return answer;
    }
    char detail[CURL_ERROR_SIZE] = {};
    TReceive receive{&answer.Body, request.MaxBytes};
    const bool tls = IsHttpsUrl(request.Url);
    lib.SetOpt(curl, CURLOPT_URL, request.Url.c_str());
    lib.SetOpt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.SetOpt(curl, CURLOPT_NOSIGNAL, 1L); // timeouts without signals: several threads may ask
    lib.SetOpt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.ConnectTimeoutMs);
    lib.SetOpt(curl, CURLOPT_TIMEOUT_MS, request.TotalTimeoutMs);
    lib.SetOpt(curl, CURLOPT_ACCEPT_ENCODING, ""); // every compression libcurl knows, gzip among them
    // A password read from ~/.netrc would go out in clear over http://.
    lib.SetOpt(curl, CURLOPT_NETRC, static_cast<long>(tls ? CURL_NETRC_OPTIONAL : CURL_NETRC_IGNORED));
    lib.SetOpt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib.SetOpt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.SetOpt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A session serves one server: its requests name one CA file, or none.
    if (!request.CaFile.empty()) lib.SetOpt(curl, CURLOPT_CAINFO, request.CaFile.c_str());
    lib.SetOpt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    lib.SetOpt(curl, CURLOPT_USERAGENT, "Tellvane");
    lib.SetOpt(curl, CURLOPT_ERRORBUFFER, detail);
    lib.SetOpt(curl, CURLOPT_WRITEFUNCTION, Receive);
    lib.SetOpt(curl, CURLOPT_WRITEDATA, &receive);
    lib.SetOpt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.SetOpt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib.SetOpt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
    lib.SetOpt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    lib.SetOpt(curl, CURLOPT_OPENSOCKETDATA, const_cast<std::atomic<bool>*>(FAbort));
    lib.SetOpt(curl, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
    const CURLcode code = lib.Perform(curl);
    long status = 0;
    lib.GetInfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.GetInfo(curl, CURLINFO_NUM_CONNECTS, &answer.NewConnections);
    curl_off_t wire = 0;
    lib.GetInfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &wire);
    answer.WireBytes = static_cast<double>(wire);
    // The buffers given to the handle live only for this request.
    lib.SetOpt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    lib.SetOpt(curl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
    answer.Status = code == CURLE_OK ? status : 0;

    if (receive.TooLarge) {
        answer.Error = AnswerTooLargeText(request.MaxBytes);
        answer.Body.clear();
        return answer;
    }
    if (code != CURLE_OK) {
        answer.Error = Describe(lib, code, detail);
        answer.Body.clear();
        return answer;
    }
    JudgeStatus(answer, tls);
    return answer;
}

THttpAnswer HttpGet(const THttpRequest& request)
{
    THttpSession session;
    return session.Get(request);
}
