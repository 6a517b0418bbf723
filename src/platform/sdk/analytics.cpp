/*
 * Registers the default local service behind the three analytics slots and turns the analytics
 * enums into the words used for settings and records. The status names work in both directions:
 * the lookup by name compares against the output of the naming function, so the two share one
 * spelling. The ad names and parameter type names go one way only, to text.
 */
#include "platform/sdk/analytics.h"

#include "platform/sdk/analytics_local.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

// The specialisation has to come before the explicit instantiation below it; the language does not
// allow a member to be specialised after it has been instantiated. The two other slots follow the
// same order.
template <>
std::shared_ptr<IMainAnalytics> ServiceSlot<IMainAnalytics>::MakeDefault() {
    return std::make_shared<LocalMainAnalytics>();
}
template class ServiceSlot<IMainAnalytics>;

template <>
std::shared_ptr<IGameMetrics> ServiceSlot<IGameMetrics>::MakeDefault() {
    return std::make_shared<LocalGameMetrics>();
}
template class ServiceSlot<IGameMetrics>;

template <>
std::shared_ptr<IEngineAnalytics> ServiceSlot<IEngineAnalytics>::MakeDefault() {
    return std::make_shared<LocalEngineAnalytics>();
}
template class ServiceSlot<IEngineAnalytics>;

namespace {
// The set that the lookup by name searches. The compiler does not tie it to the enum: a status
// added there but not here would have a name, yet could not be found by it.
constexpr DependencyStatus kStatuses[] = {
    DependencyStatus::Available,
    DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,
    DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission,
    DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating,
    DependencyStatus::UnavailableOther,
};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::UnavailableDisabled:
            return "unavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "unavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "unavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "unavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "unavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "unavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "unavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast, so the result
    // is never null.
    return "unavailableOther";
}

// The match is exact and case-sensitive: "unavailableMissing" is found, while "UnavailableMissing"
// gives nullopt.
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name) {
    for (auto s : kStatuses)
        if (name == DependencyStatusName(s)) return s;
    return std::nullopt;
}

const char* AnalyticsParameter::TypeName() const {
    // The index follows the order of the alternatives in Value: 0 is the string, 1 the int64, 2
    // the double. Reordering the variant would silently mislabel parameters.
    switch (value.index()) {
        case 0:
            return "string";
        case 1:
            return "long";
        default:
            return "double";
    }
}

const char* GameMetricsAdActionName(GameMetricsAdAction action) {
    switch (action) {
        case GameMetricsAdAction::Clicked:
            return "Clicked";
        case GameMetricsAdAction::Show:
            return "Show";
        case GameMetricsAdAction::FailedShow:
            return "FailedShow";
        case GameMetricsAdAction::RewardReceived:
            return "RewardReceived";
        case GameMetricsAdAction::Request:
            return "Request";
        case GameMetricsAdAction::Loaded:
            return "Loaded";
    }
    // A value outside the enumerators gives empty text rather than null.
    return "";
}

const char* GameMetricsAdTypeName(GameMetricsAdType type) {
    switch (type) {
        case GameMetricsAdType::Video:
            return "Video";
        case GameMetricsAdType::RewardedVideo:
            return "RewardedVideo";
        case GameMetricsAdType::Playable:
            return "Playable";
        case GameMetricsAdType::Interstitial:
            return "Interstitial";
        case GameMetricsAdType::OfferWall:
            return "OfferWall";
        case GameMetricsAdType::Banner:
            return "Banner";
    }
    return "";
}

}  // namespace pev::sdk
