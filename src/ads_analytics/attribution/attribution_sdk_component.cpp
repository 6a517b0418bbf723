/*
 * Starts the attribution SDK and carries links both ways. Links that open the app go from the
 * engine to the SDK; a deferred link comes back through DeferredDeeplinkCallback, is decoded and
 * split by ParseDeeplink, and its parts are stored in the preferences before listeners are told.
 * Awake sets this going, and the alive_ token cuts off answers that arrive after the component is
 * gone.
 */
#include "ads_analytics/attribution/attribution_sdk_component.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "foundation/async/task_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/base/text_util.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/tasks/task_failures.h"

namespace pev {
namespace {

// Position of the first occurrence, -1 when absent, as the index rule counts.
long long IndexOf(const std::string& text, std::string_view what) {
    const auto at = text.find(what);
    return at == std::string::npos ? -1 : static_cast<long long>(at);
}

// Returns the characters from the first position up to, but not including, the second. The check
// turns the -1 of a missing character into an exception; cast to an unsigned size it could read as
// a huge length instead.
std::string Range(const std::string& text, long long from, long long to) {
    if (from < 0 || to < from || to > static_cast<long long>(text.size()))
        throw std::out_of_range("Deeplink range " + std::to_string(from) + ".." +
                                std::to_string(to) + " is outside the link");
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

}  // namespace

void AttributionSdkComponent::Awake() {
    // Named before the start is fired, since the SDK's native callbacks find the object by this
    // name.
    if (gameObject()->name() != kObjectName) gameObject()->SetName(kObjectName);
    TaskExtensions::FireAndForget(InitializeAsync());
}

// Not in Awake: a clone that is still being built is not yet in its scene.
void AttributionSdkComponent::Start() {
    if (transform()->parent() == nullptr) engine::Object::KeepAcrossSceneLoads(gameObject());
}

void AttributionSdkComponent::OnDestroy() {
    deepLinkActivated_.Reset();
}

void AttributionSdkComponent::OnApplicationPause(bool paused) {
    auto sdk = sdk::IAttribution::Instance();
    if (paused)
        sdk->OnPause();
    else
        sdk->OnResume();
}

sdk::AttributionConfig AttributionSdkComponent::BuildConfig() const {
    sdk::AttributionConfig config;
    config.appToken = appToken;
    config.environment = environment == "production" ? sdk::AttributionEnvironment::Production
                                                     : sdk::AttributionEnvironment::Sandbox;
    for (auto level : {sdk::AttributionLogLevel::Verbose, sdk::AttributionLogLevel::Debug,
                       sdk::AttributionLogLevel::Info, sdk::AttributionLogLevel::Warn,
                       sdk::AttributionLogLevel::Error, sdk::AttributionLogLevel::Assert,
                       sdk::AttributionLogLevel::Suppress}) {
        // A name that matches no level leaves the config's own default in place.
        if (logLevel == sdk::AttributionLogLevelName(level)) config.logLevel = level;
    }
    config.sendInBackground = sendInBackground;
    config.launchDeferredDeeplink = launchDeferredDeeplink;
    config.eventBuffering = eventBuffering;
    config.needsCost = needsCost;
    config.startManually = startManually;
    return config;
}

tasks::Task<> AttributionSdkComponent::InitializeInternalAsync() {
    auto sdk = sdk::IAttribution::Instance();
    deepLinkActivated_ = engine::Application::deepLinkActivated().Subscribe(
        [](const std::string& url) { sdk::IAttribution::Instance()->OpenUrl(url); });
    // The address is read as well, for a link that was there before the subscription was made.
    if (!engine::Application::absoluteURL().empty())
        sdk->OpenUrl(engine::Application::absoluteURL());
    // With a manual start links are still forwarded, but the SDK is not started and
    // SetIsInitialized is not called here.
    if (startManually) co_return;

    // The SDK may answer after this component is gone. The callback and the start are named
    // locals: temporaries inside a co_await expression are not safe with every compiler.
    std::weak_ptr<int> alive = alive_;
    sdk::IAttribution::DeepLinkCallback callback = [this, alive](const std::string& link) {
        if (!alive.expired()) DeferredDeeplinkCallback(link);
    };
    auto start = sdk->Start(BuildConfig(), std::move(callback));
    co_await start;
    if (!alive.expired()) SetIsInitialized(true);
}

void AttributionSdkComponent::DeferredDeeplinkCallback(const std::string& link) {
    try {
        const std::string decoded = text::UrlDecode(link);
        if (!decoded.starts_with(deepLinkPrefix)) {
            const auto colon = decoded.find(':');
            throw std::invalid_argument(
                std::string(kUnexpectedPrefix) +
                (colon == std::string::npos ? decoded : decoded.substr(0, colon)));
        }
        // Both parts are parsed before either is stored, so a link that fails to parse changes no
        // preference and raises no event. An empty part leaves the stored value as it was.
        const auto [segment, source] = ParseDeeplink(decoded);
        if (!segment.empty()) engine::Preferences::SetString(DEEP_LINK_USER_SEGMENT, segment);
        if (!source.empty()) engine::Preferences::SetString(DEEP_LINK_CAMPAIGN_SOURCE, source);
        onDeepLinkReceived_.Invoke();
        engine::Debug::Log("Deeplink URL: " + decoded + ", deeplink user segment: " + segment +
                           ", deeplink campaign source: " + source);
    } catch (...) {
        engine::Debug::LogError(
            Format(kReceiveFailed, link, tasks::ExceptionToString(std::current_exception())));
    }
}

std::pair<std::string, std::string> AttributionSdkComponent::ParseDeeplink(
    const std::string& text) {
    const long long equals = IndexOf(text, "=");
    const long long question = IndexOf(text, "?");
    const long long ampersand = IndexOf(text, "&");
    // A missing "?" or "&" is -1 and becomes the minimum, so Range throws; both must be present
    // and lie after the first "=".
    std::string segment = Range(text, equals + 1, std::min(question, ampersand));
    const long long marker = IndexOf(text, kCampaignSourceMarker);
    std::string source;
    if (marker >= 0) {
        const long long from =
            marker + static_cast<long long>(std::string_view(kCampaignSourceMarker).size());
        source = Range(text, from, std::max(question, ampersand));
    }
    return {std::move(segment), std::move(source)};
}

}  // namespace pev
