// The bank at a won level: the coins by the level's kind up to the step's capacity, the
// carrier for the map, and the game-win piggy screen that holds the win until it closes.

#include "live_features/piggy_bank/win/piggy_bank_win_ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "live_features/piggy_bank/piggy_bank_test_support.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "ticks/win/win_result_ticks.h"
#include "ui/audio/recording_audio_controller.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

using test::PiggyUtc;

constexpr const char* kScreenKey = "popups/Screen_PiggyBank_GameWin";

// Hard levels 10 and 45, super-hard 25 and 45; the win worth TickPrepareLevelEndData's coins.
class PiggyBankWinTest : public test::PiggyBankFixture {
  protected:
    PiggyBankWinTest() {
        // Done before Screen loads the animator controller and the clips from the library.
        engine::RegisterAnimationTypes();
        // Level 45 is in both lists on purpose, to fix which kind wins when they overlap.
        hardList->_levelIndex = {10, 45};
        superList->_levelIndex = {25, 45};
        hardLevels->hardLevels = engine::Ref<HardLevelSO>(hardList.get());
        hardLevels->superHardLevels = engine::Ref<HardLevelSO>(superList.get());
        // This container lives for the constructor alone. It injects the core data into the level
        // lists, which the fixture owns.
        auto levels = di::Container::Create();
        levels->Bind<CoreDataModel>().FromInstance(core);
        levels->Bind<HardLevelsBaseSO>().FromInstance(hardLevels.get()).AsSingle().NonLazy();
        levels->QueueForInject(hardLevels.get());
        levels->Build();
        levelEnd->Data = std::make_shared<LevelEndDataVared3A>();
        levelEnd->Data->coinFromGameWin = TickPrepareLevelEndData::kCoinFromGameWin;
        // A plain stand-in for the screen's view.
        engine::AssetLibrary::Instance().Unload(kScreenKey);
        engine::AssetLibrary::Instance().LoadFromJson(
            kScreenKey,
            {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
        Create();
        bank->StartPiggyBank();
    }
    ~PiggyBankWinTest() override { engine::AssetLibrary::Instance().Unload(kScreenKey); }

    // Wins `level`: the list has raised the current level before the step runs.
    void Win(int level) {
        // The reward therefore has to look one level back: Win(10) sets the current level to 11
        // and must still pay for the hard level 10.
        core->SetCurrentLevel(level + 1);
        auto* tick =
            engine::GameObject::Create("TickPiggyBankReward")->AddComponent<TickPiggyBankReward>();
        // The level lists belong to a unique_ptr of the fixture, so the shared pointer handed over
        // has an empty deleter; a normal one would delete them twice.
        tick->Construct(
            bank,
            di::WithId<"GameWinPiggyBankReward",
                       std::shared_ptr<TickPiggyBankReward::CoinsCarrier>>(coins),
            std::shared_ptr<HardLevelsBaseSO>(hardLevels.get(), [](auto*) {}), core,
            di::WithId<"LevelEndData", std::shared_ptr<TickPiggyBankReward::LevelEndCarrier>>(
                levelEnd));
        // Done as soon as it is started, with no frame run in between.
        EXPECT_TRUE(tick->StartCoroutine(tick->Tick()).IsDone()) << "it never waits";
    }
    // The showing step, started; its routine's handle.
    engine::Coroutine Show() {
        auto* tick =
            engine::GameObject::Create("TickShowPiggyPopup")->AddComponent<TickShowPiggyPopup>();
        tick->Construct(rig.manager, bank);
        auto routine = tick->StartCoroutine(tick->Tick());
        // Two frames give the popup time to open, or the attempt time to fail, before the caller
        // looks at the handle.
        rig.RunFrames(2);
        return routine;
    }
    bool ScreenOpen() {
        // Looks in the whole stack, so the screen counts as open even with another popup on top of
        // it.
        return rig.manager->IsPopupInStack(
            rig.manager->GetPopupWithGiveName(piggy_bank_win::kGameWinScreen));
    }
    // The screen's own component over the shipped animator, as the view holds it.
    PiggyBankGameWinScreenUI* Screen() {
        auto* object = engine::GameObject::Create("View_PiggyBankGameWin");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(
            engine::AssetLibrary::Instance().Load<engine::AnimatorController>(
                "popups/views/PiggyBankGameWinAnimator"));
        auto* spawn = engine::GameObject::Create("SpawnPos")->transform();
        // References and services are set inside the callback, so that the component has them
        // before its first frame.
        return object->AddComponent<PiggyBankGameWinScreenUI>([&](PiggyBankGameWinScreenUI& s) {
            s._animator = engine::Ref<engine::Animator>(animator);
            s._piggyFull = engine::Ref<engine::AnimationClip>(
                engine::AssetLibrary::Instance().Load<engine::AnimationClip>(
                    "popups/views/PiggyBankGameWin_Full"));
            s._piggyNormal = engine::Ref<engine::AnimationClip>(
                engine::AssetLibrary::Instance().Load<engine::AnimationClip>(
                    "popups/views/PiggyBankGameWin_Normal"));
            s._spawnPos = engine::Ref<engine::Transform>(spawn);
            s._piggySizeMultiplier = 1.5f;
            s.Construct(rig.manager, audio, bank);
        });
    }

    test::PopupRig rig;
    // The fixture owns the lists and the other objects get plain references to them. `hardLevels`
    // refers to the two lists and is declared after them, so it is destroyed first.
    std::unique_ptr<HardLevelSO> hardList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelSO> superList = std::make_unique<HardLevelSO>();
    std::unique_ptr<HardLevelsBaseSO> hardLevels = std::make_unique<HardLevelsBaseSO>();
    std::shared_ptr<TickPiggyBankReward::CoinsCarrier> coins =
        std::make_shared<TickPiggyBankReward::CoinsCarrier>();
    std::shared_ptr<TickPiggyBankReward::LevelEndCarrier> levelEnd =
        std::make_shared<TickPiggyBankReward::LevelEndCarrier>();
    std::shared_ptr<test::RecordingAudioController> audio =
        std::make_shared<test::RecordingAudioController>();
};

TEST_F(PiggyBankWinTest, AWinAddsItsCoinsByTheLevelsKind) {
    struct Case {
        int level;
        std::int32_t coins;
    };
    std::int32_t collected = 0;
    // A plain level gives 20 coins, a hard one 60 and a super-hard one 100; level 45, which is
    // both, counts as hard. The sum runs 20, 80, 180, 240 and stays below the capacity of 300, so
    // no win is cut short.
    for (const Case& c : {Case{9, 20}, Case{10, 60}, Case{25, 100}, Case{45, 60}}) {
        SCOPED_TRACE(c.level);
        Win(c.level);
        collected += c.coins;
        EXPECT_EQ(coins->Data, c.coins) << "the map shows this win's coins";
        EXPECT_EQ(model->CurrentStepTempProgress(), collected);
    }
    // A win raises the collected coins and not the shown ones; that is left to the views.
    EXPECT_EQ(model->CurrentStepProgress(), 0);
}

TEST_F(PiggyBankWinTest, AWinFillsTheStepToItsCapacityAndTheScreenPlaysTheFullPiggy) {
    // A hard level is worth 60, but there is room for 10. The carrier must hold what really went
    // in, or the map would show coins that the bank did not take.
    model->SetCurrentStepTempProgress(290);
    Win(10);
    EXPECT_EQ(coins->Data, 10);
    EXPECT_EQ(model->CurrentStepTempProgress(), 300);
    // Created after the win, so that the screen finds the step full and chooses the "Full" clip.
    auto* screen = Screen();
    rig.RunFrames(1);
    EXPECT_EQ(screen->_animator->GetCurrentAnimatorStateInfo(0).name, "Full");
    // The multiplier given in Screen ends up as the scale of the spawn position.
    EXPECT_FLOAT_EQ(screen->_spawnPos->localScale().x, 1.5f);
    // With the frame before, 17 frames or 2.125 s, enough for both sounds to be played in order.
    rig.RunFrames(16);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"PiggyBankSounds/Swoosh",
                                                       "PiggyBankSounds/CoinIntoPiggy"}));
}

TEST_F(PiggyBankWinTest, AFullStepKeepsTheCarrierAndStillShowsTheScreen) {
    model->SetCurrentStepTempProgress(300);
    // A value that no win here would give, so that any write to the carrier is noticed, even one
    // of zero.
    coins->SetData(7);
    Win(9);
    EXPECT_EQ(coins->Data, 7) << "not written: the map still shows the last win";
    EXPECT_EQ(model->CurrentStepTempProgress(), 300);
    auto shown = Show();
    EXPECT_TRUE(ScreenOpen());
    EXPECT_FALSE(shown.IsDone());
}

TEST_F(PiggyBankWinTest, NoRunningBankAddsNothingShowsNothingAndDoesNotWait) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    for (const Case& c : {Case{"not started", [&] { model->SetPlayerStartingDate(0); }},
                          Case{"finished", [&] { clock->now = PiggyUtc(2025, 3, 17, 8); }},
                          Case{"completed", [&] { model->SetCurrentStep(4); }}}) {
        SCOPED_TRACE(c.what);
        // The cases share the clock and the model, so each begins again at a running bank. The
        // step is not set back by this loop, which is why the completed case comes last.
        clock->now = PiggyUtc(2025, 3, 11, 10);
        bank->StartPiggyBank();
        c.arrange();
        // Builds a new bank over the same model, so the arranged state is what it starts from and
        // not a change made under a running bank.
        Create();
        // A marker that shows whether the win wrote to the carrier at all.
        coins->SetData(-1);
        Win(9);
        EXPECT_EQ(coins->Data, -1);
        EXPECT_EQ(model->CurrentStepTempProgress(), 0);
        auto shown = Show();
        EXPECT_TRUE(shown.IsDone());
        EXPECT_FALSE(ScreenOpen());
    }
}

TEST_F(PiggyBankWinTest, OnlyTheScreensOwnCloseEndsTheWait) {
    // No win is needed: the bank runs since the constructor, and that is enough for the screen to
    // open.
    auto shown = Show();
    ASSERT_TRUE(ScreenOpen());
    rig.manager->OpenPopupAdditively("Popup_A", false);
    rig.Settle();
    rig.manager->ClosePopup("Popup_A", false);
    rig.Settle();
    EXPECT_FALSE(shown.IsDone()) << "another popup's close";
    rig.manager->ClosePopup(piggy_bank_win::kGameWinScreen, false);
    rig.Settle();
    EXPECT_TRUE(shown.IsDone());
}

TEST_F(PiggyBankWinTest, TheScreenClosesItselfAfterItsClipAndTheWinGoesOn) {
    auto shown = Show();
    ASSERT_TRUE(ScreenOpen());
    Screen();
    rig.RunFrames(11);  // 1.375 s of the 1.5 s clip
    EXPECT_FALSE(shown.IsDone());
    // Now 17 frames or 2.125 s, past the end of the clip, so the screen must be gone and the
    // waiting step released.
    rig.RunFrames(6);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(shown.IsDone());
}

TEST_F(PiggyBankWinTest, AScreenThatCannotOpenLetsTheWinGoOnAtOnce) {
    // Under the screen's name something that is no popup.
    engine::AssetLibrary::Instance().Unload(kScreenKey);
    engine::AssetLibrary::Instance().LoadFromJson(
        kScreenKey, {{"type", "AnimationClip"}, {"fields", {{"length", 1.0}}}});
    // With no screen to close, a wait for its close would hold up the win for good. The step must
    // end by itself and leave a log line.
    auto shown = Show();
    EXPECT_TRUE(shown.IsDone());
    EXPECT_TRUE(rig.log.Contains(TickShowPiggyPopup::kNotOpened));
}

}  // namespace
}  // namespace pev
