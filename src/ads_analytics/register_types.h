#pragma once

namespace pev {

// The ads and analytics types that data documents create.
void RegisterAdsAnalyticsTypes();

}  // namespace pev
