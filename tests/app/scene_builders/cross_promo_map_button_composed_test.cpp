// The cross promotion in the composed map and the shipped data it reads.
#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "app/installers/reward_features/cross_promo_installer.h"
#include "app/scene_builders/cross_promo_map_button_builder.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "reward_features/cross_promo/views/cross_promo_views.h"
#include "startup/scenes/scene_names.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

class CrossPromoMapButtonComposedTest : public test::BootRoadTest {};

// Follows the controller's reference to the button and checks name, parent, hidden state and
// components on that object.
TEST_F(CrossPromoMapButtonComposedTest, TheButtonSitsHiddenOnTheMapCanvasWhileNothingIsPromoted) {
    Boot();
    // The scene change takes time, so the wait is bounded and a boot that stalls fails here. The
    // extra half second lets the map run before its objects are examined.
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    world->RunSeconds(0.5);

    // The controller is searched for directly, while the hidden button is reached through it. Both
    // pointers are asserted before anything is read from them.
    auto* controller = world->Runtime().FindFirstObjectOfType<CrossPromoMapButtonController>();
    ASSERT_NE(controller, nullptr);
    engine::GameObject* button = controller->_mapButtonTransform.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), CrossPromoMapButtonBuilder::kButtonName);
    ASSERT_NE(button->transform()->parent(), nullptr);
    EXPECT_EQ(button->transform()->parent()->gameObject()->name(), "MapCanvas");
    // Depends on shipped data as well as wiring: with a promotion in the list, this expectation
    // has to be reconsidered.
    EXPECT_FALSE(button->activeSelf()) << "the shipped promotion list is empty";
    auto* ui = button->GetComponent<CrossPromoMapButtonUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->bgTransform.Get(), nullptr);
    auto* listener = button->GetComponent<CrossPromoMapButtonListener>();
    ASSERT_NE(listener, nullptr);
    ExpectLockedWithTheMapButtons(listener);
}

// Needs no boot: it loads the assets straight from the library and inspects the templates, so the
// states seen here are the authored ones.
TEST(CrossPromoShipped, TheGamesArtTheirPopupAndTheComingSoonScreensComponents) {
    auto& library = engine::AssetLibrary::Instance();
    auto* games = library.Load<CrossPromoInGameDataSo>(CrossPromoInstaller::kInGameDataKey);
    ASSERT_NE(games, nullptr);
    EXPECT_FALSE(games->GetNewLevelsHeaderLocalizationKey().empty());
    // Two games, matching the first and second game models that the coming soon screens carry
    // below.
    ASSERT_EQ(games->_crossPromoInGameDataList.size(), 2u);
    for (const auto& game : games->_crossPromoInGameDataList) {
        SCOPED_TRACE(game.GameName);
        EXPECT_TRUE(game.MapButtonBg && game.PopupBg && game.NewLevelsButtonBg);
        // Fails when either key is empty: a filled header with an empty slogan makes the condition
        // true.
        EXPECT_FALSE(game.HeaderLocalizationKey.empty() || game.SloganLocalizationKey.empty());
    }

    ASSERT_NE(library.Load<Popup>("popups/Popup_CrossPromo"), nullptr);
    auto* view = library.Load<engine::ObjectTemplate>("popups/views/View_CrossPromo");
    ASSERT_NE(view, nullptr);
    auto* card = view->root()->GetComponentInChildren<CrossPromoPopupUI>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->bgTransform && card->headerText && card->sloganText && card->buttonText &&
                card->doNotShowAgainText);
    EXPECT_NE(view->root()->GetComponentInChildren<CrossPromoPopupButtonListener>(true), nullptr);
    EXPECT_NE(view->root()->GetComponentInChildren<CrossPromoDoNotShowAgainButtonListener>(true),
              nullptr);

    // Both editions of the screen go through the same checks, and the trace names the one that
    // failed.
    for (const char* name :
         {"popups/views/View_NewLevelsComingSoon", "popups/views/View_NewLevelsComingSoonStatic"}) {
        SCOPED_TRACE(name);
        auto* soon = library.Load<engine::ObjectTemplate>(name);
        ASSERT_NE(soon, nullptr);
        auto* promo =
            soon->root()->GetComponentInChildren<CrossPromoNewLevelsComingUIController>(true);
        ASSERT_NE(promo, nullptr);
        // Iterates over pointers to the two members, so the screen's own models are examined
        // without copying them.
        for (const auto* game : {&promo->_firstGameModel, &promo->_secondGameModel}) {
            // Has to stay an assertion, since the next line goes through GameButton.
            ASSERT_TRUE(game->GameButton && game->GameBgPosition && game->GameButtonText);
            EXPECT_FALSE(game->GameButton->activeSelf()) << "hidden as authored";
        }
        EXPECT_NE(promo->_crossPromoHeaderText.Get(), nullptr);
        // The second game's button has a listener type of its own, so it is looked up separately
        // from the model.
        EXPECT_NE(
            soon->root()->GetComponentInChildren<CrossPromoNewLevelsComingSecondGameButtonListener>(
                true),
            nullptr);
    }
}

}  // namespace
}  // namespace pev
