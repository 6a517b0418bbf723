/*
 * Shows the gift steps to a player whose data is really saved, and checks the amounts that result.
 * A step reads its key in the shown list, adds its items to the player's consumables and records
 * the key, so a later step with the same key gives nothing. The catalogue sets the starting
 * amounts and caps on which the expected totals build. Each test goes through the same helper,
 * which expects the step to finish without a frame being run.
 */
#include "tutorial/steps/tutorial_step_gift_consumables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data_provider.h"
#include "foundation/models/tutorial_data_provider.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/save/save_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"
#include "tutorial/definitions/tutorial_references.h"
#include "tutorial/steps/package_tutorial_step.h"

namespace pev {
namespace {

// The default cap of -1 sets no limit: MPPowerUp3 starts at 5 and still rises to 6, while
// MPPowerUp1, with start 3 and cap 3, stays at 3.
ConsumableItemModel Entry(std::string name, std::int64_t start, std::int64_t cap = -1) {
    return ConsumableItemModel{std::move(name), start, false, cap};
}

// The saved consumables ("pyr") and shown list ("tol") on disk, and a display copy beside.
class GiftStepTest : public test::SaveFixture {
  protected:
    GiftStepTest() {
        references->playerData = players.Model;
        references->TutorialDataModel = shown.Model;
        display.ConsumableData().ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("GPBooster1", 1));
        gift.uniqueStepKey = "BoosterGiftTest";
        gift.giftNames = {"GPBooster1", "GPBooster2"};
        gift.giftAmounts = {2, 1};
        // A step built in code gets this call by hand, after its key, names and amounts are filled
        // in. Names and amounts pair by position: 2 of GPBooster1, 1 of GPBooster2.
        gift.OnLoaded();
    }

    void Show(TutorialStepAbstract& step) {
        auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
        const engine::Coroutine run = runner->StartCoroutine(step.ShowTutorialStep(references));
        EXPECT_TRUE(run.IsDone()) << "a gift step ends at once";
    }
    // Gives -1 for an item the model does not hold, which keeps it apart from one held with amount
    // 0.
    std::int64_t Amount(const PlayerData& model, const char* name) const {
        auto item = model.ConsumableData()[name];
        return item ? item->Amount() : -1;
    }
    std::int64_t Amount(const char* name) const { return Amount(*players.Model, name); }

    // Declared before the players, so it is in place when their data is created. GPBooster2 has no
    // entry, so the player holds none until a gift brings it.
    test::CatalogueScope catalogue{
        ConsumableItemNamesModel{1,
                                 {Entry("GPBooster1", 1), Entry("MPPowerUp1", 3, 3),
                                  Entry("MPPowerUp2", 0), Entry("MPPowerUp3", 5)}}};
    test::EngineWorld world;
    PlayerDataProvider players{"pyr"};
    TutorialDataProvider shown{"tol"};
    PlayerData display;
    std::shared_ptr<TutorialReferences> references = std::make_shared<TutorialReferences>();
    TutorialStepGiftConsumables gift;
};

TEST_F(GiftStepTest, GivesOncePerKeyUntilTheShownListIsCleared) {
    struct Row {
        const char* name;
        std::function<void()> before;
        std::int64_t booster1;
        std::int64_t booster2;
    };
    // The rows run in order on the same data. GPBooster1 goes 1 + 2 = 3, stays, then 3 + 2 = 5
    // once the list is cleared; GPBooster2 goes from missing to 1, then to 2.
    const Row rows[] = {
        {"first run gives", [] {}, 3, 1},
        {"second run gives nothing", [] {}, 3, 1},
        {"after clearing the list", [&] { shown.Model->ShownTutorialsClear(); }, 5, 2},
        {"and then again nothing", [] {}, 5, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        Show(gift);
        EXPECT_EQ(Amount("GPBooster1"), row.booster1);
        EXPECT_EQ(Amount("GPBooster2"), row.booster2) << "a missing item is appended";
        EXPECT_TRUE(shown.Model->HasShownGivenTutorial("BoosterGiftTest"));
    }
    EXPECT_EQ(Amount(display, "GPBooster1"), 1) << "the display copy is the popup's to fill";
    ASSERT_EQ(gift.GiftToShow().ConsumableItems.size(), 2u);
    // The gift holds the amount given, not the player's total, which is 5 by now.
    EXPECT_EQ(gift.GiftToShow()["GPBooster1"]->Amount(), 2);
}

// The key is the player's, not the asset's: another step or the other kind with it gives
// nothing more.
TEST_F(GiftStepTest, TheSameKeyInTwoStepsGivesOnceInAll) {
    TutorialStepGiftConsumables twin;
    twin.uniqueStepKey = gift.uniqueStepKey;
    twin.giftNames = {"GPBooster1"};
    twin.giftAmounts = {10};
    twin.OnLoaded();
    PackageTutorialStep<TutorialStepGiftConsumables> package;
    package.uniqueStepKey = gift.uniqueStepKey;
    package.giftNames = {"GPBooster1"};
    package.giftAmounts = {10};
    package.OnLoaded();
    // Only the first show counts, 1 + 2 = 3. A second gift of 10 would give 13, a third 23.
    Show(gift);
    Show(twin);
    Show(package);
    EXPECT_EQ(Amount("GPBooster1"), 3);
}

TEST_F(GiftStepTest, ThePowerUpsComeOnceAndACappedOneStaysAtItsCap) {
    TutorialStepGivePowerUps powerUps;
    PackageTutorialStep<TutorialStepGivePowerUps> package;
    Show(powerUps);
    EXPECT_EQ(Amount("MPPowerUp1"), 3) << "at its cap";
    EXPECT_EQ(Amount("MPPowerUp2"), 1);
    EXPECT_EQ(Amount("MPPowerUp3"), 6);
    Show(package);
    Show(powerUps);
    EXPECT_EQ(Amount("MPPowerUp2"), 1);
    EXPECT_EQ(Amount("MPPowerUp3"), 6);
    EXPECT_TRUE(shown.Model->HasShownGivenTutorial(TutorialStepGivePowerUps::GiftedPowerUpsKey));

    // What the files hold, read back as the next session would.
    Show(gift);
    // Flush comes before the new providers are built, because they read the same keys back from
    // the save and not from the live models.
    Flush();
    PlayerDataProvider reloadedPlayers{"pyr"};
    TutorialDataProvider reloadedShown{"tol"};
    EXPECT_EQ(Amount(*reloadedPlayers.Model, "MPPowerUp1"), 3);
    EXPECT_EQ(Amount(*reloadedPlayers.Model, "MPPowerUp2"), 1);
    EXPECT_EQ(Amount(*reloadedPlayers.Model, "MPPowerUp3"), 6);
    EXPECT_EQ(Amount(*reloadedPlayers.Model, "GPBooster1"), 3);
    EXPECT_TRUE(
        reloadedShown.Model->HasShownGivenTutorial(TutorialStepGivePowerUps::GiftedPowerUpsKey));
    EXPECT_TRUE(reloadedShown.Model->HasShownGivenTutorial("BoosterGiftTest"));
}

TEST_F(GiftStepTest, TheShippedBoosterGiftLoadsWithItsKeyAndItems) {
    auto* shipped = engine::AssetLibrary::Instance().Load<TutorialStepGiftConsumables>(
        "tutorial/steps/TutorialStepGiftBoosters");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->uniqueStepKey, "GiftBoosters");
    ASSERT_EQ(shipped->GiftToShow().ConsumableItems.size(), 4u);
    EXPECT_EQ(shipped->GiftToShow()["GPBooster4"]->Amount(), 1);
}

TEST_F(GiftStepTest, WithoutTheShownListNothingIsGivenAndItIsLogged) {
    // Without the list the step cannot tell whether the gift was given before, so GPBooster1 keeps
    // its starting 1 instead of rising to 3.
    references->TutorialDataModel.reset();
    Show(gift);
    EXPECT_EQ(Amount("GPBooster1"), 1);
    EXPECT_TRUE(log.Contains("BoosterGiftTest"));
}

}  // namespace
}  // namespace pev
