/*
 * Registers the coin and star bars with the members that scene data fills. Both list a count text,
 * a picture and a plus button; only the coin bar adds a particle object.
 */
#include "economy/bars/register_bar_types.h"

#include "economy/bars/coin_top_bar_ui.h"
#include "economy/bars/star_top_bar_ui.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterBarTypes() {
    di::RegisterComponent<CoinTopBarUI>("CoinTopBarUI")
        .Field("coinCountText", &CoinTopBarUI::coinCountText)
        .Field("coinImage", &CoinTopBarUI::coinImage)
        .Field("plusButton", &CoinTopBarUI::plusButton)
        .Field("particle", &CoinTopBarUI::particle);
    di::RegisterComponent<StarTopBarUI>("StarTopBarUI")
        .Field("starCountText", &StarTopBarUI::starCountText)
        .Field("starImage", &StarTopBarUI::starImage)
        .Field("plusButton", &StarTopBarUI::plusButton);
}

}  // namespace pev
