/*
 * Fetches and activates the remote configuration once the analytics SDK is up, then answers typed
 * reads from it. InitializeInternalAsync() drives the run: it gets an outcome from FetchAsync(),
 * or keeps Canceled when no fetch may start, and passes it to EndFetchAsync(). That method
 * activates the values, publishes the key list and flags, and tells the subscribers. The TryGet
 * methods all go through ReadText(), which yields nothing until a fetch has succeeded and the key
 * is known.
 */
#include "ads_analytics/remote_config/remote_config_service.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/remote_config.h"
#include "platform/tasks/task_failures.h"
#include "platform/tasks/task_utilities.h"
#include "startup/initialisation/frame_bound.h"

namespace pev {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes the length from a alone and would read
    // past a shorter b. The casts to unsigned char matter since std::tolower is undefined for
    // negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The standard boolean parse: "True" or "False" in any case, white space around allowed.
std::optional<bool> ParseBool(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    // Text such as "1" or "yes" ends here, so it counts as a failed read; " TRUE " is trimmed and
    // gives true.
    return std::nullopt;
}

// A typed read: nothing without a text; a blank text is the provider's own reading and counts
// as read; any other text is parsed in the invariant culture, the default when it fails.
template <class T, class Parse, class Blank>
bool ReadTyped(const std::optional<std::string>& text, T& value, Parse parse, Blank blank) {
    // The output is reset before any check, so a failed read leaves T{} and not the caller's old
    // value. A caller's default must therefore be applied after a false result.
    value = T{};
    if (!text) return false;
    const sdk::ConfigValue config{*text};
    if (config.IsBlank()) {
        value = blank(config);
        return true;
    }
    const auto parsed = parse(*text);
    // For an int, "12" gives 12 and true, while "abc" gives 0 and false; only the result tells a
    // real 0 from a failed parse.
    value = parsed.value_or(T{});
    return parsed.has_value();
}

}  // namespace

RemoteConfigService::RemoteConfigService(
    di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
        analyticsSdkInitializer,
    std::uint64_t fetchTimeoutInMS, bool fetchInEditor)
    : _analyticsSdkInitializer(analyticsSdkInitializer.Get()),
      _fetchTimeoutInMS(fetchTimeoutInMS),
      _fetchInEditor(fetchInEditor) {}

Subscription RemoteConfigService::OnFetchCompleted(FetchCompletedHandler handler) {
    return onFetchCompleted_.Subscribe(std::move(handler));
}

bool RemoteConfigService::IsEditorAndDisabled() const {
    // Outside the editor the fetchInEditor setting has no effect.
    return engine::Application::isEditor() && !_fetchInEditor;
}

tasks::Task<> RemoteConfigService::InitializeInternalAsync() {
    bool sdkStarted = false;
    try {
        // Without an initializer sdkStarted stays false, so nothing is fetched, but the run is
        // still ended below.
        if (_analyticsSdkInitializer) {
            auto sdkStart = _analyticsSdkInitializer->InitializeAsync();
            co_await sdkStart;
            // Completion alone proves nothing: the analytics start also completes normally when
            // its dependencies are not available, hence the question to IsInitialized().
            sdkStarted = _analyticsSdkInitializer->IsInitialized();
        }
    } catch (...) {
        engine::Debug::LogError(
            Format(kFetchWasCanceled, tasks::ExceptionToString(std::current_exception())));
    }
    // Canceled is the outcome for every case in which the fetch is not even tried.
    FetchOutcome outcome = FetchOutcome::Canceled;
    if (sdkStarted && !IsEditorAndDisabled()) {
        auto fetched = FetchAsync();
        outcome = co_await fetched;
    }
    auto ended = EndFetchAsync(outcome);
    co_await ended;
}

tasks::Task<RemoteConfigService::FetchOutcome> RemoteConfigService::FetchAsync() {
    auto provider = sdk::IRemoteConfigProvider::Instance();
    try {
        // The minimum fetch interval is written back as it was read.
        auto settings = provider->ConfigSettings();
        // This limit goes to the SDK in milliseconds; the wait below has its own bound, Timeout(),
        // which is 10 seconds.
        settings.fetchTimeoutInMilliseconds = _fetchTimeoutInMS;
        provider->SetConfigSettings(settings);
    } catch (...) {
        engine::Debug::LogError(
            Format(kFetchFailed, tasks::ExceptionToString(std::current_exception())));
        co_return FetchOutcome::Failed;
    }

    // The bound counts unscaled frame time, so a paused game (time scale 0) still ends the
    // wait; the fetch that outlives it is never awaited again.
    auto fetch = provider->FetchAsync(0);
    auto bounded =
        TaskExtensions::WithCancellation(fetch, UnscaledTimeoutToken(Timeout().TotalSeconds()));
    bool inTime = true;
    try {
        co_await bounded;
    } catch (...) {
        // The bounded wait throws both on a time-out and when the fetch itself fails. If the fetch
        // has completed, its own result is examined below; if it is still running, the time ran
        // out. A fetch failing after 2 seconds thus ends as Failed, one still pending after 10 as
        // Canceled.
        inTime = fetch.IsCompleted();
    }
    if (!inTime) {
        engine::Debug::LogError(Format(kFetchWasCanceled, "no answer within the time-out"));
        co_return FetchOutcome::Canceled;
    }
    try {
        // The fetch is complete by now, so this does not wait; it brings up the fetch's own
        // exception, to be sorted into Canceled or Failed.
        co_await fetch;
    } catch (const tasks::OperationCanceledException&) {
        engine::Debug::LogError(
            Format(kFetchWasCanceled, tasks::ExceptionToString(std::current_exception())));
        co_return FetchOutcome::Canceled;
    } catch (...) {
        engine::Debug::LogError(
            Format(kFetchFailed, tasks::ExceptionToString(std::current_exception())));
        co_return FetchOutcome::Failed;
    }
    co_return FetchOutcome::Completed;
}

tasks::Task<> RemoteConfigService::EndFetchAsync(FetchOutcome outcome) {
    std::vector<std::string> keys;
    bool successful = false;
    switch (outcome) {
        case FetchOutcome::Canceled:
            // The editor message wins whenever the editor fetch is off, even if the analytics SDK
            // did not start either.
            engine::Debug::Log(IsEditorAndDisabled() ? kFetchCanceledInEditor : kFetchCanceled);
            break;
        case FetchOutcome::Failed:
            engine::Debug::LogError(kFetchError);
            break;
        case FetchOutcome::Completed: {
            engine::Debug::Log(kFetchCompleted);
            auto provider = sdk::IRemoteConfigProvider::Instance();
            try {
                auto activation = provider->ActivateAsync();
                co_await activation;
                // Set only after the activation was awaited: fetched values that could not be
                // activated count as unsuccessful.
                successful = true;
                keys = provider->Keys();
            } catch (...) {
                engine::Debug::LogError(
                    Format(kActivationFailed, tasks::ExceptionToString(std::current_exception())));
            }
            break;
        }
    }
    // Complete only once the values are active, so no reader sees an ended fetch without them.
    _keys = std::move(keys);
    // Complete means ended, not successful: it is set after a failed or canceled fetch too. It is
    // also what IsInitialized() returns, as SetIsInitialized() does nothing in this class.
    _isFetchComplete = true;
    _isFetchSuccessful = successful;
    // Comes last, so a handler can already read the flags and values.
    onFetchCompleted_.Invoke(_isFetchSuccessful);
}

bool RemoteConfigService::HasKey(const std::string& key) const {
    // _keys has no value until the fetch has ended; asking before then also gives false and logs
    // the warning.
    if (_keys && std::find(_keys->begin(), _keys->end(), key) != _keys->end()) return true;
    engine::Debug::LogWarning(kKeyNotFoundPrefix + key + kKeyNotFoundSuffix);
    return false;
}

std::optional<std::string> RemoteConfigService::ReadText(const std::string& key) const {
    // The success flag is tested first, so reads before or without a successful fetch fail without
    // a warning per key.
    if (!_isFetchSuccessful || !HasKey(key)) return std::nullopt;
    return sdk::IRemoteConfigProvider::Instance()->GetValue(key).text;
}

bool RemoteConfigService::TryGetString(const std::string& key, std::string& value) const {
    value.clear();
    auto text = ReadText(key);
    if (!text) return false;
    value = *text;
    // Unlike the typed reads, a blank text counts as not read here, although value already holds
    // it.
    return !sdk::ConfigValue{*text}.IsBlank();
}

bool RemoteConfigService::TryGetBool(const std::string& key, bool& value) const {
    return ReadTyped(ReadText(key), value, ParseBool,
                     [](const sdk::ConfigValue& v) { return v.BooleanValue(); });
}

bool RemoteConfigService::TryGetInt(const std::string& key, int& value) const {
    return ReadTyped(
        ReadText(key), value,
        [](const std::string& t) { return ParseInt32(t, Culture::Invariant()); },
        [](const sdk::ConfigValue& v) { return static_cast<int>(v.LongValue()); });
}

bool RemoteConfigService::TryGetLong(const std::string& key, std::int64_t& value) const {
    return ReadTyped(
        ReadText(key), value,
        [](const std::string& t) { return ParseInt64(t, Culture::Invariant()); },
        [](const sdk::ConfigValue& v) { return v.LongValue(); });
}

bool RemoteConfigService::TryGetFloat(const std::string& key, float& value) const {
    return ReadTyped(
        ReadText(key), value,
        [](const std::string& t) { return ParseFloat(t, Culture::Invariant()); },
        [](const sdk::ConfigValue& v) { return static_cast<float>(v.DoubleValue()); });
}

bool RemoteConfigService::TryGetDouble(const std::string& key, double& value) const {
    return ReadTyped(
        ReadText(key), value,
        [](const std::string& t) { return ParseDouble(t, Culture::Invariant()); },
        [](const sdk::ConfigValue& v) { return v.DoubleValue(); });
}

}  // namespace pev
