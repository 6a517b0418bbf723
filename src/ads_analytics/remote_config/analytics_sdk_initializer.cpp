/*
 * Brings up the main analytics SDK in two steps: an awaited dependency check, then, only if that
 * succeeds, the initialised flag and the first-open stamp. RemoteConfigService reads the flag to
 * decide whether it may fetch.
 */
#include "ads_analytics/remote_config/analytics_sdk_initializer.h"

#include <string>

#include "foundation/models/analytics_data_model.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/analytics.h"

namespace pev {

tasks::Task<> AnalyticsSdkInitializer::InitializeInternalAsync() {
    auto analytics = sdk::IMainAnalytics::Instance();
    auto check = analytics->CheckAndFixDependenciesAsync();
    const auto status = co_await check;
    if (status != sdk::DependencyStatus::Available) {
        engine::Debug::LogError(Format(kNotAvailable, sdk::DependencyStatusName(status)));
        // Returns normally, without an exception, so a caller must ask IsInitialized() to learn
        // that the start did not succeed.
        co_return;
    }
    SetIsInitialized(true);
    StampFirstOpenTime();
    engine::Debug::Log(Format(kInitialized, analytics->AppInstanceName()));
}

void AnalyticsSdkInitializer::StampFirstOpenTime() {
    const char* key = AnalyticsDataModel::CustomFirstOpenTimePrefName;
    // The stored preference doubles as the "already stamped" marker: later starts keep the first
    // time and do not send the user property again.
    if (engine::Preferences::HasKey(key)) return;
    const DateTime now = DefaultDateTimeNowProvider::Instance()->UtcNow();
    const std::string seconds = std::to_string(Extensions::ToUnixTimeSeconds(now));
    engine::Preferences::SetString(key, seconds);
    engine::Debug::Log(Format(kFirstOpenStamp, seconds, now));
    sdk::IMainAnalytics::Instance()->SetUserProperty(key, seconds);
}

}  // namespace pev
