#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <utility>

namespace engine {

struct CurlHttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headerList = nullptr;
    bool added = false;  // in the multi handle
    bool done = false;   // finished, waiting for its completion
    bool tooLarge = false;  // the answer passed the request's maxAnswerBytes
    HttpRequest request;  // owns the body libcurl sends from
    Completion onComplete;
    HttpResponse response;
};

namespace {

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                           text[end - 1] == '\n')) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > transfer->request.maxAnswerBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    try {
        transfer->response.body.insert(transfer->response.body.end(), data, data + bytes);
    } catch (const std::bad_alloc&) {
        return 0;  // ends the transfer with a write error
    }
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    try {
        auto& headers = transfer->response.headers;
        if (line.starts_with("HTTP/")) {
            headers.clear();  // a new answer (after an interim 1xx one)
        } else if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!headers.empty()) {  // a folded continuation line
                std::string more = Trim(line);
                if (!more.empty()) headers.back().value += " " + more;
            }
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return bytes;
}

HttpError ErrorKind(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return HttpError::CannotConnect;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::HostNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return HttpError::ConnectionLost;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return HttpError::SecureConnection;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidRequest;
        default:
            return HttpError::Transport;
    }
}

// Sets up the easy handle; false when libcurl refuses an option.
bool Configure(CurlHttpClient::Transfer& transfer) {
    const HttpRequest& request = transfer.request;
    CURL* easy = transfer.easy;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

    set(curl_easy_setopt(easy, CURLOPT_CURLU, transfer.url));
    set(curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer));
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L));
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer));

    char* host = nullptr;
    if (curl_url_get(transfer.url, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
        if (HttpClient::IsLoopbackHost(host)) set(curl_easy_setopt(easy, CURLOPT_PROXY, ""));
        curl_free(host);
    }

    bool sendsBody = !request.body.empty();
    static const char kEmpty[] = "";
    switch (request.method) {
        case HttpMethod::Get:
            set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
            if (sendsBody) set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET"));
            break;
        case HttpMethod::Post:
            set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
            if (!sendsBody) {
                // libcurl reads a POST body from standard input unless given one.
                set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kEmpty));
                set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0)));
            }
            break;
        case HttpMethod::Put:
            set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT"));
            break;
        case HttpMethod::Delete:
            set(curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE"));
            break;
        case HttpMethod::Head:
            set(curl_easy_setopt(easy, CURLOPT_NOBODY, 1L));
            break;
    }
    if (sendsBody) {
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
    }

    // The caller's headers in their order. An empty value needs libcurl's
    // "Name;" form, since "Name:" would remove the header.
    curl_slist* list = nullptr;
    auto append = [&list, &ok](const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) {
            ok = false;
            return;
        }
        list = grown;
    };
    for (const auto& header : request.headers) {
        append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    // No header of libcurl's own beyond the necessary ones: no
    // "Expect: 100-continue" and no form Content-Type for a body.
    if (!request.FindHeader("Expect")) append("Expect:");
    bool postsFields = sendsBody || request.method == HttpMethod::Post;
    if (postsFields && !request.FindHeader("Content-Type")) append("Content-Type:");
    transfer.headerList = list;
    set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list));

    // An answer announced as too large ends before its body comes.
    const auto maxBytes = static_cast<curl_off_t>(std::min<std::uint64_t>(
        request.maxAnswerBytes, static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max())));
    set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes));

    if (request.HasTimeout()) {
        double ms = std::max(1.0, std::ceil(request.timeoutSeconds * 1000.0));
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms)));
    }
    return ok;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    InitializeCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    Detach();
    for (auto& [id, transfer] : transfers_) Release(*transfer);
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

RequestId CurlHttpClient::Send(HttpRequest request, Completion onComplete) {
    RequestId id = nextId_++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->onComplete = std::move(onComplete);
    Transfer& t = *transfer;
    transfers_.emplace(id, std::move(transfer));

    auto fail = [&](HttpResponse response) {
        Release(t);
        t.response = std::move(response);
        t.done = true;
        finished_.push_back(id);
        return id;
    };
    if (auto problem = CheckRequest(t.request)) return fail(HttpResponse::Failure(HttpError::InvalidRequest, *problem));
    if (multi_ == nullptr) return fail(HttpResponse::Failure(HttpError::Transport, "libcurl is not available"));

    t.url = curl_url();
    t.easy = curl_easy_init();
    if (t.url == nullptr || t.easy == nullptr) {
        return fail(HttpResponse::Failure(HttpError::Transport, curl_easy_strerror(CURLE_OUT_OF_MEMORY)));
    }
    if (curl_url_set(t.url, CURLUPART_URL, t.request.url.c_str(), 0) != CURLUE_OK) {
        return fail(HttpResponse::Failure(HttpError::InvalidRequest, "malformed URL"));
    }
    if (!Configure(t)) return fail(HttpResponse::Failure(HttpError::Transport, "libcurl refused the request's options"));
    if (curl_multi_add_handle(Multi(multi_), t.easy) != CURLM_OK) {
        return fail(HttpResponse::Failure(HttpError::Transport, "libcurl refused the transfer"));
    }
    t.added = true;
    return id;
}

void CurlHttpClient::Abort(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Release(*it->second);
    transfers_.erase(it);  // its entry in finished_, if any, is skipped
}

bool CurlHttpClient::IsPending(RequestId id) const { return transfers_.count(id) != 0; }

void CurlHttpClient::Pump() {
    if (pumping_) return;
    pumping_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{pumping_};

    if (multi_ != nullptr) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;  // read before the handle goes
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            if (transfer != nullptr) Finish(*transfer, static_cast<int>(result));
        }
    }

    // Only those finished so far: a completion that sends again is answered
    // in a later pump. One at a time, so a completion that throws leaves the
    // others for the next pump.
    std::size_t count = finished_.size();
    for (std::size_t i = 0; i < count && !finished_.empty(); ++i) {
        RequestId id = finished_.front();
        finished_.pop_front();
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;  // aborted
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        if (transfer->onComplete) transfer->onComplete(transfer->response);
    }
}

void CurlHttpClient::Finish(Transfer& transfer, int code) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    Release(transfer);
    auto result = static_cast<CURLcode>(code);
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        transfer.response = HttpResponse::Failure(
            HttpError::Transport,
            "the answer is larger than " + std::to_string(transfer.request.maxAnswerBytes) + " bytes");
    } else if (result != CURLE_OK) {
        transfer.response = HttpResponse::Failure(ErrorKind(result), curl_easy_strerror(result));
    } else if (status <= 0) {
        transfer.response = HttpResponse::Failure(HttpError::Transport, "no HTTP status in the answer");
    } else {
        transfer.response.statusCode = static_cast<int>(status);
        if (status >= 400) {
            transfer.response.error = HttpError::HttpStatus;
            transfer.response.errorText = HttpStatusErrorText(static_cast<int>(status));
        }
    }
    transfer.done = true;
    finished_.push_back(transfer.id);
}

void CurlHttpClient::Release(Transfer& transfer) {
    if (transfer.easy != nullptr) {
        if (transfer.added) curl_multi_remove_handle(Multi(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
    }
    transfer.easy = nullptr;
    transfer.added = false;
    if (transfer.headerList != nullptr) curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    if (transfer.url != nullptr) curl_url_cleanup(transfer.url);
    transfer.url = nullptr;
}

}  // namespace engine
