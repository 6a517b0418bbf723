// The hard-level lists, the level state and the popup-name variants, bound through the
// installer as the game binds them.
#include "levelend/hard_levels/hard_level_variants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/installers/levelend/hard_levels_installer.h"
#include "foundation/models/core_data_model.h"
#include "levelend/hard_levels/hard_levels_base_so.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ticks/lose/i_hard_level_variants.h"
#include "ticks/start/i_hard_level_pre_play_ads_variant.h"

namespace pev {
namespace {

// Owns the two lists, the asset that refers to them, the core model and the container. A test
// calls Install once per container and then Play to move the level, and resolves what it needs
// through Get.
class HardLevelsTest : public ::testing::Test {
  protected:
    // Fills the lists before the container is built, because the asset takes its levels in at
    // injection and ignores later edits to the lists.
    void Install(std::vector<std::int32_t> hard, std::vector<std::int32_t> superHard) {
        hardList->_levelIndex = std::move(hard);
        superList->_levelIndex = std::move(superHard);
        // These references are made from raw pointers while the fixture's unique_ptrs keep
        // ownership, so the lists and the asset must stay alive as long as the container is used.
        asset->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        asset->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        auto* installer =
            engine::GameObject::Create("HardLevels")->AddComponent<HardLevelsInstaller>();
        installer->_hardLevelSO = engine::Ref<HardLevelsBaseSO>(asset.get());
        // Binds the fixture's own model, which is how a later Play call reaches the level that the
        // asset and the variants read.
        container->Bind<CoreDataModel>().FromInstance(core);
        installer->InstallBindings(*container);
        container->Build();
    }
    void Play(int level) { core->SetCurrentLevel(level); }
    template <class T>
    std::shared_ptr<T> Get() {
        return container->Resolve<T>();
    }
    // The name every bound variant gives, in the installer's reach.
    std::vector<std::string> AskAll() {
        // The order matters: NamesCase lists its expected names by the same positions. Asking
        // without an argument also changes the name a variant has stored, so this call is not a
        // pure read.
        return {
            Get<HardLevelPlayVariant>()->SetLevelString(),
            Get<HardLevelCrownTutorialVariant>()->SetLevelString(),
            Get<IHardLevelRetryVariant>()->SetLevelString(),
            Get<IHardLevelPrePlayAdsVariant>()->SetLevelString(),
            Get<IHardLevelPlayOnOutOfSpaceVariant>()->SetLevelString(),
            Get<IHardLevelPlayOnTimeOutVariant>()->SetLevelString(),
            Get<IHardLevelOutOfMovesPlayonVariant>()->SetLevelString(),
            Get<IHardLevelTimeOutPlayonVariant>()->SetLevelString(),
            Get<HardLevelPlayOnRewardedOutOfSpaceVariant>()->SetLevelString(),
            Get<HardLevelPlayOnRewardedTimeOutVariant>()->SetLevelString(),
        };
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> asset = std::make_unique<HardLevelsBaseSO>();
};

// One pair of lists with the answers expected for a level. The flag superHard5 is kept apart from
// state because the state hides one fact: with level 5 in both lists the state is Hard, yet the
// level still counts as super hard.
struct StateCase {
    const char* name;
    std::vector<std::int32_t> hard;
    std::vector<std::int32_t> superHard;
    int level;
    int state;
    bool superHard5;
};

TEST_F(HardLevelsTest, TheLevelStateFollowsBothListsWithHardWinning) {
    const std::vector<StateCase> cases = {
        {"in neither list", {4, 8}, {6}, 5, HardLevelState::Normal, false},
        {"both lists empty", {}, {}, 5, HardLevelState::Normal, false},
        {"hard only", {4, 5, 5}, {6}, 5, HardLevelState::Hard, false},
        {"super hard only", {4}, {5, 6}, 5, HardLevelState::SuperHard, true},
        {"in both lists", {5}, {5}, 5, HardLevelState::Hard, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new container and a new asset, since an asset that has been injected
        // keeps the levels of the case before. The list objects can be reused, as Install
        // overwrites their contents.
        container = di::Container::Create();
        asset = std::make_unique<HardLevelsBaseSO>();
        Install(c.hard, c.superHard);
        Play(c.level);
        const auto levels = Get<HardLevelsBaseSO>();
        EXPECT_EQ(levels->GetLevelState(), c.state);
        // Hard wins over super hard, so being in the hard list and having the Hard state always go
        // together. The same is not true of super hard, which is why the next check uses its own
        // flag.
        EXPECT_EQ(levels->IsCurrentLevelHard(), c.state == HardLevelState::Hard);
        EXPECT_EQ(levels->IsCurrentLevelSuperHard(), c.superHard5);
    }
}

TEST_F(HardLevelsTest, MembershipOfALevelIgnoresTheCurrentLevelAndTheSetsAreBuiltOnce) {
    Install({12}, {13});
    // Level 1 is in neither list, so a true answer below can only come from the level passed in.
    Play(1);
    const auto levels = Get<HardLevelsBaseSO>();
    EXPECT_TRUE(levels->IsLevelHard(12));
    EXPECT_FALSE(levels->IsLevelHard(13));
    EXPECT_TRUE(levels->IsLevelSuperHard(13));
    EXPECT_FALSE(levels->IsCurrentLevelHard());
    // The sets are fixed, but the current level is read at each ask, so the same object changes
    // its answer.
    Play(12);
    EXPECT_TRUE(levels->IsCurrentLevelHard());
    // Editing the list after injection changes nothing.
    hardList->_levelIndex.push_back(1);
    EXPECT_FALSE(levels->IsLevelHard(1));
}

// A level and the names expected for it, in the order in which AskAll asks the variants.
struct NamesCase {
    int level;
    std::vector<std::string> names;
};

TEST_F(HardLevelsTest, EveryBoundVariantNamesTheEditionOfTheCurrentLevel) {
    // A single installation serves all the cases: 1 is in neither list, 10 is hard and 20 is super
    // hard. Only the level moves, so differences in the names come from reading it afresh.
    Install({10}, {20});
    const std::vector<NamesCase> cases = {
        {1,
         {"Popup_LevelPlay", "Popup_CrownTutorialLevelPlay", "Popup_RetryLevel", "Bar_PrePlayADS",
          "Bar_PlayOn_OutOfMove", "Bar_PlayOn_TimeOut", "Bar_PlayOn_OutOfMove_Rewarded",
          "Bar_PlayOn_TimeOut_Rewarded", "Bar_PlayOn_OutOfMove_Rewarded_StepTwo",
          "Bar_PlayOn_TimeOut_Rewarded_StepTwo"}},
        {10,
         {"Popup_LevelPlay_Hard", "Popup_CrownHardTutorialLevelPlay", "Popup_RetryLevel_Hard",
          "Bar_PrePlayADS_Hard", "Bar_PlayOn_OutOfMove_Hard", "Bar_PlayOn_TimeOut_Hard",
          "Bar_PlayOn_OutOfMove_Rewarded_Hard", "Bar_PlayOn_TimeOut_Rewarded_Hard",
          "Bar_PlayOn_OutOfMove_Rewarded_StepTwo_Hard",
          "Bar_PlayOn_TimeOut_Rewarded_StepTwo_Hard"}},
        {20,
         {"Popup_LevelPlay_SuperHard", "Popup_CrownSuperHardTutorialLevelPlay",
          "Popup_RetryLevel_SuperHard", "Bar_PrePlayADS_SuperHard",
          "Bar_PlayOn_OutOfMove_SuperHard", "Bar_PlayOn_TimeOut_SuperHard",
          "Bar_PlayOn_OutOfMove_Rewarded_SuperHard", "Bar_PlayOn_TimeOut_Rewarded_SuperHard",
          "Bar_PlayOn_OutOfMove_Rewarded_StepTwo_SuperHard",
          "Bar_PlayOn_TimeOut_Rewarded_StepTwo_SuperHard"}},
    };
    // Asked in one order, then again after the level moved: each ask answers for the level
    // current at that moment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        EXPECT_EQ(AskAll(), c.names);
    }
    // Going from 20 back to 1 shows that the super hard names stored by the last round do not
    // stick.
    Play(1);
    EXPECT_EQ(AskAll(), cases[0].names);
}

TEST_F(HardLevelsTest, TheStoredNameMovesOnlyWithTheNoArgumentAsk) {
    Install({}, {20});
    Play(20);
    const auto tutorial = Get<HardLevelCrownTutorialVariant>();
    // Level 20 is super hard already, but nothing has asked yet, so the stored name is still the
    // normal one. The ask without an argument returns the new name and stores it.
    EXPECT_EQ(tutorial->PopupName(), "Popup_CrownTutorialLevelPlay");
    EXPECT_EQ(tutorial->SetLevelString(), "Popup_CrownSuperHardTutorialLevelPlay");
    EXPECT_EQ(tutorial->PopupName(), "Popup_CrownSuperHardTutorialLevelPlay");

    const auto retry = Get<HardLevelRetryVariant>();
    // The ask with an argument picks the super hard name too and ignores the given default,
    // because a state exists. It leaves the stored name alone, so PopupName still gives the normal
    // one, while LevelState does report the state.
    EXPECT_EQ(retry->SetLevelString("Popup_Other"), "Popup_RetryLevel_SuperHard");
    EXPECT_EQ(retry->PopupName(), "Popup_RetryLevel");
    EXPECT_EQ(retry->LevelState(), HardLevelState::SuperHard);
}

TEST_F(HardLevelsTest, TheInterfacesReachTheBoundVariantsAndTheUnboundOnesAreAbsent) {
    Install({}, {});
    // Compares the interface binding with the concrete one. The cast brings both to the same
    // pointer type, so equality means one shared object; two instances would each store a popup
    // name of their own.
    EXPECT_EQ(Get<IHardLevelRetryVariant>().get(),
              static_cast<IHardLevelRetryVariant*>(Get<HardLevelRetryVariant>().get()));
    EXPECT_EQ(Get<IHardLevelPrePlayAdsVariant>().get(),
              static_cast<IHardLevelPrePlayAdsVariant*>(Get<HardLevelPrePlayAdsVariant>().get()));
    // These types exist but the installer does not bind them, so they are asked for with
    // TryResolve, which gives null for an absent binding.
    EXPECT_EQ(container->TryResolve<HardLevelPlayOnVariant>(), nullptr);
    EXPECT_EQ(container->TryResolve<HardLevelPlayOnRewardedVariant>(), nullptr);
    EXPECT_EQ(container->TryResolve<IHardLevelPlayOnVariant>(), nullptr);
}

// A variant with no lists to read has no state and keeps what it had; the unbound game-lite
// variant starts on its own bar name.
TEST(HardLevelVariantTest, WithoutAStateTheCurrentNameAndTheCallersDefaultStand) {
    // Made directly, without a container, so nothing has been injected and there is no level state
    // to choose by.
    HardLevelPlayOnVariant gameLite;
    EXPECT_EQ(gameLite.PopupName(), "Bar_GameLitePlayOn");
    EXPECT_EQ(gameLite.SetLevelString(), "Bar_GameLitePlayOn");
    // Without a state the two asks differ: the one with no argument gives the stored name, the
    // other gives back the caller's default.
    EXPECT_EQ(gameLite.SetLevelString("Bar_Fallback"), "Bar_Fallback");
    HardLevelPlayOnRewardedVariant rewarded;
    EXPECT_EQ(rewarded.PopupName(), "Bar_PlayOn_Rewarded");
    // With no state the first argument comes back and none of the three alternatives is chosen.
    EXPECT_EQ(rewarded.VariantAction("current", "h", "s", "n"), "current");
}

// Does not go through Install, so the installer has no asset and no core model is bound either.
// Build must still succeed, the gap must be logged, and a variant must fall back to the name its
// caller passes in.
TEST_F(HardLevelsTest, AMissingAssetIsReportedAndEveryVariantStillAnswers) {
    auto* installer = engine::GameObject::Create("HardLevels")->AddComponent<HardLevelsInstaller>();
    installer->InstallBindings(*container);
    container->Build();
    EXPECT_TRUE(log.Contains("No hard-level asset is set"));
    EXPECT_EQ(Get<IHardLevelRetryVariant>()->SetLevelString("Popup_RetryLevel"),
              "Popup_RetryLevel");
}

}  // namespace
}  // namespace pev
