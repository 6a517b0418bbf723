#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/net/http_request.h"
#include "platform/net/main_thread_post.h"
#include "platform/net/worker_threads.h"
#include "platform/tasks/task.h"

namespace pev::net {

// Live counters of transfers; written by the worker, read from any thread. Body bytes are
// added to `downloadedBytes`, so one control can count a series of transfers.
struct TransferControl {
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> downloadedBytes{0};
    std::atomic<std::int64_t> totalBytes{-1};  // this transfer's size; -1 while unknown
    // The request body sent so far, of `uploadTotalBytes` (-1 until the transfer starts).
    std::atomic<std::int64_t> uploadedBytes{0};
    std::atomic<std::int64_t> uploadTotalBytes{-1};
};

// One request in flight. Main-thread code polls it or gets its completion callback; the
// response is readable once isDone() is true.
class HttpOperation {
  public:
    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }

    std::int64_t downloadedBytes() const { return control_.downloadedBytes.load(); }
    // -1 until the server has told the size.
    std::int64_t totalBytes() const { return control_.totalBytes.load(); }
    // 0 to 1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;

    std::int64_t uploadedBytes() const { return control_.uploadedBytes.load(); }
    // 0 to 1 of the request body sent; 0 before the transfer starts, 1 once done.
    float uploadProgress() const;

    // Ends the transfer early; the response then reads Aborted.
    void Abort() { control_.cancel = true; }

    // Blocks until the transfer ended and delivers the completion here (the later posted
    // delivery does nothing). For the main thread's synchronous waits.
    const HttpResponse& WaitForCompletion();

  private:
    friend class HttpClient;

    void Finish(HttpResponse response);  // worker
    void Deliver();                      // main thread

    TransferControl control_;
    std::function<void(const HttpResponse&)> onCompleted_;
    std::shared_ptr<std::atomic<bool>> clientAlive_;

    std::mutex mutex_;
    std::condition_variable finished_;
    bool workerDone_ = false;
    HttpResponse pending_;

    bool done_ = false;
    HttpResponse response_;
};

// The HTTP library's process-wide state for the life of the scope: main holds one, made on
// the main thread before any worker exists and ended after the last transfer. Without one
// (tests), clients set the state up on first use and it lives until the process ends. The
// scope and every client also end the transfers in flight when the app quits.
class HttpGlobalScope {
  public:
    HttpGlobalScope();
    ~HttpGlobalScope();
    HttpGlobalScope(const HttpGlobalScope&) = delete;
    HttpGlobalScope& operator=(const HttpGlobalScope&) = delete;
};

// Ends every transfer in flight at once, in whatever step it is (resolving, connecting,
// waiting for an answer); their responses read Aborted. Quitting the app calls it, so that
// no worker keeps the process waiting on the network. Safe from any thread.
void AbortAllTransfers();

// HTTP through libcurl (GET, HEAD, POST, PUT, DELETE). Transfers run on worker threads with
// certificate checks on and no signals; completions are posted to the main thread. Only http
// and https are followed.
class HttpClient {
  public:
    explicit HttpClient(MainThreadPost post = MainContextPost(),
                        WorkerThreads& workers = WorkerThreads::Shared());
    // Aborts what is still running; callbacks that have not been delivered are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpOperation> Send(HttpRequest request,
                                        std::function<void(const HttpResponse&)> onCompleted = {});
    std::shared_ptr<HttpOperation> Get(std::string url, double timeoutSeconds,
                                       std::function<void(const HttpResponse&)> onCompleted = {});
    std::shared_ptr<HttpOperation> Head(std::string url, double timeoutSeconds,
                                        std::function<void(const HttpResponse&)> onCompleted = {});

    // Awaitable forms: the task completes on the main thread with the response (a failed
    // request is a response too; the task itself never faults).
    tasks::Task<HttpResponse> SendAsync(HttpRequest request);
    tasks::Task<HttpResponse> GetAsync(std::string url, double timeoutSeconds);
    tasks::Task<HttpResponse> HeadAsync(std::string url, double timeoutSeconds);

    // Runs a request on the calling thread. Only for code already off the main thread.
    static HttpResponse Perform(const HttpRequest& request, TransferControl* control = nullptr);

  private:
    MainThreadPost post_;
    WorkerThreads& workers_;
    std::shared_ptr<std::atomic<bool>> alive_;
    std::mutex liveMutex_;
    std::vector<std::weak_ptr<HttpOperation>> live_;
};

}  // namespace pev::net
