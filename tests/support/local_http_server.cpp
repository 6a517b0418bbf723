/*
 * Runs an httplib server on a background thread and answers requests from scripted routes first,
 * then from files under a root folder. Start installs one handler for the verbs, binds a free port
 * and waits for the accept loop; requests are then recorded, matched and answered on httplib's
 * threads. Those threads share state with the test: the mutex guards the request list and the
 * routes, while atomics carry the throttle, cut-off and stop settings. Stop raises the stop flag
 * before it stops the server and joins the thread, so that delays and transfers end early.
 */
#include "support/local_http_server.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pev::test {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

// The comparison is case-sensitive, so "a.JSON" gets the octet-stream fallback.
std::string ContentTypeOf(const std::string& path) {
    auto ext = std::filesystem::path(path).extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".zip") return "application/zip";
    if (ext == ".txt" || ext == ".hash") return "text/plain";
    return "application/octet-stream";
}

}  // namespace

struct LocalHttpServer::Impl {
    httplib::Server server;
};

// Looks only at the text, not at the disk, and compares whole segments: "a/../b" is refused, while
// "a..b/c" passes.
bool IsSafeServedPath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
        return false;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "..") return false;
    }
    return true;
}

LocalHttpServer::LocalHttpServer(std::string root)
    : impl_(std::make_unique<Impl>()), root_(std::move(root)) {}

// Destroying a std::thread that is still joinable ends the program, and the thread uses impl_, so
// it must be joined before the members go.
LocalHttpServer::~LocalHttpServer() {
    Stop();
}

std::string LocalHttpServer::BaseUrl() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(port_);
}

void LocalHttpServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[method + " " + path] = std::move(handler);
}

// The file streaming callback reads both values again for each chunk, so a change also affects a
// transfer already under way.
void LocalHttpServer::SetThrottle(std::size_t chunkBytes, std::chrono::milliseconds pause) {
    chunkBytes_ = chunkBytes;
    pauseMs_ = pause.count();
}

void LocalHttpServer::SetCutOffAfterBytes(std::size_t bytes) {
    cutOff_ = bytes;
}

// Returns a copy made under the lock, since handler threads may append while the caller reads.
std::vector<std::string> LocalHttpServer::RequestedPaths() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

int LocalHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& r : requested_) {
        auto space = r.find(' ');
        // Entries have the form "GET /a", and only the text after the first space is compared, so
        // requests for one path count together whatever their method.
        if (r.compare(space + 1, std::string::npos, path) == 0) ++n;
    }
    return n;
}

bool LocalHttpServer::Start() {
    auto& svr = impl_->server;
    // One request per connection, so Stop() never waits for an idle keep-alive.
    svr.set_keep_alive_max_count(1);
    svr.set_read_timeout(std::chrono::seconds(5));
    svr.set_write_timeout(std::chrono::seconds(5));

    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        {
            // Recorded before any matching, so requests that end in a 404 are listed and counted
            // too.
            std::lock_guard lock(mutex_);
            requested_.push_back(req.method + " " + req.path);
        }
        // The handler is copied under the lock but called after its release. It can therefore call
        // Route or RequestedPaths itself without deadlock, and a slow one does not block other
        // requests.
        Handler route;
        {
            std::lock_guard lock(mutex_);
            auto it = routes_.find(req.method + " " + req.path);
            if (it == routes_.end() && req.method == "HEAD") it = routes_.find("GET " + req.path);
            if (it != routes_.end()) route = it->second;
        }
        if (route) {
            Request r{req.method, req.path, {}, req.body};
            for (const auto& [k, v] : req.headers) r.headers[k] = v;
            Reply reply = route(r);
            // Sleep in small steps so that Stop() is not held up by a long delay.
            auto until = std::chrono::steady_clock::now() + reply.delay;
            while (std::chrono::steady_clock::now() < until && !stopping_.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            res.status = reply.status;
            for (const auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
            res.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // Drops the leading slash: "/a/b.zip" becomes "a/b.zip", and "/" becomes empty text, which
        // the path check refuses with a 404.
        const std::string relative = req.path.size() > 1 ? req.path.substr(1) : std::string();
        if (root_.empty() || !IsSafeServedPath(relative)) {
            res.status = 404;
            return;
        }
        const auto file = std::filesystem::path(root_) / relative;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            res.status = 404;
            return;
        }
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(file, ec));
        // Shared because httplib calls the content provider after this handler has returned; the
        // lambda's copy keeps the bytes alive until then.
        auto data = std::make_shared<std::string>();
        {
            std::ifstream in(file, std::ios::binary);
            data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        res.status = 200;
        // httplib calls the provider with a growing offset until the announced size is sent.
        // Returning false aborts the transfer, so the client receives fewer bytes than the
        // announced length.
        res.set_content_provider(
            size, ContentTypeOf(relative).c_str(),
            [this, data](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (stopping_.load()) return false;
                std::size_t n = length;
                if (const auto chunk = chunkBytes_.load(); chunk > 0) n = std::min(n, chunk);
                if (const auto cut = cutOff_.load(); cut > 0) {
                    if (offset >= cut) return false;
                    // With a cut of 10 and chunks of 4, a 100-byte file goes out as 4, 4 and 2
                    // bytes, and the call at offset 10 then fails. A file of 10 bytes or fewer is
                    // sent whole.
                    n = std::min(n, cut - offset);
                }
                if (!sink.write(data->data() + offset, n)) return false;
                bytesSent_ += n;
                if (const auto pause = pauseMs_.load(); pause > 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                }
                return true;
            });
    };
    svr.Get(".*", handle);
    svr.Post(".*", handle);
    svr.Put(".*", handle);
    svr.Delete(".*", handle);

    port_ = svr.bind_to_any_port(kLoopback);
    if (port_ <= 0) return false;
    running_ = true;
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so do not hand out a server before then.
    while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::Stop() {
    // The exchange lets one caller through, so a repeated Stop, or one before a successful Start,
    // returns at once.
    if (!running_.exchange(false)) return;
    // Must come before the join: a handler waiting out a delay or streaming a file checks this
    // flag to finish early.
    stopping_ = true;
    impl_->server.stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace pev::test
