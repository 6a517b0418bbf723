#pragma once

namespace pev {

// The remove-ads step, buttons, campaign views and campaign data, for templates and assets.
void RegisterRemoveAdsTypes();

}  // namespace pev
