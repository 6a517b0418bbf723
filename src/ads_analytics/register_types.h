#pragma once

namespace pev {

void RegisterAdsAnalyticsTypes();

}  // namespace pev
