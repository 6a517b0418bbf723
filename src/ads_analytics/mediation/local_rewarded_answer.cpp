/*
 * Changes the rewarded-ad controls of the local mediation SDK, then brings the ad that is already
 * loaded, or still missing, in line with the new answer.
 */
#include "ads_analytics/mediation/local_rewarded_answer.h"

#include <memory>

#include "platform/sdk/ad_mediation_local.h"

namespace pev {

bool SetLocalRewardedAnswer(const std::string& answer, IAdsController* ads) {
    if (answer != "reward" && answer != "fail" && answer != "none") return false;
    // The cast gives null for another SDK and for a missing instance alike, so one test covers
    // both.
    auto local = std::dynamic_pointer_cast<sdk::LocalAdMediation>(sdk::IAdMediation::Instance());
    if (!local) return false;
    auto& controls = local->Controls();
    // Interstitials and banners keep their own answers.
    sdk::AdFormatAnswer& rewarded = controls.Answer(sdk::AdFormat::Rewarded);
    rewarded.fill = {answer != "none"};
    rewarded.displayFails = answer == "fail";
    controls.reward = sdk::RewardTiming::BeforeHidden;
    if (answer == "none") {
        local->ExpireLoaded(sdk::AdFormat::Rewarded);
    } else if (ads && !ads->IsRewardedAdReady("")) {
        ads->LoadRewardedAds("");
    }
    return true;
}

}  // namespace pev
