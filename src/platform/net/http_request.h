#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pev::net {

enum class HttpMethod { Get, Head, Post, Put, Delete };

const char* ToString(HttpMethod method);

// The outcome kinds of a finished request, as the game's web-request checks read them.
enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // nothing usable came back: DNS, refused, time-out, reset, TLS
    ProtocolError,        // the server answered with a status of 400 or above
    DataProcessingError,  // the answer arrived but could not be stored (download file)
    Aborted,
};

const char* ToString(HttpResult result);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent with every method but Head (a Get or Delete sends one only when it is not empty).
    std::string body;
    std::string contentType;  // sent as Content-Type with the body
    // Whole-request time-out; 0 waits as long as the transfer keeps moving.
    double timeoutSeconds = 0;
    // A transfer slower than `lowSpeedBytesPerSecond` for `lowSpeedSeconds` fails, so a
    // stalled connection cannot hold a download forever. 0 seconds turns this off.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 30;
    // When set, the body goes to this file instead of memory; a failed transfer removes it.
    std::string downloadPath;
    // A body larger than this fails (0: no limit); guards downloads of a known size.
    std::int64_t maxBodyBytes = 0;

    static HttpRequest Get(std::string url, double timeoutSeconds = 0);
    static HttpRequest Head(std::string url, double timeoutSeconds = 0);
    static HttpRequest PostJson(std::string url, std::string json, double timeoutSeconds = 0);
    // Any method with a JSON body (empty: none).
    static HttpRequest Json(HttpMethod method, std::string url, std::string json,
                            double timeoutSeconds = 0);
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    // The HTTP status; 0 when no answer arrived.
    long responseCode = 0;
    // Empty on success; otherwise the network error text or the status line
    // ("HTTP/1.1 404 Not Found").
    std::string error;
    std::string body;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::int64_t downloadedBytes = 0;
    // The body went past HttpRequest::maxBodyBytes (the transfer was cut there).
    bool bodyTooLarge = false;
    // A ConnectionError because the time-out ran out (rather than a refusal, a failed look-up
    // or a reset), so a caller can tell a slow server from an absent one.
    bool timedOut = false;
    // A ConnectionError of the secure layer: no TLS handshake, or a certificate refused.
    bool tlsFailed = false;

    bool Succeeded() const { return result == HttpResult::Success; }
};

}  // namespace pev::net
