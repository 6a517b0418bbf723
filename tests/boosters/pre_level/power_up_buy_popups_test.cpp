#include <gtest/gtest.h>

#include <string>

#include "boosters/buy/buy_popup_continue_buttons.h"
#include "boosters/power_up_fixture.h"
#include "boosters/pre_level/buy_power_up_hourglass.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

template <class Button>
void ExpectView(const char* popupKey, const char* viewKey) {
    auto* popup = dynamic_cast<Popup*>(engine::AssetLibrary::Instance().Load(popupKey));
    ASSERT_NE(popup, nullptr) << popupKey;
    auto* view = engine::AssetLibrary::Instance().LoadTemplate(viewKey);
    ASSERT_TRUE(view != nullptr && view->root() != nullptr) << viewKey;
    auto* button = view->root()->GetComponentInChildren<Button>(true);
    ASSERT_NE(button, nullptr) << viewKey;
    EXPECT_EQ(button->buyBoosterPopup.Get(), popup) << viewKey;
}

// The shipped buy popups of the two power-ups: each view holds its own button, which
// belongs to that same popup.
TEST(PowerUpBuyPopups, EachViewHoldsItsButtonForItsOwnPopup) {
    poweruptest::PowerUpFixture fixture;  // registers the engine's types
    ExpectView<BuyPowerUpPopupContinueButtonRocket>("popups/Popup_BuyRocket",
                                                    "popups/views/View_BuyRocket");
    ExpectView<BuyPowerUpPopupContinueButtonHourglass>("popups/Popup_BuyHourglass",
                                                       "popups/views/View_BuyHourglass");
}

}  // namespace
}  // namespace pev
