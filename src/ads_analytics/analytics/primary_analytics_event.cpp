/*
 * Turns each event into a flat list of SDK parameters plus a log text, logs it, and passes it on
 * only while the SDK starter reports itself initialised. Readiness is read from the starter each
 * time, so no flag is kept here. Beside that, the constructor launches a task that waits for the
 * same starter and then routes the foundation's user properties into the SDK; the destructor
 * undoes that routing. The alive_ token tells the waiting task whether the object still exists.
 */
#include "ads_analytics/analytics/primary_analytics_event.h"

#include <algorithm>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "foundation/models/analytics_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/base/number_text.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

void AppendLine(std::string& log, const std::string& name, const std::string& value) {
    log += name;
    log += ": ";
    log += value;
    log += '\n';
}

bool HasLong(const EventListsData::LongList& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace

PrimaryAnalyticsEvent::PrimaryAnalyticsEvent(
    di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
        analyticsSdkInitializer,
    di::Optional<IDefaultParameterProvider> defaultParameterProvider)
    : _analyticsSdkInitializer(analyticsSdkInitializer.Get()),
      _defaultParameterProvider(defaultParameterProvider.Get()) {
    TaskExtensions::FireAndForget(PlugInUserPropertiesAsync(alive_));
}

PrimaryAnalyticsEvent::~PrimaryAnalyticsEvent() {
    // Gives back the setter that was replaced, but only if the task got as far as replacing it;
    // otherwise an empty previousSetter_ would overwrite the one in use.
    if (setterInstalled_) AnalyticsUserProperties::SetSetter(std::move(previousSetter_));
}

bool PrimaryAnalyticsEvent::IsInitialized() const {
    return _analyticsSdkInitializer && _analyticsSdkInitializer->IsInitialized();
}

tasks::Task<> PrimaryAnalyticsEvent::InitializeInternalAsync() {
    return _analyticsSdkInitializer->InitializeAsync();
}

tasks::Task<> PrimaryAnalyticsEvent::PlugInUserPropertiesAsync(std::weak_ptr<int> alive) {
    if (!_analyticsSdkInitializer) co_return;
    auto sdkStart = _analyticsSdkInitializer->InitializeAsync();
    co_await sdkStart;
    // The token must be tested first: once it has expired the object is gone, and the short
    // circuit keeps _analyticsSdkInitializer from being read.
    if (alive.expired() || !_analyticsSdkInitializer->IsInitialized()) co_return;
    previousSetter_ =
        AnalyticsUserProperties::SetSetter([](const std::string& name, const std::string& value) {
            // The setter captures nothing of this object; it looks the SDK up at each call.
            sdk::IMainAnalytics::Instance()->SetUserProperty(name, value);
        });
    setterInstalled_ = true;
    // What the foundation set before the SDK could hear it.
    const auto segment =
        engine::Preferences::GetString(AnalyticsDataModel::DeepLinkUserSegmentPrefName);
    // These go through the setter installed above, so this must follow it; an empty preference is
    // skipped and leaves the property alone.
    if (!segment.empty())
        AnalyticsUserProperties::Set(AnalyticsDataModel::kDeepLinkLabelProperty, segment);
    const auto source =
        engine::Preferences::GetString(AnalyticsDataModel::DeepLinkCampaignSourcePrefName);
    if (!source.empty())
        AnalyticsUserProperties::Set(AnalyticsDataModel::kDeepLinkCampaignSourceProperty, source);
}

std::vector<sdk::AnalyticsParameter> PrimaryAnalyticsEvent::BuildParameters(
    const EventData& eventData, std::string& logText) const {
    std::vector<sdk::AnalyticsParameter> parameters;
    logText = eventData.EventName() + ": \n";
    const EventListsData* lists = eventData.GetEventListsData();
    if (!lists) return parameters;
    if (lists->Parameters) {
        for (const auto& [name, value] : *lists->Parameters) {
            parameters.emplace_back(name, value);
            AppendLine(logText, name, value);
        }
    }
    if (lists->DoubleParameters) {
        for (const auto& [name, value] : *lists->DoubleParameters) {
            parameters.emplace_back(name, value);
            AppendLine(logText, name, DoubleToText(value));
        }
    }
    // An absent integer list gets no defaults, an empty one gets all four. A list holding only
    // SubLevel=3 yields level, level name and RevisionNumber from the provider, then SubLevel 3
    // once, as its own entry.
    if (lists->LongParameters) {
        const auto& longs = *lists->LongParameters;
        const auto addDefault = [&](const std::string& name, std::int32_t value) {
            // Only the integer list is searched, so a string or double of the same name does not
            // hold a default back.
            if (HasLong(longs, name)) return;
            parameters.emplace_back(name, static_cast<std::int64_t>(value));
            AppendLine(logText, name, std::to_string(value));
        };
        // Without a provider (never so in the composed game) the defaults read 0.
        const auto* provider = _defaultParameterProvider.get();
        addDefault(sdk::IMainAnalytics::kParameterLevel, provider ? provider->CurrentLevel() : 0);
        addDefault(sdk::IMainAnalytics::kParameterLevelName, provider ? provider->LevelName() : 0);
        addDefault(kRevisionNumber, provider ? provider->RevisionNumber() : 0);
        addDefault(kSubLevel, provider ? provider->SubLevel() : 0);
        for (const auto& [name, value] : longs) {
            parameters.emplace_back(name, value);
            AppendLine(logText, name, std::to_string(value));
        }
    }
    return parameters;
}

void PrimaryAnalyticsEvent::SendEvent(const EventData& eventData) {
    std::string logText;
    auto parameters = BuildParameters(eventData, logText);
    engine::Debug::Log(Format(kEventLog, logText));
    if (!IsInitialized()) return;
    sdk::IMainAnalytics::Instance()->LogEvent(eventData.EventName(), parameters);
}

}  // namespace pev
