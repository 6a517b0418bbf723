#pragma once

#include <string>
#include <vector>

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

// The current rewarded-ad settings entry of the player's segment.
struct RewardedAdsWithDeeplink {
    bool PrePlayCanClose = false;
    bool PlayOnRewardedActive = false;
    // 1 the rewarded button with the coins, 2 the multiplier bar, any other value coins only.
    int GameWinRewardedType = 0;
    std::vector<float> RewardedMultiplies;
};

// The rewarded-ad remote settings. Until the ads service fills it there is no entry, which
// readers take as "not allowed".
class RewardedAdsRemoteConfigManager {
  public:
    virtual ~RewardedAdsRemoteConfigManager() = default;
    virtual const RewardedAdsWithDeeplink* CurrentEntry() const { return nullptr; }
};

}  // namespace pev
