#pragma once

#include <vector>

#include "foundation/models/core_data_model.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"

namespace pev::test {

// When the theme campaign's sequence elements open its popup: from level 14, while active,
// once per period, until bought. Both element kinds follow the one table.
struct CampaignThemeOpeningCase {
    int level;
    bool active, shown, bought, opens;

    void Apply(CoreDataModel& core, CampaignThemeDataModel& model) const {
        core.SetCurrentLevel(level);
        model.SetIsActive(active);
        model.SetCanPopupShow(shown);
        model.SetHasPlayerBought(bought);
    }
};

inline const std::vector<CampaignThemeOpeningCase> kCampaignThemeOpeningCases = {
    {13, true, false, false, false},
    {14, true, false, false, true},
    {30, false, false, false, false},
    {30, true, true, false, false},
    {30, true, false, true, false}};

}  // namespace pev::test
