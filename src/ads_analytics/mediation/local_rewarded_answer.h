#pragma once

#include <string>

#include "startup/ads/i_ads_controller.h"

namespace pev {

// How the local ad-mediation stand-in answers rewarded ads from now on: "reward" (fills and
// rewards before it is closed), "fail" (fills, fails to display) or "none" (no fill, and the
// loaded ad expires). Interstitials and banners keep their own answers. With `ads`, a missing
// ad is asked for at once, so the fill does not wait out a retry. False when the SDK is not the
// local stand-in or the answer is none of these.
bool SetLocalRewardedAnswer(const std::string& answer, IAdsController* ads);

}  // namespace pev
