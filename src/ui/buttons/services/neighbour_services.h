#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fields.h"

namespace pev {

// The store-open analytics event, sent by the pager and the coin bar.
class IStoreOpenEventSender {
  public:
    static constexpr const char* kStoreClick = "store_click";
    virtual ~IStoreOpenEventSender() = default;
    virtual void SendStoreOpenEvent(const std::string& source) = 0;
};

// Starts a user report (device data and logs) for the contact form.
class IUserReportingScript {
  public:
    virtual ~IUserReportingScript() = default;
    virtual void CreateUserReport() = 0;
};

// The rewarded-ad settings of one deep-link segment ("Default" for players without one);
// the member names are the remote document's keys.
struct RewardedAdsWithDeeplink {
    std::string DeepLinkLabel;
    // The pre-level popup's close button closes it only when true.
    bool PrePlayCanClose = false;
    // 1 the rewarded button with the coins, 2 the multiplier bar, any other value coins only.
    std::int32_t GameWinRewardedType = 0;
    std::vector<float> RewardedMultiplies;
    bool PlayOnRewardedActive = false;

    PEV_JSON_FIELDS(RewardedAdsWithDeeplink, DeepLinkLabel, PrePlayCanClose, GameWinRewardedType,
                    RewardedMultiplies, PlayOnRewardedActive)
};

// The rewarded-ad settings of the player's segment, bound by the ads subsystem. Readers take
// a missing entry, or the empty record in force before the first load, as "not allowed".
class IRewardedAdsRemoteConfigManager {
  public:
    virtual ~IRewardedAdsRemoteConfigManager() = default;
    virtual const RewardedAdsWithDeeplink* CurrentEntry() const = 0;
    // The record in force; the empty record when there is none.
    RewardedAdsWithDeeplink CurrentData() const {
        const auto* entry = CurrentEntry();
        return entry ? *entry : RewardedAdsWithDeeplink{};
    }
};

}  // namespace pev
