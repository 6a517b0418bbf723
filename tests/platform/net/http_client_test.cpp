/*
 * Runs HttpClient against small servers on this machine and checks how outcomes, bodies, progress
 * and cancellation are reported. A transfer runs on a worker, and its completion is posted to the
 * test's main queue, where it waits until RunUntil drains it on the test thread. WaitForCompletion
 * is the other way to get the result and needs no draining. The tests share a fixture with a
 * served folder, a server and a client, and add the routes they need; the quitting test also
 * brings its own server and workers.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/application.h"

#include "platform/net/main_queue.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace pev::net {
namespace {

using namespace std::chrono_literals;
using test::LocalHttpServer;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The 65536 bytes are the size that the later tests expect. The temporary stream closes at
        // the end of the statement, so the file is complete before the server starts.
        std::ofstream(folder.File("data.bin"), std::ios::binary) << std::string(64 * 1024, 'x');
        server = std::make_unique<LocalHttpServer>(folder.Path());
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // client.
        ASSERT_TRUE(server->Start());
        client = std::make_unique<HttpClient>(main.Poster());
    }

    // Sends a request and drains the queue until its callback has run. If that does not happen in
    // time, the expectation fails and a default response is returned, so the caller's own checks
    // still run.
    HttpResponse Await(HttpRequest request) {
        std::optional<HttpResponse> got;
        client->Send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(main.RunUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    }

    std::string Url(const std::string& path) const { return server->BaseUrl() + path; }

    // Members are destroyed in reverse order: the client goes first, while the server and the
    // queue it posts to still exist.
    test::TempFolder folder;
    test::MainQueue main;
    std::unique_ptr<LocalHttpServer> server;
    std::unique_ptr<HttpClient> client;
};

TEST_F(HttpClientTest, GetReportsStatusBodyAndErrorTextByOutcome) {
    server->Route("GET", "/probe", [](const auto&) { return LocalHttpServer::Reply::With(204); });
    // The redirect is followed, so the caller sees the code and body of /ok and not the 301.
    server->Route("GET", "/moved", [](const auto&) {
        return LocalHttpServer::Reply::With(301).Header("Location", "/ok");
    });
    server->Route("GET", "/ok",
                  [](const auto&) { return LocalHttpServer::Reply::With(200, "hello"); });
    server->Route("GET", "/broken",
                  [](const auto&) { return LocalHttpServer::Reply::With(500, "oops"); });
    struct Case {
        std::string path;
        HttpResult result;
        long code;
        std::string body;
        std::string error;
    };
    // An answer with an error status is a ProtocolError that carries the status line as its text
    // and keeps its body. "/missing" has neither a route nor a file.
    const std::vector<Case> cases = {
        {"/probe", HttpResult::Success, 204, "", ""},
        {"/ok", HttpResult::Success, 200, "hello", ""},
        {"/moved", HttpResult::Success, 200, "hello", ""},
        {"/missing", HttpResult::ProtocolError, 404, "", "HTTP/1.1 404 Not Found"},
        {"/broken", HttpResult::ProtocolError, 500, "oops", "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = Await(HttpRequest::Get(Url(c.path), 5));
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.responseCode, c.code);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(HttpClientTest, HeadAnswersHeadersWithoutBody) {
    auto r = Await(HttpRequest::Head(Url("/data.bin"), 5));
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_TRUE(r.body.empty());
    // The length is that of the file, although no body came with it. The header is looked up in
    // lower case.
    EXPECT_EQ(r.headers["content-length"], std::to_string(64 * 1024));
    EXPECT_EQ(server->RequestedPaths().back(), "HEAD /data.bin");

    auto missing = Await(HttpRequest::Head(Url("/none.hash"), 5));
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_EQ(missing.responseCode, 404);
}

TEST_F(HttpClientTest, SlowAnswerEndsAsConnectionErrorAtTheTimeOut) {
    // The answer is held back for 3 s and the request gives up after 0.3 s. The 2 s limit below
    // lies between the two, so a client that waited for the answer would fail the test.
    server->Route("GET", "/slow",
                  [](const auto&) { return LocalHttpServer::Reply::With(204).Delay(3000ms); });
    const auto start = std::chrono::steady_clock::now();
    auto r = Await(HttpRequest::Get(Url("/slow"), 0.3));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    // No status line arrived, so there is no code to report.
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.timedOut);
    EXPECT_LT(took, 2000ms);
}

TEST_F(HttpClientTest, NobodyListeningIsAConnectionErrorThatIsNoTimeOut) {
    // Taken while the server runs, so the request goes to a port that was in use and now has no
    // listener.
    const std::string url = Url("/probe");
    server->Stop();
    auto r = Await(HttpRequest::Get(url, 2));
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.tlsFailed);
}

TEST_F(HttpClientTest, SecureRequestToAPlainServerIsATlsFailure) {
    std::string url = Url("/probe");
    // Replaces only the leading "http", keeping host and port, so a TLS handshake meets a server
    // that speaks plain HTTP.
    url.replace(0, 4, "https");
    auto r = Await(HttpRequest::Get(url, 5));
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    // The result is the same ConnectionError as for an unreachable server; this flag tells the two
    // apart.
    EXPECT_TRUE(r.tlsFailed) << r.error;
    EXPECT_FALSE(r.timedOut);
}

TEST_F(HttpClientTest, EveryMethodSendsItsNameAndBody) {
    struct Seen {
        std::string method, type, body, length;
    };
    std::vector<Seen> seen;
    // Runs while the server handles a request and stores what it saw before the reply goes out, so
    // the entry is there once Await returns.
    auto record = [&](const LocalHttpServer::Request& req) {
        // A missing header reads as an empty string, which is what the table expects as the type
        // of a DELETE without a body.
        auto header = [&](const char* name) {
            auto it = req.headers.find(name);
            return it == req.headers.end() ? std::string() : it->second;
        };
        seen.push_back({req.method, header("Content-Type"), req.body, header("Content-Length")});
        return LocalHttpServer::Reply::With(200, "{\"ok\":true}").Type("application/json");
    };
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        server->Route(method, "/rest", record);
    struct Case {
        HttpMethod method;
        std::string body;
        std::string wantType;
    };
    // An empty body is treated differently by method: PUT still names the JSON type, DELETE sends
    // none.
    const std::vector<Case> cases = {
        {HttpMethod::Put, R"({"objects":[]})", "application/json"},
        {HttpMethod::Delete, R"({"id":"x"})", "application/json"},
        {HttpMethod::Delete, "", ""},
        {HttpMethod::Put, "", "application/json"},
        {HttpMethod::Get, R"({"q":1})", "application/json"},
        {HttpMethod::Post, "{}", "application/json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.method)) + " '" + c.body + "'");
        seen.clear();
        auto r = Await(HttpRequest::Json(c.method, Url("/rest"), c.body, 5));
        EXPECT_EQ(r.result, HttpResult::Success);
        EXPECT_EQ(r.body, "{\"ok\":true}");
        // Exactly one entry means that the request was not repeated, and seen[0] is read next.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, ToString(c.method));
        EXPECT_EQ(seen[0].type, c.wantType);
        // The test server reads no body of a GET; its length shows it was sent.
        if (c.method != HttpMethod::Get) EXPECT_EQ(seen[0].body, c.body);
        // For the GET with {"q":1} the expected length is 7. Empty bodies are left out, so the
        // test does not settle whether they send a length.
        if (!c.body.empty()) EXPECT_EQ(seen[0].length, std::to_string(c.body.size()));
    }
}

// The caller may need the details in an error answer, so a 409 must not lose its body.
TEST_F(HttpClientTest, ErrorAnswerOfAPutKeepsItsBody) {
    server->Route("PUT", "/v", [](const auto&) {
        return LocalHttpServer::Reply::With(409, R"({"code":6})").Type("application/json");
    });
    auto r = Await(HttpRequest::Json(HttpMethod::Put, Url("/v"), "{}", 5));
    EXPECT_EQ(r.result, HttpResult::ProtocolError);
    EXPECT_EQ(r.responseCode, 409);
    EXPECT_EQ(r.body, R"({"code":6})");
    EXPECT_FALSE(r.timedOut);
}

TEST_F(HttpClientTest, UploadProgressCountsTheBodyUpToOne) {
    std::size_t received = 0;
    server->Route("POST", "/upload", [&](const LocalHttpServer::Request& req) {
        received = req.body.size();
        return LocalHttpServer::Reply::With(204);
    });
    const std::string body(3 * 1024 * 1024, 'u');
    auto op = client->Send(HttpRequest::Json(HttpMethod::Post, Url("/upload"), body, 30));
    // Sending a body must not count as download progress.
    EXPECT_EQ(op->downloadProgress(), 0.0f);
    std::vector<float> seen;
    // The progress is sampled each time the condition is checked, including the last time, when
    // the operation is done.
    ASSERT_TRUE(main.RunUntil([&] {
        seen.push_back(op->uploadProgress());
        return op->isDone();
    }));
    EXPECT_EQ(op->response().result, HttpResult::Success);
    EXPECT_EQ(received, body.size());
    EXPECT_EQ(op->uploadedBytes(), static_cast<std::int64_t>(body.size()));
    // Compared exactly: the 3145728 bytes sent equal the total, so the ratio has no rounding
    // error.
    EXPECT_EQ(op->uploadProgress(), 1.0f);
    // Progress may stand still between samples but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    for (float p : seen) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
}

TEST_F(HttpClientTest, PostSendsJsonBody) {
    std::string seenType, seenBody;
    server->Route("POST", "/ping", [&](const LocalHttpServer::Request& req) {
        seenType = req.headers.count("Content-Type") ? req.headers.at("Content-Type") : "";
        seenBody = req.body;
        return LocalHttpServer::Reply::With(200, "{}").Type("application/json");
    });
    // The text is sent as it is given: the quotes belong to the JSON string and reach the server
    // unchanged.
    auto r = Await(HttpRequest::PostJson(Url("/ping"), "\"Ping\"", 5));
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenBody, "\"Ping\"");
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused) {
    server->Route("GET", "/sneaky", [](const auto&) {
        return LocalHttpServer::Reply::With(302).Header("Location", "file:///etc/hostname");
    });
    auto r = Await(HttpRequest::Get(Url("/sneaky"), 5));
    // Which failure is reported is left open; what counts is that the redirect does not succeed
    // and no file content comes back.
    EXPECT_NE(r.result, HttpResult::Success);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, CompletionWaitsForTheMainQueueAndRunsThere) {
    std::optional<std::thread::id> ranOn;
    auto op = client->Get(Url("/data.bin"), 5,
                          [&](const HttpResponse&) { ranOn = std::this_thread::get_id(); });
    // The transfer finishes on a worker; nothing is delivered until the queue is drained.
    std::this_thread::sleep_for(200ms);
    // The worker has had 200 ms, yet both the callback and isDone wait for the queue.
    EXPECT_FALSE(ranOn.has_value());
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(main.RunUntil([&] { return ranOn.has_value(); }));
    // RunUntil runs posted work on the thread that calls it, here the test's.
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->response().body.size(), 64u * 1024u);
}

TEST_F(HttpClientTest, WaitForCompletionDeliversOnceWithoutTheQueue) {
    int calls = 0;
    auto op = client->Get(Url("/data.bin"), 5, [&](const HttpResponse&) { ++calls; });
    // Blocks the calling thread and runs the callback before it returns, so the count is 1
    // although the queue was not drained.
    const auto& r = op->WaitForCompletion();
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(calls, 1);
    // The condition is never met, so the queue is drained for the full 100 ms, and a completion
    // still waiting in it would show up as a second call.
    main.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DownloadToFileReportsGrowingProgress) {
    // At 8 KiB every 20 ms the 64 KiB take about eight steps, which leaves time to sample values
    // between 0 and 1.
    server->SetThrottle(8 * 1024, 20ms);
    HttpRequest req = HttpRequest::Get(Url("/data.bin"));
    req.downloadPath = folder.File("copy.bin");
    auto op = client->Send(req);
    std::vector<float> seen;
    ASSERT_TRUE(main.RunUntil([&] {
        seen.push_back(op->downloadProgress());
        return op->isDone();
    }));
    EXPECT_EQ(op->response().result, HttpResult::Success);
    EXPECT_EQ(op->totalBytes(), 64 * 1024);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(
        std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
    EXPECT_EQ(std::filesystem::file_size(req.downloadPath), 64u * 1024u);
    // The bytes went to the file and are not also kept in memory.
    EXPECT_TRUE(op->response().body.empty());
}

TEST_F(HttpClientTest, FailedOrAbortedDownloadLeavesNoFile) {
    // The connection ends after 10240 of the 65536 announced bytes, so the client can tell that
    // the file is incomplete.
    server->SetCutOffAfterBytes(10 * 1024);
    HttpRequest cut = HttpRequest::Get(Url("/data.bin"), 5);
    cut.downloadPath = folder.File("cut.bin");
    auto r = Await(cut);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_FALSE(std::filesystem::exists(cut.downloadPath));

    // Zero lifts the limit again, so that the second download ends only through the abort.
    server->SetCutOffAfterBytes(0);
    server->SetThrottle(1024, 20ms);
    HttpRequest slow = HttpRequest::Get(Url("/data.bin"), 10);
    slow.downloadPath = folder.File("aborted.bin");
    auto op = client->Send(slow);
    // Waits for the first bytes, so that the abort hits a download already under way.
    ASSERT_TRUE(main.RunUntil([&] { return op->downloadedBytes() > 0; }));
    op->Abort();
    // Abort only asks for the end; the operation counts as done once its completion has come
    // through the queue.
    ASSERT_TRUE(main.RunUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->response().result, HttpResult::Aborted);
    EXPECT_FALSE(std::filesystem::exists(slow.downloadPath));
}

TEST_F(HttpClientTest, BodyLargerThanAllowedFails) {
    HttpRequest req = HttpRequest::Get(Url("/data.bin"), 5);
    // The file's 65536 bytes exceed this limit. The connection itself works, so the result is a
    // processing error and bodyTooLarge gives the reason.
    req.maxBodyBytes = 1000;
    auto r = Await(req);
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
    EXPECT_TRUE(r.bodyTooLarge);
}

TEST_F(HttpClientTest, DestroyedClientDropsPendingCallbacks) {
    server->SetThrottle(1024, 10ms);
    bool called = false;
    auto op = client->Get(Url("/data.bin"), 10, [&](const HttpResponse&) { called = true; });
    // Ends the running request. The operation outlives its client and still completes as aborted
    // through the queue, but the callback is dropped, since its owner may be gone too.
    client.reset();
    ASSERT_TRUE(main.RunUntil([&] { return op->isDone(); }));
    EXPECT_FALSE(called);
    EXPECT_EQ(op->response().result, HttpResult::Aborted);
}

// Takes a connection on 127.0.0.1, reads the request and never answers.
class SilentServer {
  public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. If a step fails, the thread is not started and port_ stays 0.
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            // Takes a single connection and reads once; whatever bytes arrive count as the
            // request. The connection stays open afterwards, so the client goes on waiting.
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            char buffer[1024];
            const bool read = ::recv(connection, buffer, sizeof(buffer), 0) > 0;
            // The results are published under the mutex, so WaitForRequest sees them whether it
            // starts waiting before or after this point.
            std::unique_lock lock(mutex_);
            connection_ = connection;
            received_ = read;
            changed_.notify_all();
        });
    }
    // The shutdown wakes a thread still blocked in accept, so it has to come before the join.
    // connection_ is written by that thread and is read only after it has ended.
    ~SilentServer() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (connection_ >= 0) ::close(connection_);
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }
    // Returns false if no request has arrived within 60 s.
    bool WaitForRequest() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 60s, [this] { return received_; });
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    int connection_ = -1;
    bool received_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

// A worker left waiting for an answer would hold the process at exit for as long as the
// request's time-out.
TEST_F(HttpClientTest, QuittingEndsARequestTheServerNeverAnswersAndFreesItsWorker) {
    SilentServer silent;
    // The client gets workers of its own, held by pointer, so that the test can end them early and
    // without touching those of the fixture's client.
    auto workers = std::make_unique<WorkerThreads>("quit test");
    HttpClient quitting(main.Poster(), *workers);
    // The 600 s are far beyond the waits below, so the request cannot end through its own time-out
    // while the test watches.
    auto op = quitting.Get(silent.Url(), 600);
    ASSERT_TRUE(silent.WaitForRequest());
    EXPECT_FALSE(op->isDone());
    engine::Application::NotifyQuitting();
    // Destroying the workers blocks until they are free. It runs on another thread so that the
    // test can limit the wait to 60 s.
    auto joined = std::async(std::launch::async, [&] { workers.reset(); });
    ASSERT_EQ(joined.wait_for(60s), std::future_status::ready);
    // Gets the result without draining the main queue.
    EXPECT_EQ(op->WaitForCompletion().result, HttpResult::Aborted);
    // Later requests still work.
    EXPECT_EQ(Await(HttpRequest::Get(Url("/data.bin"), 10)).result, HttpResult::Success);
}

}  // namespace
}  // namespace pev::net

namespace pev::net {
namespace {

// The address is taken by value so that it lives in the coroutine across both waits, while the
// client and resumedOn must outlive the task. The HEAD request is sent only after the GET has been
// answered.
tasks::Task<std::string> ProbeTwice(HttpClient& client, std::string url,
                                    std::thread::id* resumedOn) {
    HttpResponse first = co_await client.GetAsync(url, 5);
    HttpResponse second = co_await client.HeadAsync(url, 5);
    *resumedOn = std::this_thread::get_id();
    co_return std::to_string(first.responseCode) + "/" + std::to_string(second.responseCode);
}

TEST_F(HttpClientTest, AwaitedRequestsResumeOnTheAwaitingContext) {
    // Only GET has a route, yet the HEAD request is expected to give 204 too, so the server
    // answers it from the same route.
    server->Route("GET", "/generate_204",
                  [](const auto&) { return LocalHttpServer::Reply::With(204); });
    std::thread::id resumedOn;
    auto task = ProbeTwice(*client, Url("/generate_204"), &resumedOn);
    // Draining the queue is what resumes the coroutine, which is why it continues on the test's
    // thread.
    ASSERT_TRUE(main.RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.GetResult(), "204/204");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace pev::net
