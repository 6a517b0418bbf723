/*
 * Resolves a step's store id and reports, as text, the first reason a treasure cannot be laid out.
 */
#include "live_features/endless_treasure/data/endless_treasure_data.h"

#include <fmt/format.h>

namespace pev {

const std::string& EndlessTreasureStepDataModel::ProductIdForPlatform() const {
    // Static, so the returned reference stays valid when there is no product.
    static const std::string none;
    return EndlessTreasureProductID ? EndlessTreasureProductID->GetProductID() : none;
}

std::string EndlessTreasureData::Fault() const {
    const auto layout = static_cast<std::int32_t>(LayoutType);
    if (TreasureDataModelList.empty()) return "it has no steps";
    if (layout != 3 && layout != 6)
        return fmt::format("its layout shows {} steps; only 3 or 6 can be shown", layout);
    // Surplus colours pass: a layout of 6 fails with 5 colours but accepts 8.
    if (StepBgColorsList.size() < static_cast<std::size_t>(layout))
        return fmt::format("it has {} step colours for a layout of {}", StepBgColorsList.size(),
                           layout);
    return {};
}

}  // namespace pev
