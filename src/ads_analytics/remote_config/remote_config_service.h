#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/async/i_initialize_async.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "startup/initialisation/initialize_system_async.h"
#include "startup/remote_data/i_remote_config.h"

namespace pev {

// The remote configuration of this app start: once the analytics SDK has started, one fetch
// (no cache), bounded by Timeout() on the frame loop, then its activation. Every path ends
// with exactly one OnFetchCompleted; IsFetchComplete is set only after the activation, so a
// data set that starts meanwhile waits for the activated values. Values are read through the
// remote-configuration SDK in the invariant culture.
class RemoteConfigService : public InitializeSystemAsync, public IRemoteConfig {
  public:
    static constexpr const char* kAnalyticsSdkInitializerId = "AnalyticsSdkInitializer";
    static constexpr const char* kFetchCanceledInEditor = "Fetch canceled in the editor.";
    static constexpr const char* kFetchCanceled = "Fetch canceled.";
    static constexpr const char* kFetchError = "Fetch encountered an error.";
    static constexpr const char* kFetchCompleted = "Fetch completed successfully!";
    static constexpr const char* kFetchWasCanceled = "Remote config fetch was canceled: {0}";
    static constexpr const char* kFetchFailed = "Remote config fetch failed: {0}";
    static constexpr const char* kActivationFailed = "Remote config activation failed: {0}";
    static constexpr const char* kKeyNotFoundPrefix = "Remote key ";
    static constexpr const char* kKeyNotFoundSuffix = " not found on remote config provider.";

    PEV_INJECT(RemoteConfigService,
               di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
                   analyticsSdkInitializer,
               std::uint64_t fetchTimeoutInMS, bool fetchInEditor);

    bool IsInitialized() const override { return _isFetchComplete; }

    bool IsFetchComplete() const override { return _isFetchComplete; }
    bool IsFetchSuccessful() const override { return _isFetchSuccessful; }
    [[nodiscard]] Subscription OnFetchCompleted(FetchCompletedHandler handler) override;

    bool HasKey(const std::string& key) const override;
    bool TryGetString(const std::string& key, std::string& value) const override;
    bool TryGetBool(const std::string& key, bool& value) const override;
    bool TryGetInt(const std::string& key, int& value) const override;
    bool TryGetLong(const std::string& key, std::int64_t& value) const override;
    bool TryGetFloat(const std::string& key, float& value) const override;
    bool TryGetDouble(const std::string& key, double& value) const override;

    // Inside the editor with the editor fetch switched off.
    bool IsEditorAndDisabled() const;

  protected:
    TimeSpan Timeout() const override { return TimeSpan::FromSeconds(10); }
    void SetIsInitialized(bool) override {}
    tasks::Task<> InitializeInternalAsync() override;

  private:
    enum class FetchOutcome { Canceled, Failed, Completed };

    tasks::Task<FetchOutcome> FetchAsync();
    tasks::Task<> EndFetchAsync(FetchOutcome outcome);
    // The value's text when the read may go on (a successful fetch and a known key).
    std::optional<std::string> ReadText(const std::string& key) const;

    std::shared_ptr<IInitializeAsync> _analyticsSdkInitializer;
    std::uint64_t _fetchTimeoutInMS;
    bool _fetchInEditor;
    bool _isFetchComplete = false;
    bool _isFetchSuccessful = false;
    std::optional<std::vector<std::string>> _keys;
    Event<bool> onFetchCompleted_;
};

}  // namespace pev
