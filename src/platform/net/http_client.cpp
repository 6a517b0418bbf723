/*
 * Runs HTTP requests through libcurl on worker threads and hands each result back through the
 * poster given to the client. Send creates an operation and queues Perform; the worker stores the
 * response with Finish, and a posted Deliver then publishes it and calls the callback. Perform
 * sets up one easy handle, and RunTransfer drives it through a multi handle listed in a shared,
 * locked set, which is how AbortAllTransfers reaches transfers on other threads. Progress and
 * cancellation travel through the atomics of TransferControl. libcurl's global set-up has to come
 * before any of this.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "platform/base/event.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::net {
namespace {

// The library's global set-up must run on a thread that lives as long as the process: its
// TLS state on a worker that ends is never freed. Clients are made on the main thread, so
// the constructor does it there; Perform keeps the call for code that only runs on workers.
void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer's multi handle, which a wake-up reaches while it waits for the network.
struct LiveTransfer {
    // Owned by RunTransfer, which lists this object only while the handle is valid.
    CURLM* multi = nullptr;
    // Atomic because the aborting thread sets it while the transfer's loop reads it without the
    // lock.
    std::atomic<bool> abort{false};
};

// The transfers in flight. Never destroyed: workers may still end theirs while the process
// exits.
struct LiveTransfers {
    // Guards the set and also the life of the listed handles: a transfer must take itself out
    // under this lock before it frees its handle.
    std::mutex mutex;
    std::unordered_set<LiveTransfer*> transfers;
};

LiveTransfers& Live() {
    static auto* live = new LiveTransfers();
    return *live;
}

// Made on the main thread (the scope, a client), where the app's events are raised.
void EndTransfersAtQuit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Held by a pointer that is never deleted, so the subscription is not torn down by static
        // destruction at exit.
        static auto* quitting = new Subscription(
            engine::Application::quitting().Subscribe([] { AbortAllTransfers(); }));
        (void)quitting;
    });
}

}  // namespace

// Reaches only the transfers listed at this moment; one that starts later runs normally. It does
// not wait for them to end.
void AbortAllTransfers() {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    for (LiveTransfer* transfer : live.transfers) {
        // The flag is set before the wake-up, so the woken loop finds it on its next check.
        transfer->abort = true;
        curl_multi_wakeup(transfer->multi);
    }
}

HttpGlobalScope::HttpGlobalScope() {
    EnsureCurlInitialised();
    EndTransfersAtQuit();
}

HttpGlobalScope::~HttpGlobalScope() {
    AbortAllTransfers();
    curl_global_cleanup();
}

namespace {

// The context of one Perform call, passed to the curl callbacks as their user pointer. It lives on
// Perform's stack and its pointers must stay valid until the transfer is over.
struct TransferState {
    const HttpRequest* request = nullptr;
    TransferControl* control = nullptr;
    HttpResponse* response = nullptr;
    std::FILE* file = nullptr;
    std::string statusLine;
    // This flag and the next record why OnBody refused data, since curl itself reports just a
    // general write error.
    bool writeFailed = false;
    bool tooLarge = false;
};

// Narrows the view from both ends before copying; text of spaces alone gives an empty string. The
// casts matter because isspace is undefined for negative char values.
std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Receives the body in chunks, into the file or into memory. Returning a number other than the
// chunk's size makes curl end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& st = *static_cast<TransferState*>(user);
    const size_t n = size * count;
    const std::int64_t already = st.response->downloadedBytes;
    // A limit of zero or less means no limit. With a limit of 100 and 90 bytes received, a chunk
    // of 10 passes, while one of 11 is refused whole and nothing of it is stored.
    if (st.request->maxBodyBytes > 0 &&
        already + static_cast<std::int64_t>(n) > st.request->maxBodyBytes) {
        st.tooLarge = true;
        return 0;
    }
    if (st.file != nullptr) {
        if (std::fwrite(data, 1, n, st.file) != n) {
            st.writeFailed = true;
            return 0;
        }
    } else {
        st.response->body.append(data, n);
    }
    st.response->downloadedBytes += static_cast<std::int64_t>(n);
    if (st.control) st.control->downloadedBytes += static_cast<std::int64_t>(n);
    return n;
}

// Called once for each header line. The blank line that ends the headers has no colon and is
// accepted without effect.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& st = *static_cast<TransferState*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or a 100 Continue): forget the last one.
        st.statusLine = Trim(line);
        st.response->headers.clear();
        return n;
    }
    auto colon = line.find(':');
    // Only the first colon separates, so "X: a:b" keeps the value "a:b". Names are stored in lower
    // case, so look-ups must use lower case, and a repeated header keeps its last value.
    if (colon != std::string_view::npos) {
        std::string name = Trim(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        st.response->headers[name] = Trim(line.substr(colon + 1));
    }
    return n;
}

// A non-zero result makes curl abort the transfer. The totals are copied only when positive,
// because curl passes zero while a size is unknown.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto& st = *static_cast<TransferState*>(user);
    if (st.control == nullptr) return 0;
    if (dltotal > 0) st.control->totalBytes = static_cast<std::int64_t>(dltotal);
    if (ulnow > 0) st.control->uploadedBytes = static_cast<std::int64_t>(ulnow);
    return st.control->cancel.load() ? 1 : 0;
}

// Whether the method carries the request body: always for POST and PUT, for GET and DELETE
// only when there is one (so a plain GET stays a plain GET), never for HEAD.
bool SendsBody(const HttpRequest& req) {
    switch (req.method) {
        case HttpMethod::Post:
        case HttpMethod::Put:
            return true;
        case HttpMethod::Get:
        case HttpMethod::Delete:
            return !req.body.empty();
        case HttpMethod::Head:
            return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

// Curl keeps the pointers to st, errorBuffer and headers without copying what they point to, so
// all three must outlive the transfer.
void Configure(CURL* curl, const HttpRequest& req, TransferState& st, char* errorBuffer,
               curl_slist* headers) {
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    // Signals would break a multi-threaded process; certificate checks stay on.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An aborted transfer does not wait for its name look-up to end (that can take seconds
    // offline); the look-up thread is left to finish on its own.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 also requires the certificate to match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Content and probes are plain web addresses; nothing may redirect to file:// or others.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "pevrona");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    if (req.timeoutSeconds > 0) {
        // Curl reads a timeout of 0 as none, so tiny values are raised to 1 ms: 0.0004 s is 0.4 ms
        // and would be cut to 0, while 2.5 s gives 2500.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(1.0, req.timeoutSeconds * 1000.0)));
    }
    if (req.lowSpeedSeconds > 0) {
        // Ends a transfer that stays below this rate for the given number of seconds, so a long
        // but steady download can go on.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, req.lowSpeedBytesPerSecond);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, req.lowSpeedSeconds);
    }
    if (req.method == HttpMethod::Head) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (SendsBody(req)) {
        // The body goes as POST fields; any other method name replaces POST on the request
        // line, which keeps the fields (a PUT through the upload callback would not).
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before the copy below; otherwise curl measures the body as a C
        // string and stops at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(req.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, req.body.c_str());
        if (req.method != HttpMethod::Post) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, ToString(req.method));
        }
    } else {
        // A DELETE without a body is sent as a GET with the method name replaced.
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        if (req.method != HttpMethod::Get) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, ToString(req.method));
        }
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &st);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &st);
    // Curl does not call OnProgress unless this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &st);
}

// A cancel that comes without a wake-up is seen within this.
constexpr int kCancelPollMs = 100;

// Runs the transfer through a multi handle of its own, so that AbortAllTransfers can wake
// it from any wait. `aborted` is set when it was ended that way or through `control`; a
// transfer that had ended already keeps its own outcome.
CURLcode RunTransfer(CURL* curl, TransferControl* control, bool& aborted) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    LiveTransfer live;
    live.multi = multi;
    {
        // Listed only once the handle exists, so AbortAllTransfers finds no null handle in the
        // set.
        std::lock_guard lock(Live().mutex);
        Live().transfers.insert(&live);
    }
    CURLcode rc = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
        // Checked before the abort flags, so a transfer that has just ended reports its own
        // result.
        if (running == 0) {
            int left = 0;
            // The multi handle carries a single easy handle, so there is one result to collect.
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) rc = msg->data.result;
            }
            break;
        }
        if (live.abort.load() || (control && control->cancel.load())) {
            aborted = true;
            rc = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Returns on network activity, on a wake-up or after the poll interval, whichever comes
        // first.
        if (curl_multi_poll(multi, nullptr, 0, kCancelPollMs, nullptr) != CURLM_OK) {
            rc = CURLE_FAILED_INIT;
            break;
        }
    }
    {
        // Taken out before the handle goes, so no wake-up reaches a freed handle.
        std::lock_guard lock(Live().mutex);
        Live().transfers.erase(&live);
    }
    // Detached before the multi handle is freed; the easy handle remains Perform's to read and
    // clean up.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return rc;
}

// Picks out the curl codes that concern certificates or the TLS connection, so that Perform can
// set tlsFailed beside the general connection error.
bool IsTlsFailure(CURLcode rc) {
    switch (rc) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; an empty path or a missing file is simply ignored.
    std::filesystem::remove(path, ec);
}

}  // namespace

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Head:
            return "HEAD";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "GET";
}

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
        case HttpResult::Aborted:
            return "Aborted";
    }
    return "Unknown";
}

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

HttpRequest HttpRequest::Head(std::string url, double timeoutSeconds) {
    HttpRequest r = Get(std::move(url), timeoutSeconds);
    r.method = HttpMethod::Head;
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json, double timeoutSeconds) {
    HttpRequest r = Get(std::move(url), timeoutSeconds);
    r.method = HttpMethod::Post;
    r.body = std::move(json);
    r.contentType = "application/json";
    return r;
}

HttpRequest HttpRequest::Json(HttpMethod method, std::string url, std::string json,
                              double timeoutSeconds) {
    HttpRequest r = Get(std::move(url), timeoutSeconds);
    r.method = method;
    r.body = std::move(json);
    r.contentType = "application/json";
    return r;
}

// Blocks the calling thread until the transfer ends and reports every outcome through the
// response's result. Send runs it on a worker.
HttpResponse HttpClient::Perform(const HttpRequest& req, TransferControl* control) {
    EnsureCurlInitialised();
    HttpResponse resp;
    TransferState st;
    st.request = &req;
    st.control = control;
    st.response = &resp;

    // Checked before the file is opened, so a request cancelled early leaves an existing file at
    // the download path alone.
    if (control && control->cancel.load()) {
        resp.result = HttpResult::Aborted;
        resp.error = "Request aborted";
        return resp;
    }
    if (!req.downloadPath.empty()) {
        // Opening for writing empties an earlier file at this path, and a failed request removes
        // it at the end, so a download never resumes.
        st.file = std::fopen(req.downloadPath.c_str(), "wb");
        if (st.file == nullptr) {
            resp.result = HttpResult::DataProcessingError;
            resp.error = "Cannot open download file: " + req.downloadPath;
            return resp;
        }
    }

    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        if (st.file) std::fclose(st.file);
        RemoveQuietly(req.downloadPath);
        resp.result = HttpResult::ConnectionError;
        resp.error = "Cannot create a request";
        return resp;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : req.headers) {
        // Curl copies the string, so the temporary may go at once.
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    if (SendsBody(req) && !req.contentType.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + req.contentType).c_str());
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    Configure(curl, req, st, errorBuffer, headers);
    if (control) {
        // A total of 0 tells uploadProgress that there is nothing to send.
        control->uploadedBytes = 0;
        control->uploadTotalBytes = SendsBody(req) ? static_cast<std::int64_t>(req.body.size()) : 0;
    }

    bool aborted = false;
    const CURLcode rc = RunTransfer(curl, control, aborted);
    long code = 0;
    // Stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    resp.responseCode = code;
    curl_off_t uploaded = 0;
    // Takes the final count from curl, since the last progress call may have come before the last
    // bytes.
    if (control && curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK &&
        uploaded > 0) {
        control->uploadedBytes = static_cast<std::int64_t>(uploaded);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    bool fileOk = true;
    // Closing flushes buffered data, so a full disk may show up only here.
    if (st.file != nullptr) fileOk = std::fclose(st.file) == 0;

    // The order decides the cause. A cancel comes first, even one set after the transfer ended;
    // our own flags come before rc, because a refused chunk also shows there as an error.
    if (aborted || (control && control->cancel.load())) {
        resp.result = HttpResult::Aborted;
        resp.error = "Request aborted";
    } else if (st.tooLarge) {
        resp.result = HttpResult::DataProcessingError;
        resp.error = "Response body is larger than expected";
        resp.bodyTooLarge = true;
    } else if (st.writeFailed || !fileOk) {
        resp.result = HttpResult::DataProcessingError;
        resp.error = "Cannot write download file: " + req.downloadPath;
    } else if (rc != CURLE_OK) {
        resp.result = HttpResult::ConnectionError;
        resp.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        resp.tlsFailed = IsTlsFailure(rc);
        // The buffer holds curl's detailed message when there is one; otherwise the generic text
        // for the code is used.
        resp.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(rc);
    } else if (code >= 400) {
        resp.result = HttpResult::ProtocolError;
        resp.error = st.statusLine.empty() ? "HTTP/1.1 " + std::to_string(code) : st.statusLine;
    } else {
        resp.result = HttpResult::Success;
    }
    if (resp.result != HttpResult::Success && !req.downloadPath.empty()) {
        RemoveQuietly(req.downloadPath);
    }
    // The total is still negative if the server gave no length, so the received size becomes the
    // total.
    if (control && resp.result == HttpResult::Success && control->totalBytes.load() < 0) {
        control->totalBytes = resp.downloadedBytes;
    }
    return resp;
}

// Reads 1 once delivered, whatever the result, and 0 while the total is unknown. 50 of 200 bytes
// give 0.25.
float HttpOperation::downloadProgress() const {
    if (done_) return 1.0f;
    const auto total = control_.totalBytes.load();
    if (total <= 0) return 0.0f;
    return std::clamp(
        static_cast<float>(control_.downloadedBytes.load()) / static_cast<float>(total), 0.0f,
        1.0f);
}

float HttpOperation::uploadProgress() const {
    if (done_) return 1.0f;
    const auto total = control_.uploadTotalBytes.load();
    // Negative means the worker has not set the total yet; zero means there is no body, which
    // counts as fully sent.
    if (total < 0) return 0.0f;
    if (total == 0) return 1.0f;
    return std::clamp(static_cast<float>(control_.uploadedBytes.load()) / static_cast<float>(total),
                      0.0f, 1.0f);
}

// Called when the result is ready, usually on the worker. It only parks the response; done_ and
// the callback are left to Deliver.
void HttpOperation::Finish(HttpResponse response) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(response);
        workerDone_ = true;
    }
    finished_.notify_all();
}

void HttpOperation::Deliver() {
    // WaitForCompletion may have delivered before the posted call arrives, so the second call does
    // nothing.
    if (done_) return;
    {
        std::lock_guard lock(mutex_);
        response_ = std::move(pending_);
    }
    // Set before the callback runs, so the callback sees a finished operation. The exchange
    // empties the stored callback, which releases what it captured.
    done_ = true;
    auto callback = std::exchange(onCompleted_, {});
    if (callback && clientAlive_ && clientAlive_->load()) callback(response_);
}

// Delivers on the waiting thread, so the callback runs here and not in the posted call. The lock
// is released first because Deliver takes the same mutex.
const HttpResponse& HttpOperation::WaitForCompletion() {
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return workerDone_; });
    }
    Deliver();
    return response_;
}

HttpClient::HttpClient(MainThreadPost post, WorkerThreads& workers)
    : post_(std::move(post)), workers_(workers), alive_(std::make_shared<std::atomic<bool>>(true)) {
    EnsureCurlInitialised();
    EndTransfersAtQuit();
}

HttpClient::~HttpClient() {
    // Cleared before the aborts, so results delivered from here on are stored but their callbacks
    // are skipped.
    alive_->store(false);
    std::lock_guard lock(liveMutex_);
    for (auto& weak : live_) {
        if (auto op = weak.lock()) op->Abort();
    }
}

std::shared_ptr<HttpOperation> HttpClient::Send(
    HttpRequest request, std::function<void(const HttpResponse&)> onCompleted) {
    auto op = std::make_shared<HttpOperation>();
    op->onCompleted_ = std::move(onCompleted);
    op->clientAlive_ = alive_;
    {
        std::lock_guard lock(liveMutex_);
        // Finished operations that nobody holds are dropped at each send, which keeps the list
        // from growing.
        std::erase_if(live_, [](const auto& w) { return w.expired(); });
        live_.push_back(op);
    }
    // The job captures copies and not the client, which may be gone before the worker finishes.
    // The shared op keeps the operation alive even if the caller drops it.
    auto post = post_;
    const bool queued = workers_.Run([op, post, request = std::move(request)] {
        op->Finish(Perform(request, &op->control_));
        post([op] { op->Deliver(); });
    });
    // A refused job is completed as aborted, so a waiter does not hang, and its callback still
    // comes through the poster rather than from inside Send.
    if (!queued) {
        HttpResponse aborted;
        aborted.result = HttpResult::Aborted;
        aborted.error = "Request aborted";
        op->Finish(std::move(aborted));
        post([op] { op->Deliver(); });
    }
    return op;
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url, double timeoutSeconds,
                                               std::function<void(const HttpResponse&)> cb) {
    return Send(HttpRequest::Get(std::move(url), timeoutSeconds), std::move(cb));
}

std::shared_ptr<HttpOperation> HttpClient::Head(std::string url, double timeoutSeconds,
                                                std::function<void(const HttpResponse&)> cb) {
    return Send(HttpRequest::Head(std::move(url), timeoutSeconds), std::move(cb));
}

tasks::Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    tasks::TaskCompletionSource<HttpResponse> tcs;
    // The task completes through the ordinary callback, so the client must still be alive at
    // delivery.
    Send(std::move(request), [tcs](const HttpResponse& r) { tcs.TrySetResult(r); });
    return tcs.Task();
}

tasks::Task<HttpResponse> HttpClient::GetAsync(std::string url, double timeoutSeconds) {
    return SendAsync(HttpRequest::Get(std::move(url), timeoutSeconds));
}

tasks::Task<HttpResponse> HttpClient::HeadAsync(std::string url, double timeoutSeconds) {
    return SendAsync(HttpRequest::Head(std::move(url), timeoutSeconds));
}

}  // namespace pev::net
