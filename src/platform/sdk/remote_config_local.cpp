/*
 * Serves a JSON document as remote configuration in two stages: a fetch stores it in fetched_, and
 * an activation copies it to active_, which Keys and GetValue read. A fetch waits in running_
 * under its id while a delayed callback, and for HTTP a network answer, carries that id back.
 * Whichever outcome first takes the entry out ends the task; a later one for the same id finds
 * nothing and does nothing.
 */
#include "platform/sdk/remote_config_local.h"

#include <cstdlib>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/time.h"
#include "platform/net/http_client.h"
#include "platform/sdk/sdk_files.h"

namespace pev::sdk {
namespace {

constexpr const char* kLog = "LocalRemoteConfig | ";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool IsHttp(const std::string& source) {
    return StartsWith(source, "http://") || StartsWith(source, "https://");
}

}  // namespace

RemoteConfigControls LocalRemoteConfigProvider::ControlsFromSettings() {
    const ServiceSettings settings(files::kRemoteConfig);
    RemoteConfigControls c;
    settings.Read("source", c.source);
    if (const auto* document = settings.Find("document")) {
        if (document->is_object()) {
            c.document = *document;
        } else {
            settings.Warn("document", "is not a JSON object: default kept");
        }
    }
    settings.Read("fetchDelaySeconds", c.fetchDelaySeconds);
    settings.Read("fetchFails", c.fetchFails);
    settings.Read("fetchHangs", c.fetchHangs);
    settings.Read("fetchCancels", c.fetchCancels);
    settings.Read("activationFails", c.activationFails);
    settings.Read("activationDelaySeconds", c.activationDelaySeconds);
    // Read last so that the environment wins over the settings; a variable set to empty text
    // counts as not set.
    if (const char* url = std::getenv(RemoteConfigControls::kSourceVariable); url && *url)
        c.source = url;
    return c;
}

LocalRemoteConfigProvider::LocalRemoteConfigProvider()
    : LocalRemoteConfigProvider(ControlsFromSettings()) {}

LocalRemoteConfigProvider::LocalRemoteConfigProvider(RemoteConfigControls controls)
    : LocalService(files::kRemoteConfigRecord), controls_(std::move(controls)) {
    quitting_ = engine::Application::quitting().Subscribe([this] { EndTransfers(); });
}

LocalRemoteConfigProvider::~LocalRemoteConfigProvider() {
    EndTransfers();
}

// Runs at quitting and again from the destructor; entries cancelled the first time have left
// running_, so none is ended twice.
void LocalRemoteConfigProvider::EndTransfers() {
    http_.reset();
    // A fetch that can no longer end is cancelled, so nobody waits on it forever.
    auto running = std::move(running_);
    // The entries now sit in a local vector, so the loop stays valid even if ending a task leads
    // to code that changes running_.
    running_.clear();
    for (auto& fetch : running) fetch.done.TrySetCanceled();
}

void LocalRemoteConfigProvider::SetConfigSettings(const RemoteConfigSettings& settings) {
    record_.Call(
        "SetConfigSettings",
        {{"fetchTimeoutInMilliseconds", settings.fetchTimeoutInMilliseconds},
         {"minimumFetchIntervalInMilliseconds", settings.minimumFetchIntervalInMilliseconds}});
    settings_ = settings;
}

tasks::Task<> LocalRemoteConfigProvider::FetchAsync() {
    // Milliseconds to seconds: the default 43,200,000 becomes 43,200, which is 12 hours.
    return FetchAsync(static_cast<double>(settings_.minimumFetchIntervalInMilliseconds) / 1000.0);
}

tasks::Task<> LocalRemoteConfigProvider::FetchAsync(double cacheExpirationSeconds) {
    record_.Call("Fetch", {{"cacheExpirationSeconds", cacheExpirationSeconds},
                           {"source", controls_.source}});
    Fetch fetch;
    fetch.id = ++nextFetch_;
    auto task = fetch.done.Task();
    const std::uint64_t id = fetch.id;
    running_.push_back(std::move(fetch));
    const double now = engine::Time::unscaledTimeAsDouble();
    // Tested before the hang, delay, failure and cancel controls, so none of them affects a cached
    // answer. With an expiration of 60, a document fetched 59 seconds ago is used again; at
    // exactly 60 it is not.
    if (fetched_ && cacheExpirationSeconds > 0 && now - fetchedAt_ < cacheExpirationSeconds) {
        Later(0, [this, id] {
            if (auto f = TakeFetch(id)) {
                record_.Callback("OnFetchCompleted", {{"cached", true}});
                f->done.TrySetResult();
            }
        });
        return task;
    }
    if (controls_.fetchHangs) return task;  // ends only as cancelled, with the provider
    const double timeout = static_cast<double>(settings_.fetchTimeoutInMilliseconds) / 1000.0;
    // The delay uses up part of the time-out. With 30 seconds allowed, a delay of 10 leaves 20 for
    // the HTTP request, while a delay of 30 or more fails at 30 without reading the document.
    if (controls_.fetchDelaySeconds >= timeout) {
        Later(timeout, [this, id] { FailFetch(id, "the fetch timed out"); });
        return task;
    }
    const double remaining = timeout - std::max(0.0, controls_.fetchDelaySeconds);
    Later(controls_.fetchDelaySeconds, [this, id, remaining] { Read(id, remaining); });
    return task;
}

void LocalRemoteConfigProvider::Read(std::uint64_t id, double timeoutSeconds) {
    // Looked at before fetchCancels, so with both set the fetch fails.
    if (controls_.fetchFails) {
        FailFetch(id, "the local remote configuration was told to fail");
        return;
    }
    if (controls_.fetchCancels) {
        CancelFetch(id);
        return;
    }
    const std::string& source = controls_.source;
    if (source.empty()) {
        Succeed(id, controls_.document.dump(), "the settings' document");
        return;
    }
    if (IsHttp(source)) {
        if (!http_) http_ = std::make_unique<net::HttpClient>();
        // The source is captured by value, so a failure names the address that was asked even if
        // controls_ has changed since.
        http_->Get(source, timeoutSeconds, [this, id, source](const net::HttpResponse& response) {
            if (response.Succeeded()) {
                Succeed(id, response.body, source);
            } else if (response.result == net::HttpResult::Aborted) {
                CancelFetch(id);
            } else {
                FailFetch(id, std::string(net::ToString(response.result)) + " from " + source +
                                  ": " + response.error);
            }
        });
        return;
    }
    const std::string path = StartsWith(source, "file://") ? source.substr(7) : source;
    const auto text = File::ReadAllText(path);
    if (!text) {
        FailFetch(id, "'" + path + "' cannot be read: " + File::LastError());
        return;
    }
    Succeed(id, *text, path);
}

std::optional<LocalRemoteConfigProvider::Fetch> LocalRemoteConfigProvider::TakeFetch(
    std::uint64_t id) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->id != id) continue;
        Fetch fetch = std::move(*it);
        running_.erase(it);
        return fetch;
    }
    return std::nullopt;
}

void LocalRemoteConfigProvider::Succeed(std::uint64_t id, const std::string& text,
                                        const std::string& origin) {
    // With false as its last argument, parse returns a discarded value for bad JSON instead of
    // throwing. The check comes before TakeFetch because FailFetch takes the entry itself; were it
    // taken earlier, the task would be left unended.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        FailFetch(id, "the document of " + origin + " is not a JSON object");
        return;
    }
    auto fetch = TakeFetch(id);
    if (!fetch) return;  // timed out already
    // The new state is stored before the task ends, so code waiting on the task can activate this
    // document at once.
    fetched_ = std::move(document);
    fetchedAt_ = engine::Time::unscaledTimeAsDouble();
    fetchedActive_ = false;
    record_.Callback("OnFetchCompleted", {{"cached", false}, {"keys", fetched_->size()}});
    fetch->done.TrySetResult();
}

void LocalRemoteConfigProvider::FailFetch(std::uint64_t id, const std::string& reason) {
    auto fetch = TakeFetch(id);
    if (!fetch) return;
    engine::Debug::LogWarning(std::string(kLog) + "fetch failed: " + reason);
    record_.Callback("OnFetchFailed", {{"reason", reason}});
    fetch->done.TrySetException(std::make_exception_ptr(RemoteConfigException(reason)));
}

void LocalRemoteConfigProvider::CancelFetch(std::uint64_t id) {
    auto fetch = TakeFetch(id);
    if (!fetch) return;
    record_.Callback("OnFetchCancelled");
    fetch->done.TrySetCanceled();
}

tasks::Task<bool> LocalRemoteConfigProvider::ActivateAsync() {
    record_.Call("Activate");
    tasks::TaskCompletionSource<bool> done;
    auto task = done.Task();
    // The failure control and fetched_ are looked at when the delay has passed, so a fetch that
    // ends in the meantime is activated too.
    Later(controls_.activationDelaySeconds, [this, done] {
        if (controls_.activationFails) {
            record_.Callback("OnActivationFailed");
            done.TrySetException(std::make_exception_ptr(
                RemoteConfigException("the local remote configuration was told to fail")));
            return;
        }
        // False before the first successful fetch, and on a second activation with no successful
        // fetch in between; active_ then stays as it is.
        const bool changed = fetched_ && !fetchedActive_;
        if (changed) {
            // Copied, not moved: fetched_ must keep its document for later fetches within the
            // cache expiration.
            active_ = *fetched_;
            fetchedActive_ = true;
        }
        record_.Callback("OnActivated", {{"activated", changed}, {"keys", Keys()}});
        done.TrySetResult(changed);
    });
    return task;
}

std::vector<std::string> LocalRemoteConfigProvider::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : active_.items()) keys.push_back(key);
    return keys;
}

ConfigValue LocalRemoteConfigProvider::GetValue(const std::string& key) const {
    const auto it = active_.find(key);
    if (it == active_.end()) return {};
    ConfigValue value;
    value.source = ConfigValueSource::RemoteValue;
    // Calling dump on a string would add quotes, so strings are taken as they are; 5 becomes "5",
    // true becomes "true" and [1, 2] becomes "[1,2]".
    value.text = it->is_string() ? it->get<std::string>() : it->dump();
    return value;
}

}  // namespace pev::sdk
