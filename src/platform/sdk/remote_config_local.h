#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/event.h"
#include "platform/sdk/local_service.h"
#include "platform/sdk/remote_config.h"
#include "platform/tasks/task_completion_source.h"

namespace pev::net {
class HttpClient;
}

namespace pev::sdk {

// How the local remote configuration answers; each is also a key of its settings
// ("sdk/remote_config"); the environment's PEVRONA_REMOTE_CONFIG_URL overrides `source`.
struct RemoteConfigControls {
    static constexpr const char* kSourceVariable = "PEVRONA_REMOTE_CONFIG_URL";

    // Where the document comes from: a file path, a file:// address or an http(s):// address
    // (a GET). Empty: `document`.
    std::string source;
    nlohmann::json document = {{"IsUpdateAvailable", 0}};
    // Added to every fetch before the document is read (counted within the time-out).
    double fetchDelaySeconds = 0;
    bool fetchFails = false;
    // A fetch never ends.
    bool fetchHangs = false;
    // A fetch ends cancelled.
    bool fetchCancels = false;
    bool activationFails = false;
    double activationDelaySeconds = 0;
};

// The desktop stand-in for the remote-configuration SDK: the document is a JSON object whose
// string values are their own text and every other value its compact JSON. Fetches past the
// fetch time-out fail at it; fetches still running when the provider ends, or when the app
// quits (before the network library closes), are cancelled.
// Calls and callbacks are recorded ("sdk/remote_config.jsonl").
class LocalRemoteConfigProvider : public IRemoteConfigProvider, public LocalService {
  public:
    LocalRemoteConfigProvider();
    explicit LocalRemoteConfigProvider(RemoteConfigControls controls);
    ~LocalRemoteConfigProvider();

    RemoteConfigControls& Controls() { return controls_; }
    static RemoteConfigControls ControlsFromSettings();

    RemoteConfigSettings ConfigSettings() const override { return settings_; }
    void SetConfigSettings(const RemoteConfigSettings& settings) override;
    tasks::Task<> FetchAsync(double cacheExpirationSeconds) override;
    tasks::Task<> FetchAsync() override;
    tasks::Task<bool> ActivateAsync() override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;

  private:
    struct Fetch {
        std::uint64_t id = 0;
        tasks::TaskCompletionSource<> done;
    };

    void EndTransfers();
    void Read(std::uint64_t id, double timeoutSeconds);
    void Succeed(std::uint64_t id, const std::string& text, const std::string& origin);
    void FailFetch(std::uint64_t id, const std::string& reason);
    void CancelFetch(std::uint64_t id);
    std::optional<Fetch> TakeFetch(std::uint64_t id);

    RemoteConfigControls controls_;
    RemoteConfigSettings settings_;
    std::vector<Fetch> running_;
    std::uint64_t nextFetch_ = 0;
    std::optional<nlohmann::json> fetched_;
    double fetchedAt_ = 0;
    bool fetchedActive_ = false;
    nlohmann::json active_ = nlohmann::json::object();
    Subscription quitting_;
    std::unique_ptr<net::HttpClient> http_;  // last: it ends first, dropping its answers
};

}  // namespace pev::sdk
