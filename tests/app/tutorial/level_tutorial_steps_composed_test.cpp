// The level tutorials' steps on the composed level scene: a small level of two kinds, the
// steps run as the tutorial controller runs them, the board tapped or the signals fired as
// the level flow fires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "boosters/bottom/bottom_booster_ui.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_default_colors.h"
#include "gameplay/goals/goal_ui.h"
#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/image.h"
#include "startup/content_address/custom_url_evaluator.h"
#include "startup/signals/match3d_signals.h"
#include "startup/signals/ui_signals.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "tutorial/steps/level/tutorial_step_boosters.h"
#include "tutorial/steps/level/tutorial_step_items.h"
#include "tutorial/steps/level/tutorial_step_level_ui.h"
#include "tutorial/steps/level/tutorial_step_level_waits.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"

namespace pev {
namespace {

using engine::Color;

// A small level of two kinds, the first its goal.
std::string TwoKinds(int number) {
    return R"({"type": "ScriptableLevelVared3A", "fields": {
      "LevelNumber": )" +
           std::to_string(number) + R"(, "VersionNumber": 1, "LevelEndTime": 90,
      "LevelItems": [
        {"item": {"asset": "gameplay/kinds/Kind_Pill"}, "itemCount": 3, "isItemInGoal": true},
        {"item": {"asset": "gameplay/kinds/Kind_Marble"}, "itemCount": 3, "isItemInGoal": false}
      ]}})";
}

// Runs step routines on the scene, as a tutorial does.
class StepRunner : public engine::Behaviour {};

class LevelTutorialStepsComposedTest : public test::LevelSceneFixture {
  protected:
    static constexpr float kDark = TutorialStepDarkenAllItems::kDarkenFactor;

    // The content address known, so the shipped tutorial containers are bound.
    LevelTutorialStepsComposedTest() {
        if (!CustomUrlEvaluator::IsRemotePathAvailable())
            evaluator = std::make_unique<CustomUrlEvaluator>(std::make_shared<CoreDataModel>());
        world->RunFrames(2);
    }

    // The fixture's player has seen the shipped tutorials: the steps under test run alone.
    void LoadTwoKinds(int currentLevel = 2) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(currentLevel);
        UseLevel("Level_2", TwoKinds(2));
        LoadUntilPlay();
        world->RunSeconds(1.0);
        runner = engine::GameObject::Create("StepRunner")->AddComponent<StepRunner>();
        refs = std::dynamic_pointer_cast<Vared3ATutorialReferences>(
            Scene().Resolve<TutorialReferences>());
        ASSERT_NE(refs, nullptr);
    }

    engine::Coroutine Start(TutorialStepAbstract& step) {
        return runner->StartCoroutine(step.ShowTutorialStep(refs));
    }
    // An action step ends in the frame it starts.
    void Act(TutorialStepAbstract& step) {
        const engine::Coroutine run = Start(step);
        EXPECT_TRUE(run.IsDone());
    }

    std::vector<ItemBase*> OnBoard(int kind = -1) {
        std::vector<ItemBase*> out;
        for (auto* entry : refs->ItemHolder->AllItems()) {
            auto* item = dynamic_cast<ItemBase*>(entry);
            if (item && (kind < 0 || item->ID == kind)) out.push_back(item);
        }
        return out;
    }
    static std::vector<engine::Material*> Materials(ItemBase* item) {
        auto* renderer = item->GetComponent<engine::MeshRenderer>();
        return renderer ? renderer->materials() : std::vector<engine::Material*>{};
    }
    static std::vector<Color> Tints(ItemBase* item) {
        std::vector<Color> out;
        for (auto* m : Materials(item)) out.push_back(m->GetColor("_TintColor"));
        return out;
    }
    static std::vector<Color> Darkened(const std::vector<Color>& colors) {
        std::vector<Color> out;
        for (const Color& c : colors) out.emplace_back(c.r * kDark, c.g * kDark, c.b * kDark, c.a);
        return out;
    }
    // Distinct tints per item so a wrong source colour shows.
    void PaintDistinct() {
        float shade = 0.3f;
        for (ItemBase* item : OnBoard()) {
            for (auto* m : Materials(item))
                m->SetColor("_TintColor", Color(shade, 0.8f, 0.6f, 0.7f));
            shade += 0.05f;
        }
    }
    static bool Outlined(ItemBase* item) {
        auto* outline = item->GetComponent<engine::Outline>();
        return outline && outline->enabled();
    }
    static void OutlinesOff(const std::vector<ItemBase*>& items) {
        for (ItemBase* item : items)
            if (auto* outline = item->GetComponent<engine::Outline>()) outline->SetEnabled(false);
    }
    // The steps' own warnings; the composed game logs others.
    int Warnings() const {
        int n = 0;
        for (const auto& line : log.Messages()) n += line.rfind("TutorialStep", 0) == 0;
        return n;
    }

    std::unique_ptr<CustomUrlEvaluator> evaluator;
    StepRunner* runner = nullptr;
    std::shared_ptr<Vared3ATutorialReferences> refs;
    TutorialStepFetchAllItems fetch;
    TutorialStepDarkenAllItems darken;
    TutorialStepDisableAllItems disable;
    TutorialStepEnableAllItems enableItems;
    TutorialStepHighlightGivenItems highlight;
    TutorialStepRemoveHighlightFromItems removeHighlight;
};

// Darkening reads the captured colours, so twice is once; highlighting lights the first
// `count` of one kind in capture order and never the other kind; removing the highlight gives
// everything back and unlocks it, outlines left on.
TEST_F(LevelTutorialStepsComposedTest, ItemStepsDarkenLockLightAndRestoreTheCapturedTints) {
    LoadTwoKinds();
    PaintDistinct();
    const auto pills = OnBoard(0);
    const auto marbles = OnBoard(1);
    ASSERT_EQ(pills.size(), 3u);
    ASSERT_EQ(marbles.size(), 3u);
    const auto board = OnBoard();
    std::vector<std::vector<Color>> captured;
    for (ItemBase* item : board) captured.push_back(Tints(item));

    Act(fetch);
    EXPECT_EQ(refs->ItemDefaultColorsCarrier->Data.Count(), 6u);
    Act(darken);
    Act(darken);
    for (std::size_t i = 0; i < OnBoard().size(); ++i) {
        EXPECT_EQ(Tints(OnBoard()[i]), Darkened(captured[i])) << i;
        EXPECT_TRUE(OnBoard()[i]->IsClickable()) << "darkening leaves the lock alone";
    }

    // The first pills in capture order: the order of the board's list at the capture.
    struct Row {
        int itemID;
        int count;
        std::size_t litPills;
        std::size_t litMarbles;
    };
    for (const Row& row : {Row{0, 0, 0, 0}, Row{0, 2, 2, 0}, Row{0, 99, 3, 0}, Row{1, 1, 0, 1}}) {
        OutlinesOff(OnBoard());
        Act(darken);
        Act(disable);
        highlight.itemID = row.itemID;
        highlight.count = row.count;
        Act(highlight);
        auto check = [&](const std::vector<ItemBase*>& kind, std::size_t lit) {
            for (std::size_t i = 0; i < kind.size(); ++i) {
                const auto index = std::find(board.begin(), board.end(), kind[i]) - board.begin();
                const bool shouldLight = i < lit;
                const auto& own = captured[static_cast<std::size_t>(index)];
                EXPECT_EQ(Tints(kind[i]), shouldLight ? own : Darkened(own))
                    << "kind " << kind[i]->ID << " item " << i << " count " << row.count;
                EXPECT_EQ(kind[i]->IsClickable(), shouldLight) << i << " count " << row.count;
                EXPECT_EQ(Outlined(kind[i]), shouldLight) << i << " count " << row.count;
            }
        };
        check(pills, row.litPills);
        check(marbles, row.litMarbles);
    }

    Act(removeHighlight);
    for (std::size_t i = 0; i < OnBoard().size(); ++i) {
        EXPECT_EQ(Tints(OnBoard()[i]), captured[i]) << i;
        EXPECT_TRUE(OnBoard()[i]->IsClickable()) << i;
    }
    EXPECT_TRUE(Outlined(marbles[0])) << "the outline stays on";
    Act(disable);
    Act(enableItems);
    for (ItemBase* item : OnBoard()) EXPECT_TRUE(item->IsClickable());
    EXPECT_EQ(Warnings(), 0) << ::testing::PrintToString(log.Messages());
}

// A material named with "outline" in any case keeps its dark tint while the item is lit and
// gets its captured tint back when the highlight is removed.
TEST_F(LevelTutorialStepsComposedTest, OutlineMaterialsStayDarkUnderTheHighlightOnly) {
    LoadTwoKinds();
    ItemBase* pill = OnBoard(0).front();
    auto* renderer = pill->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    engine::Material glow;
    glow.SetName("item glow outline");
    glow.SetColor("_TintColor", Color(0.9f, 0.5f, 0.1f, 0.5f));
    std::vector<engine::Material*> shared = renderer->sharedMaterials();
    shared.push_back(&glow);
    renderer->SetSharedMaterials(shared);
    const std::vector<Color> own = Tints(pill);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_FALSE(IsOutlineMaterialName(Materials(pill)[0]->name()));
    EXPECT_TRUE(IsOutlineMaterialName(Materials(pill)[1]->name()));

    Act(fetch);
    Act(darken);
    highlight.itemID = 0;
    highlight.count = 3;
    Act(highlight);
    EXPECT_EQ(Tints(pill), (std::vector<Color>{own[0], Darkened(own)[1]}));
    Act(removeHighlight);
    EXPECT_EQ(Tints(pill), own);
}

TEST(OutlineMaterialNameTest, ContainsOutlineInAnyLetterCase) {
    struct Row {
        const char* name;
        bool outline;
    };
    for (const Row& row : {Row{"Outline", true}, Row{"Pill_OUTLINE (Instance)", true},
                           Row{"soft outline", true}, Row{"OutLin", false}, Row{"", false},
                           Row{"Out line", false}, Row{"\xC4\xB0outline", true}}) {
        EXPECT_EQ(IsOutlineMaterialName(row.name), row.outline) << row.name;
    }
}

// Items captured only by an earlier capture are out of the map; captured items that flew to
// the holder bar or were destroyed are skipped where they would be touched on the board.
TEST_F(LevelTutorialStepsComposedTest, ASecondCaptureAndItemsThatLeftTheBoard) {
    LoadTwoKinds();
    PaintDistinct();
    Act(fetch);
    Act(darken);
    ItemBase* flown = OnBoard(0).front();
    const std::vector<Color> flownDark = Tints(flown);
    flown->OnSelect();  // to the holder bar
    world->RunFrames(2);
    ASSERT_EQ(OnBoard().size(), 5u);

    Act(fetch);  // the five left, captured dark
    EXPECT_EQ(refs->ItemDefaultColorsCarrier->Data.Count(), 5u);
    EXPECT_EQ(refs->ItemDefaultColorsCarrier->Data.TryGet(flown), nullptr);
    Act(removeHighlight);
    EXPECT_EQ(Tints(flown), flownDark) << "not in the new map";

    // Captured, then gone: one flies away, one is destroyed.
    PaintDistinct();
    std::vector<std::vector<Color>> own;
    for (ItemBase* item : OnBoard()) own.push_back(Tints(item));
    Act(fetch);
    ItemBase* collected = OnBoard(0).front();
    const std::vector<Color> collectedOwn = Tints(collected);
    engine::Object* destroyed = OnBoard(1).front()->gameObject();
    collected->OnSelect();
    engine::Object::Destroy(destroyed);
    world->RunFrames(2);
    ASSERT_EQ(OnBoard().size(), 3u);
    EXPECT_EQ(refs->ItemDefaultColorsCarrier->Data.Count(), 4u);
    Act(darken);
    Act(highlight);
    EXPECT_EQ(Tints(collected), collectedOwn) << "off the board: not darkened";
    for (ItemBase* item : OnBoard()) EXPECT_NE(Tints(item), Darkened(Tints(item)));
    Act(removeHighlight);
    EXPECT_EQ(Tints(collected), collectedOwn);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

// Without a capture in the level every item step other than the capture logs a warning and
// leaves the board as it is.
TEST_F(LevelTutorialStepsComposedTest, ItemStepsWithoutACaptureWarnAndDoNothing) {
    LoadTwoKinds();
    refs->ItemDefaultColorsCarrier->ResetData();
    for (ItemBase* item : OnBoard(1)) item->SetClickable(false);
    std::vector<std::vector<Color>> before;
    for (ItemBase* item : OnBoard()) before.push_back(Tints(item));
    highlight.itemID = 1;
    highlight.count = 3;
    const std::vector<TutorialStepAbstract*> steps{&darken, &disable, &enableItems, &highlight,
                                                   &removeHighlight};
    for (TutorialStepAbstract* step : steps) {
        const int warnings = Warnings();
        Act(*step);
        EXPECT_EQ(Warnings(), warnings + 1);
    }
    for (std::size_t i = 0; i < OnBoard().size(); ++i) {
        EXPECT_EQ(Tints(OnBoard()[i]), before[i]);
        EXPECT_EQ(OnBoard()[i]->IsClickable(), OnBoard()[i]->ID == 0);
    }
}

// While the timer is stopped by the tutorial, the level flow's starts of the countdown do
// nothing.
TEST_F(LevelTutorialStepsComposedTest, StoppedTimerIgnoresTheLevelFlowUntilStarted) {
    LoadTwoKinds();
    GameTopBarUI* bar = refs->GameTopBarUI.Get();
    ASSERT_NE(bar, nullptr);
    TutorialStepStopTimer stop;
    TutorialStepStartTimer start;
    Act(stop);
    const float stopped = bar->RemainingTime();
    refs->GameTopBar->StartTimeCounting();
    world->RunSeconds(2.0);
    EXPECT_EQ(bar->RemainingTime(), stopped);
    Act(start);
    world->RunSeconds(2.0);
    EXPECT_LT(bar->RemainingTime(), stopped - 1.0f);
}

// The waits count from their start only, one kind only, and stop counting at their end.
TEST_F(LevelTutorialStepsComposedTest, WaitsCountOnlyWhatHappensWhileTheyRun) {
    LoadTwoKinds();
    auto bus = Scene().Resolve<di::SignalBus>();
    TutorialStepWaitUntilItemsCollected collect;
    collect.itemID = 0;
    collect.toCollectCount = 0;
    EXPECT_TRUE(Start(collect).IsDone()) << "nothing to collect";

    collect.toCollectCount = 2;
    const engine::Coroutine collecting = Start(collect);
    for (int i = 0; i < 3; ++i) bus->Fire(IGoalEvents::OnItemCollected{1});
    bus->Fire(IGoalEvents::OnItemCollected{0});
    world->RunFrames(2);
    EXPECT_FALSE(collecting.IsDone());
    bus->Fire(IGoalEvents::OnItemCollected{0});
    world->RunFrames(2);
    EXPECT_TRUE(collecting.IsDone());
    bus->Fire(IGoalEvents::OnItemCollected{0});
    EXPECT_EQ(collect._collectedCount, 2);

    // A real tap before the wait does not end it; the next one does.
    TutorialStepWaitForAnyItemSelected selected;
    OnBoard(1)[0]->OnSelect();
    world->RunFrames(2);
    const engine::Coroutine selecting = Start(selected);
    world->RunFrames(3);
    EXPECT_FALSE(selecting.IsDone());
    TutorialStepWaitForItemMoveDone landed;
    const engine::Coroutine landing = Start(landed);
    OnBoard(1)[0]->OnSelect();
    world->RunFrames(2);
    EXPECT_TRUE(selecting.IsDone());
    EXPECT_FALSE(landing.IsDone()) << "still flying";
    ASSERT_TRUE(world->RunUntil([&] { return landing.IsDone(); }, 600));
}

class LevelBoosterStepsComposedTest : public LevelTutorialStepsComposedTest {
  protected:
    BottomBoosterUI* Button(int number) { return BoosterButtonView(refs, number); }
    bool Interactable(int number) { return Button(number)->button->interactable(); }
    Color Face(int number) {
        return Button(number)->gameObject()->GetComponent<engine::Image>()->color();
    }
    // Every modifier of the button at its dark colour, as the tutorial focus leaves it.
    void DarkenButtons() {
        for (int n = 1; n <= 4; ++n) {
            auto* root = Button(n)->gameObject();
            for (auto* m : root->GetComponentsInChildren<OnTutorialFocusChangeImageColor>())
                m->OnChangeToDisabledColor();
            for (auto* m : root->GetComponentsInChildren<OnTutorialFocusChangeTextColor>())
                m->OnChangeToDisabledColor();
        }
    }
};

TEST_F(LevelBoosterStepsComposedTest, ButtonStepsSwitchAndLiftOneButton) {
    LoadTwoKinds(7);
    const Color normal = Face(3);
    TutorialStepEnableAllBoosterButtons all;
    all.enable = false;
    Act(all);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Interactable(n)) << n;

    DarkenButtons();
    ASSERT_NE(Face(3), normal);
    TutorialStepEnableGPBooster3Button freeze;
    freeze.enable = true;
    Act(freeze);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Interactable(n), n == 3) << n;
    EXPECT_EQ(Face(3), normal);
    EXPECT_NE(Face(1), normal);

    TutorialStepEnableGPBooster2Button magnet;
    magnet.enable = false;
    Act(magnet);
    EXPECT_FALSE(Interactable(2));
    EXPECT_EQ(Face(2), normal) << "lifted whatever enable says";

    TutorialStepEnableFreeBannerGPBooster1 banner;
    banner.enable = true;
    Act(banner);
    EXPECT_TRUE(Button(1)->freeGroup->activeSelf());
    EXPECT_FALSE(Button(1)->countGroup->activeSelf());
    banner.enable = false;
    Act(banner);
    EXPECT_FALSE(Button(1)->freeGroup->activeSelf());
    EXPECT_TRUE(Button(1)->countGroup->activeSelf());
}

// The press step waits for the first use of any booster, then closes its popup.
TEST_F(LevelBoosterStepsComposedTest, PressStepEndsAtTheFirstBoosterUseAndClosesItsPopup) {
    LoadTwoKinds(7);
    OwnInBothCopies("GPBooster4", 1);
    auto* press = dynamic_cast<TutorialStepPressBoosterButtonAndOpenPopup*>(
        engine::AssetLibrary::Instance().Load<engine::DataAsset>(
            "tutorial/steps/TutorialStepPressBoosterButton"));
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->tutorialPopup);
    const engine::Coroutine pressing = Start(*press);
    ASSERT_TRUE(world->RunUntil([&] { return TopIs(press->tutorialPopup->name()); }, 300));
    world->RunSeconds(1.0);
    EXPECT_FALSE(pressing.IsDone());

    // The hint takes no tap: the mix button under it is used.
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(Button(4)->transform())));
    ASSERT_TRUE(world->RunUntil([&] { return pressing.IsDone(); }, 600));
    EXPECT_FALSE(Popups()->IsPopupInStack(press->tutorialPopup.Get()));
    EXPECT_EQ(Owned("GPBooster4"), 0);
}

// A booster opens on the level its unlock tutorial is listed under, and stays locked below.
TEST_F(LevelBoosterStepsComposedTest, BoosterIsLockedBelowItsUnlockLevel) {
    struct Row {
        int currentLevel;
        bool undoLocked;
        bool mixLocked;
    };
    for (const Row& row : {Row{2, true, true}, Row{3, false, true}, Row{6, false, false}}) {
        LoadTwoKinds(row.currentLevel);
        world->RunFrames(2);
        EXPECT_EQ(Button(1)->lockObject->activeSelf(), row.undoLocked) << row.currentLevel;
        EXPECT_EQ(Button(4)->lockObject->activeSelf(), row.mixLocked) << row.currentLevel;
    }
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

// A new player's first level: the shipped tutorial locks the pile but the goal items, holds
// the countdown, lets the three lit items be tapped through its hint, and the level is won;
// the tutorial is then on the shown list and not offered again.
class Level1TutorialComposedTest : public test::LevelSceneFixture {
  protected:
    Level1TutorialComposedTest() {
        if (!CustomUrlEvaluator::IsRemotePathAvailable())
            evaluator = std::make_unique<CustomUrlEvaluator>(std::make_shared<CoreDataModel>());
        world->RunFrames(2);
        Project().Resolve<TutorialDataModel>()->ShownTutorialsClear();
    }
    std::unique_ptr<CustomUrlEvaluator> evaluator;
};

TEST_F(Level1TutorialComposedTest, FirstLevelTeachesTheGoalItemsAndIsWonThroughIt) {
    ASSERT_EQ(Project().Resolve<CoreDataModel>()->CurrentLevel(), 1);
    UseShippedLevel(1);
    Load();
    ASSERT_TRUE(world->RunUntil(
        [&] { return Logged("Tutorial Controller | Current Tutorial Started: Level1Tutorial"); },
        3000));
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_TutorialHint"); }, 600));
    world->RunSeconds(2.0);

    auto holder = Scene().Resolve<ItemHolder>();
    for (auto* entry : holder->AllItems()) {
        auto* item = dynamic_cast<ItemBase*>(entry);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsClickable(), item->ID == 0) << "kind " << item->ID;
    }
    // The bottom bar steps back under the focus.
    auto* undo = Find<GameBottomBarUI>()->UndoUI.Get();
    EXPECT_EQ(undo->gameObject()->GetComponent<engine::Image>()->color(),
              ChangeColorBase::kDefaultDisabledColor);
    EXPECT_FALSE(undo->button->interactable());

    auto* bar = Find<GameTopBarUI>();
    const float held = bar->RemainingTime();
    world->RunSeconds(1.0);
    EXPECT_EQ(bar->RemainingTime(), held) << "the countdown waits for the first tap";

    TapGoalItemsUntilWin();
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Win; }, 600))
        << ::testing::PrintToString(log.Messages());
    ASSERT_TRUE(world->RunUntil(
        [&] {
            const auto& shown = Project().Resolve<TutorialDataModel>()->ShownTutorials();
            return std::find(shown.begin(), shown.end(), "Level1Tutorial") != shown.end();
        },
        600));
    EXPECT_FALSE(Popups()->IsPopupInStack(Popups()->GetPopupWithGiveName("Popup_TutorialHint")));
    EXPECT_EQ(Logged("Tutorial Controller | Current Tutorial Started: Level1Tutorial"), 1);
    EXPECT_TRUE(undo->button->interactable()) << "the tutorial hands the boosters back";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0)
        << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

// The undo booster's unlock level: its tutorial gives one unit, lifts and frees that button
// alone and ends when the player uses it.
TEST_F(Level1TutorialComposedTest, UndoTutorialTeachesTheBoosterOnItsUnlockLevel) {
    Project().Resolve<CoreDataModel>()->SetCurrentLevel(3);
    const auto owned = Owned("GPBooster1");
    UseLevel("Level_3", TwoKinds(3));
    ;
    Load();
    ASSERT_TRUE(world->RunUntil(
        [&] { return Logged("Tutorial Controller | Current Tutorial Started: UndoTutorial"); },
        3000));
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_TutorialHint"); }, 600));
    ASSERT_TRUE(world->RunUntil([&] { return State() == GameState::Play; }, 3000));
    world->RunSeconds(1.0);
    EXPECT_EQ(Owned("GPBooster1"), owned + 1);
    auto* bar = Find<GameBottomBarUI>();
    UndoUI* undo = bar->UndoUI.Get();
    EXPECT_TRUE(undo->button->interactable());
    EXPECT_FALSE(bar->MixUI->button->interactable());
    EXPECT_TRUE(undo->freeGroup->activeSelf());
    EXPECT_FALSE(undo->lockObject->activeSelf());
    EXPECT_NE(undo->gameObject()->GetComponent<engine::Image>()->color(),
              ChangeColorBase::kDefaultDisabledColor);
    EXPECT_EQ(bar->MixUI->gameObject()->GetComponent<engine::Image>()->color(),
              ChangeColorBase::kDefaultDisabledColor);

    // Something to take back, landed in the holder bar; then the undo under the hint.
    auto holder = Scene().Resolve<ItemHolder>();
    dynamic_cast<ItemBase*>(holder->AllItems().front())->OnSelect();
    world->RunSeconds(2.0);
    ASSERT_TRUE(engine::UiTestDriver::Tap(PathOf(undo->transform())));
    ASSERT_TRUE(world->RunUntil(
        [&] { return Logged("Tutorial Controller | Current Tutorial Finished: UndoTutorial"); },
        600));
    const auto& shown = Project().Resolve<TutorialDataModel>()->ShownTutorials();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "UndoTutorial"), shown.end());
    EXPECT_EQ(Owned("GPBooster1"), owned);
    EXPECT_FALSE(undo->freeGroup->activeSelf());
    EXPECT_TRUE(bar->MixUI->button->interactable());
    EXPECT_FALSE(Popups()->IsPopupInStack(Popups()->GetPopupWithGiveName("Popup_TutorialHint")));
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace pev
