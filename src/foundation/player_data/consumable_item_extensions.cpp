/*
 * Reads an item as either a count or a timed period, building the analytics values on the same
 * remaining-time calculation, except for package counts, which use the stored amount directly.
 */
#include "foundation/player_data/consumable_item_extensions.h"

#include <algorithm>

#include "foundation/player_data/saturating_amount.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"

namespace pev {
namespace {

std::int64_t NowSeconds() {
    return Extensions::ToUnixTimeSeconds(DefaultDateTimeNowProvider::Instance()->UtcNow());
}

}  // namespace

bool ConsumableItemExtensions::HasUnlimited(const ConsumableItem& item) {
    // The comparison is strict, so the period is over in the very second its end time is reached.
    return item.IsUnlimited() && NowSeconds() < item.Amount();
}

std::int64_t ConsumableItemExtensions::RemainingUnlimitedTimeSeconds(const ConsumableItem& item) {
    if (!item.IsUnlimited()) return 0;
    // An end of 1000 gives 60 at time 940 and -10 at time 1010; GetNormalizedCountForEvent turns
    // the latter into 0.
    return SaturatingSubtract(item.Amount(), NowSeconds());
}

std::int64_t ConsumableItemExtensions::GetNormalizedCount(const ConsumableItem& item) {
    return item.IsUnlimited() ? RemainingUnlimitedTimeSeconds(item) : item.Amount();
}

std::int64_t ConsumableItemExtensions::GetNormalizedCountForEvent(const ConsumableItem& item) {
    return std::max<std::int64_t>(GetNormalizedCount(item), 0);
}

std::int64_t ConsumableItemExtensions::GetPackageCountForEvent(const ConsumableItem& item) {
    return std::max<std::int64_t>(item.Amount(), 0);
}

}  // namespace pev
