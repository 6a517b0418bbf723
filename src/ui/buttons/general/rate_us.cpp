#include "ui/buttons/general/rate_us.h"

#include <algorithm>
#include <cstdlib>

namespace pev {

bool RateUs::CanShowRateUs(std::int32_t level, const CoreDataModel& coreDataModel) const {
    if (coreDataModel.RatingByUser() > 0) return false;
    const std::int64_t last = staticOpeningLevels.empty() ? 0 : staticOpeningLevels.back();
    if (level <= last) {
        return std::find(staticOpeningLevels.begin(), staticOpeningLevels.end(), level) !=
               staticOpeningLevels.end();
    }
    // 64-bit, so neither the distance nor the absolute value of the period can overflow.
    const std::int64_t period = std::llabs(static_cast<std::int64_t>(openAfterEveryXLevels));
    if (period == 0) return false;
    return (static_cast<std::int64_t>(level) - last) % period == 0;
}

}  // namespace pev
