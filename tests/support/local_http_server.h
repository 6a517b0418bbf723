#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pev::test {

// An HTTP server on 127.0.0.1 with an ephemeral port that serves the files of one folder
// (GET and HEAD), plus scripted routes. It never listens on another address. Used in-process
// by the tests and by the local content server of tools/.
class LocalHttpServer {
  public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // The answer waits this long first (time-out tests).
        std::chrono::milliseconds delay{0};
        std::map<std::string, std::string> headers;

        static Reply With(int status, std::string body = {}) {
            Reply r;
            r.status = status;
            r.body = std::move(body);
            return r;
        }
        Reply& Delay(std::chrono::milliseconds d) {
            delay = d;
            return *this;
        }
        Reply& Header(const std::string& name, std::string value) {
            headers[name] = std::move(value);
            return *this;
        }
        Reply& Type(std::string type) {
            contentType = std::move(type);
            return *this;
        }
    };
    using Handler = std::function<Reply(const Request&)>;

    // `root` may be empty: then only routes answer.
    explicit LocalHttpServer(std::string root = {});
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts serving; false when that fails.
    bool Start();
    // The server goes away: file transfers still streaming are cut off, then the socket is
    // closed. Safe to call twice.
    void Stop();
    bool Running() const { return running_.load(); }

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // A route answered instead of a file. `method` is "GET", "HEAD", "POST", "PUT" or
    // "DELETE"; HEAD falls
    // back to the GET route of the same path.
    void Route(const std::string& method, const std::string& path, Handler handler);

    // Streams files in chunks of `chunkBytes` with a pause after each (download progress and
    // mid-transfer failures can then be observed). A chunk size of 0 sends files at once.
    void SetThrottle(std::size_t chunkBytes, std::chrono::milliseconds pause);
    // Cuts every file transfer off after this many body bytes (0: never).
    void SetCutOffAfterBytes(std::size_t bytes);

    std::vector<std::string> RequestedPaths() const;  // "GET /a/b.zip", in arrival order
    int RequestCount(const std::string& path) const;
    // Body bytes of files sent so far, across all requests.
    std::size_t FileBytesSent() const { return bytesSent_.load(); }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string root_;
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> bytesSent_{0};
    std::atomic<std::size_t> chunkBytes_{0};
    std::atomic<long long> pauseMs_{0};
    std::atomic<std::size_t> cutOff_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
    std::map<std::string, Handler> routes_;  // "METHOD path"
    std::thread thread_;
};

// True when `relative` stays inside the served folder (no "..", no absolute path, no
// backslash, no NUL).
bool IsSafeServedPath(const std::string& relative);

}  // namespace pev::test
