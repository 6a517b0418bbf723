/*
 * Checks the map button of the win streak: its bar, badge, claim and timer groups, its balloons
 * and the triggers sent to their animator, and the controller that shows or hides the button. The
 * central idea is the difference between the run and the values the map last showed. Build first
 * makes the two equal; a later Win or Lose parts them, and CheckInOut plays the difference and
 * brings the shown values up to date. Most tests use a bare animator that only records triggers,
 * while one loads the shipped controller and follows its states. Frames are run by hand, so the
 * tests can look in the middle of an animation.
 */
#include "live_events/win_streak/map/win_streak_map_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "live_events/win_streak/win_streak_run_fixture.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {
namespace {

using test::Anchor;
using Life = WinStreakMapButtonUI::LifeAnimations;

// The Init triggers are left out on purpose: they are sent when the button is built and must not
// count as something played. The order matters to tests that compare whole lists.
constexpr const char* kPlayTriggers[] = {"LoseTwice_LR", "WinTwice_LR", "LoseOnce_L",
                                         "LoseOnce_R",   "WinOnce_L",   "WinOnce_R"};

TEST(WinStreakLifeAnimationsTest, TriggersByBalloonCounts) {
    struct Row {
        int temp;
        int current;
        std::optional<std::string_view> trigger;
    };
    // The first number is the count last shown, the second the count now. The left balloon goes
    // first and the right one second, so 3 to 2 plays the left loss and 2 to 1 the right; the
    // middle one stays. A count outside 1 to 3 gives no trigger.
    const Row rows[] = {
        {3, 3, std::nullopt}, {3, 1, "LoseTwice_LR"}, {1, 3, "WinTwice_LR"},
        {3, 2, "LoseOnce_L"}, {2, 1, "LoseOnce_R"},   {2, 3, "WinOnce_L"},
        {1, 2, "WinOnce_R"},  {0, 3, std::nullopt},   {4, 1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.temp) + " -> " + std::to_string(row.current));
        EXPECT_EQ(Life::PlayTrigger(row.temp, row.current), row.trigger);
    }
    EXPECT_EQ(Life::InitTrigger(1), std::optional<std::string_view>("Init_Without_LR"));
    EXPECT_EQ(Life::InitTrigger(2), std::optional<std::string_view>("Init_Without_L"));
    // Three balloons need no starting trigger, because the widget rests on the full picture by
    // default.
    EXPECT_EQ(Life::InitTrigger(3), std::nullopt);
    EXPECT_EQ(Life::InitTrigger(0), std::nullopt);
}

// The button as the map builds it, over the run 3, 5, 8, with windows Monday to Tuesday and
// Thursday on (Wednesday has none).
class WinStreakMapButtonTest : public test::WinStreakRunFixture {
  public:
    WinStreakMapButtonTest()
        : WinStreakRunFixture({{3}, {5}, {8, true}}, {{0, 1, "first"}, {3, 7, "second"}}) {
        container->Bind<WinStreakSystemController>().FromInstance(rules);
        container->Bind<WinStreakDataController>().FromInstance(schedule);
        container->Bind<WinStreakDataModel>().FromInstance(model);
        container->Bind<LevelResultDataModel>().FromInstance(results);
        container->Bind<PopupManager>().FromInstance(rig.manager);

        // The controller has the parameters but a single state without transitions. Nothing uses
        // up a trigger, so one that was set stays set and can be read at the end of a test. The
        // balloon pictures are therefore switched by the button's code, not by a clip.
        animatorController = std::make_unique<engine::AnimatorController>();
        for (const char* name : kPlayTriggers)
            animatorController->parameters().push_back(
                {name, engine::AnimatorControllerParameterType::Trigger});
        for (const char* name : {"Init_Without_LR", "Init_Without_L"})
            animatorController->parameters().push_back(
                {name, engine::AnimatorControllerParameterType::Trigger});
        engine::AnimatorControllerLayer layer;
        layer.defaultState = "Idle";
        engine::AnimatorState idle;
        idle.name = "Idle";
        layer.states = {idle};
        animatorController->layers() = {layer};
        animatorController->Validate();
    }

    // The button at the run's state so far, shown values taken from it.
    void Build() {
        // From here on the shown values equal the run, so the button starts with nothing to play.
        // Wins and losses that a test wants to see played must come after Build.
        rules->GetTempDataModel().SyncTempMapData();
        root = engine::GameObject::Create("WinStreakMapButton");
        auto child = [this](const char* name, bool active) {
            auto* object = engine::GameObject::Create(name);
            object->transform()->SetParent(root->transform());
            object->SetActive(active);
            return object;
        };
        // The groups start in the plain state: no badge, no claim, the timer visible. A test that
        // finds the claim visible knows the button turned it on.
        badge = child("Badge", false);
        auto* badgeText = badge->AddComponent<engine::Text>();
        auto* bar = child("Bar", true)->AddComponent<engine::Image>();
        claim = child("Claim", false);
        timer = child("Timer", true);
        auto* widget = child("Balloons", true);
        auto* animator = widget->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(animatorController.get());
        widget->AddComponent<WinStreakMapBalloons>([&](WinStreakMapBalloons& b) {
            auto picture = [&](const char* name) {
                auto* object = engine::GameObject::Create(name);
                object->transform()->SetParent(widget->transform());
                balloons.push_back(object);
                return engine::Ref<engine::GameObject>(object);
            };
            // The order of these calls fixes the indices in balloons: 0 to 2 are lit, and the
            // unlit picture of the same place is 3 further on. LitBalloons depends on it.
            b.balloonLeft = picture("Left");
            b.balloonMid = picture("Mid");
            b.balloonRight = picture("Right");
            b.balloonOffLeft = picture("LeftOff");
            b.balloonOffMid = picture("MidOff");
            b.balloonOffRight = picture("RightOff");
        });
        icon = child("InOutIcon", false);
        auto* inOut = root->AddComponent<MapButtonInOut>();
        inOut->_inOutObjectTransform = engine::Ref<engine::Transform>(icon->transform());
        ui = root->AddComponent<WinStreakMapButtonUI>([&](WinStreakMapButtonUI& b) {
            b._mapButtonInOut = engine::Ref<MapButtonInOut>(inOut);
            b.notifGroup = engine::Ref<engine::GameObject>(badge);
            b.notifCountText = engine::Ref<engine::Text>(badgeText);
            b.progressBar = engine::Ref<engine::Image>(bar);
            b.claimGroup = engine::Ref<engine::GameObject>(claim);
            b.timerGroup = engine::Ref<engine::GameObject>(timer);
            b.lifeAnimator = engine::Ref<engine::Animator>(animator);
        });
        // Injection waits until the whole tree is wired, since it covers the components on the
        // root and the button must find its references when it starts.
        container->InjectGameObject(*root);
        this->bar = bar;
        this->animator = animator;
        this->badgeText = badgeText;
        rig.RunFrames(2);
    }
    // The lit pictures, left to right, as "LM-" (- for an unlit one); "?" where a lit and an
    // unlit picture disagree.
    std::string LitBalloons() const {
        std::string lit;
        const char names[] = {'L', 'M', 'R'};
        for (int i = 0; i < 3; ++i) {
            const bool on = balloons[i]->activeSelf();
            const bool off = balloons[i + 3]->activeSelf();
            lit += on == off ? '?' : on ? names[i] : '-';
        }
        return lit;
    }
    // The list follows the order of kPlayTriggers, not the order in which the triggers were sent.
    std::vector<std::string> PlayedTriggers() const {
        std::vector<std::string> set;
        for (const char* name : kPlayTriggers)
            if (animator->GetTrigger(name)) set.push_back(name);
        return set;
    }
    void RunSeconds(double seconds) {
        rig.RunFrames(static_cast<int>(seconds / test::PopupRig::kFrame + 0.5));
    }
    // Four wins, step 0 claimed, the given balloons left.
    void AtProgress4With(int lives) {
        // Four wins pass the first total of 3, and claiming step 0 leaves no reward open, so the
        // badge starts hidden. Progress 4 is the middle of the rung from 3 to 5, one win before a
        // checkpoint. Losses that leave a balloon do not change the progress.
        for (int i = 0; i < 4; ++i) Win();
        rules->ClaimReward(0, schedule->GetConsumableRewards(0).Copy());
        for (int l = 3; l > lives; --l) Lose();
        ASSERT_EQ(model->Progress(), 4);
        ASSERT_EQ(model->Life(), lives);
    }

    std::unique_ptr<engine::AnimatorController> animatorController;
    // Lit left, mid, right, then unlit left, mid, right.
    std::vector<engine::GameObject*> balloons;
    engine::GameObject* root = nullptr;
    engine::GameObject* badge = nullptr;
    engine::GameObject* claim = nullptr;
    engine::GameObject* timer = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Text* badgeText = nullptr;
    engine::Image* bar = nullptr;
    engine::Animator* animator = nullptr;
    WinStreakMapButtonUI* ui = nullptr;
};

TEST_F(WinStreakMapButtonTest, TheControllerShowsTheButtonOnlyForAShownRunWithSomethingLeft) {
    auto* button = engine::GameObject::Create("WinStreakMapButton");
    button->SetActive(false);
    auto* controllerObject = engine::GameObject::Create("WinStreakMapButtonController");
    // The controller sits on an object of its own, so hiding the button does not switch off the
    // part that has to show it again.
    controllerObject->AddComponent<WinStreakMapButtonController>(
        [&](WinStreakMapButtonController& c) {
            c.mapButtonObject = engine::Ref<engine::GameObject>(button);
        });
    container->InjectGameObject(*controllerObject);
    rig.RunFrames(2);
    EXPECT_FALSE(button->activeSelf()) << "before the run's first win";

    Win();
    // The controller updates the button when this step of the map's sequence is announced, so the
    // test announces it after each change of the run or the level.
    rules->OnSequenceControlWinStreakMapButtonState();
    EXPECT_TRUE(button->activeSelf());

    core->SetCurrentLevel(5);
    rules->OnSequenceControlWinStreakMapButtonState();
    EXPECT_FALSE(button->activeSelf()) << "the run cannot be shown below the feature's level";
    core->SetCurrentLevel(20);
    rules->OnSequenceControlWinStreakMapButtonState();
    ASSERT_TRUE(button->activeSelf());
    // Seven more wins after the first make 8, the top total.
    for (int i = 0; i < 7; ++i) Win();
    ASSERT_TRUE(model->IsCompleted());
    // No announcement follows here; the button must hide because the claim changed the model.
    rules->ClaimAllRewards(schedule->GetAllUnclaimedRewards());
    EXPECT_FALSE(button->activeSelf()) << "everything claimed: hidden by the change itself";

    controllerObject->SetActive(false);
    rules->OnSequenceControlWinStreakMapButtonState();
    // With everything claimed, a listening controller would hide the button at the next
    // announcement. Showing it by hand first makes that visible.
    button->SetActive(true);
    rules->OnSequenceControlWinStreakMapButtonState();
    EXPECT_TRUE(button->activeSelf()) << "a disabled controller hears nothing";
}

class WinStreakMapButtonWinTest : public WinStreakMapButtonTest,
                                  public ::testing::WithParamInterface<int> {};

// Runs with three balloons, where only the progress changes, and with one, where the checkpoint
// also gives back two balloons.
TEST_P(WinStreakMapButtonWinTest, AWinToACheckpointArrivesFillsTheRungAndShowsTheClaim) {
    const int lives = GetParam();
    AtProgress4With(lives);
    Build();
    // The bar spans the rung from 3 to 5, so progress 4 fills (4 - 3) / (5 - 3) = 0.5.
    EXPECT_EQ(ui->UiBarValues(), (std::pair<int, int>{3, 5}));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(LitBalloons(), lives == 3 ? "LMR" : "-M-");

    Win();  // 5: a checkpoint, the balloons refilled
    int finished = 0;
    ASSERT_TRUE(ui->CheckInOut([&] { ++finished; }));
    EXPECT_TRUE(icon->activeSelf()) << "the arrival plays";
    // Waits for the first movement of the bar, so the times below count from the start of the fill
    // and do not depend on how long the arrival takes.
    ASSERT_TRUE(rig.world.App().RunUntil([&] { return bar->fillAmount() > 0.5f; }, 200,
                                         test::PopupRig::kFrame));
    RunSeconds(0.5);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(claim->activeSelf());
    // The fill ends between half a second and a second after it began; the callback, the full bar
    // and the claim are all due by then.
    RunSeconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_FALSE(timer->activeSelf());
    EXPECT_TRUE(badge->activeSelf());
    // Step 1 has just been reached, and step 0 was claimed during the setup, so one reward is
    // open.
    EXPECT_EQ(badgeText->text(), "1");
    EXPECT_EQ(rules->GetTempDataModel().TempMapProgress, 5);
    RunSeconds(2);
    EXPECT_EQ(finished, 1) << "once, at the end of the bar";
    // From one balloon to three is a single double trigger, not two single ones. With three before
    // and after there is nothing to play, even though the run refilled them.
    if (lives == 1)
        EXPECT_EQ(PlayedTriggers(), (std::vector<std::string>{"WinTwice_LR"}));
    else
        EXPECT_TRUE(PlayedTriggers().empty());
    EXPECT_EQ(rules->GetTempDataModel().TempMapLife, 3);
    EXPECT_EQ(LitBalloons(), "LMR");
}

// Two balloons are left out here; the values cover no change at all and the largest change.
INSTANTIATE_TEST_SUITE_P(Balloons, WinStreakMapButtonWinTest, ::testing::Values(3, 1));

TEST_F(WinStreakMapButtonTest, ALossPlaysNoArrivalAndDropsABalloonAfterHalfASecond) {
    AtProgress4With(3);
    Build();
    Lose();
    int finished = 0;
    // The call returns true although no icon arrives: a lost balloon alone is enough for something
    // to play.
    ASSERT_TRUE(ui->CheckInOut([&] { ++finished; }));
    EXPECT_FALSE(icon->activeSelf());
    RunSeconds(0.25);
    EXPECT_TRUE(PlayedTriggers().empty());
    EXPECT_EQ(LitBalloons(), "LMR");
    // The time is now 0.75 seconds, past the half second of waiting. The balloon has dropped, but
    // the callback must still wait for the end of the animation.
    RunSeconds(0.5);
    EXPECT_EQ(PlayedTriggers(), (std::vector<std::string>{"LoseOnce_L"}));
    EXPECT_EQ(LitBalloons(), "-MR");
    EXPECT_EQ(finished, 0);
    RunSeconds(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f) << "the bar stays";
    EXPECT_FALSE(claim->activeSelf());
}

class WinStreakMapButtonBalloonsTest : public WinStreakMapButtonTest,
                                       public ::testing::WithParamInterface<int> {};

TEST_P(WinStreakMapButtonBalloonsTest, TheBalloonsShowTheShownLivesAndALoss) {
    struct Row {
        const char* init;
        const char* lit;
        const char* afterALoss;
    };
    const int lives = GetParam();
    // Indexed by lives - 1. In the first row the loss takes the last balloon, so the run falls
    // back to its checkpoint with three new ones and the picture goes from one to full.
    const Row rows[] = {
        {"Init_Without_LR", "-M-", "LMR"},  // the last balloon lost: back to the checkpoint
        {"Init_Without_L", "-MR", "-M-"},
        {nullptr, "LMR", "-MR"},
    };
    const Row& row = rows[lives - 1];
    AtProgress4With(lives);
    Build();
    EXPECT_EQ(LitBalloons(), row.lit) << "at creation";
    for (const char* init : {"Init_Without_L", "Init_Without_LR"})
        EXPECT_EQ(animator->GetTrigger(init), row.init && std::string(row.init) == init) << init;
    Lose();
    // Called without a callback, which must be allowed.
    ASSERT_TRUE(ui->CheckInOut());
    RunSeconds(0.25);
    EXPECT_EQ(LitBalloons(), row.lit) << "not before half a second";
    // By 1.5 seconds in all, the change has been played and the shown count equals the model's
    // again.
    RunSeconds(1.25);
    EXPECT_EQ(LitBalloons(), row.afterALoss);
    EXPECT_EQ(rules->GetTempDataModel().TempMapLife, model->Life());
}

INSTANTIATE_TEST_SUITE_P(Lives, WinStreakMapButtonBalloonsTest, ::testing::Values(3, 2, 1));

// The widget's controller as shipped: each trigger plays its clip and comes to rest on the
// balloons it leaves.
TEST(WinStreakMapBalloonsAnimatorTest, EachTriggerRestsOnTheBalloonsItLeaves) {
    test::PopupRig rig;
    // The animation types must be registered before the controller asset is loaded.
    engine::RegisterAnimationTypes();
    auto* controller = engine::AssetLibrary::Instance().Load<engine::AnimatorController>(
        "live_events/win_streak/WinStreakMapBalloonsAnimator");
    ASSERT_NE(controller, nullptr);
    struct Row {
        std::vector<const char*> triggers;
        const char* rest;
    };
    // A row lists triggers sent one after the other. A single loss on the right or a win starts
    // from a reduced state, so those rows first bring the widget there: LoseOnce_L leads to
    // Without_L, from which LoseOnce_R leads to Without_LR. The empty row checks the default
    // state.
    const Row rows[] = {
        {{}, "Full"},
        {{"Init_Without_L"}, "Without_L"},
        {{"Init_Without_LR"}, "Without_LR"},
        {{"LoseOnce_L"}, "Without_L"},
        {{"LoseOnce_L", "LoseOnce_R"}, "Without_LR"},
        {{"LoseTwice_LR"}, "Without_LR"},
        {{"Init_Without_LR", "WinTwice_LR"}, "Full"},
        {{"Init_Without_LR", "WinOnce_R"}, "Without_L"},
        {{"Init_Without_L", "WinOnce_L"}, "Full"},
    };
    for (const Row& row : rows) {
        std::string trace;
        for (const char* t : row.triggers) trace += std::string(t) + " ";
        SCOPED_TRACE(trace);
        // A new object per row starts again from the default state, so no row depends on the one
        // before it.
        auto* object = engine::GameObject::Create("Balloons");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        for (const char* trigger : row.triggers) {
            animator->SetTrigger(trigger);
            rig.RunFrames(8);  // a second: the clip and the rest
        }
        rig.RunFrames(1);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, row.rest);
        // A trigger still set would mean that no transition took it, and it could fire later from
        // another state.
        for (const char* trigger : row.triggers) EXPECT_FALSE(animator->GetTrigger(trigger));
        engine::Object::Destroy(object);
    }
}

TEST_F(WinStreakMapButtonTest, ACompletedRunWithNothingNewPlaysNothing) {
    for (int i = 0; i < 8; ++i) Win();
    ASSERT_TRUE(model->IsCompleted());
    // Built after the last win, so the shown values already match the completed run.
    Build();
    int finished = 0;
    // False tells the caller that nothing will play. The callback is then not called at all, so a
    // caller must not wait for it.
    EXPECT_FALSE(ui->CheckInOut([&] { ++finished; }));
    RunSeconds(3);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(PlayedTriggers().empty());
    // Above the top total of 8 there is no next one, which is given as -1; the bar is drawn empty
    // instead of using it.
    EXPECT_EQ(ui->UiBarValues(), (std::pair<int, int>{8, -1}));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f) << "the top total draws an empty bar";
}

TEST_F(WinStreakMapButtonTest, TheBadgeFollowsTheUnclaimedAndTheShownCounts) {
    // One win reaches no step, so the badge starts hidden with an empty text, which is where the
    // first row begins.
    Win();
    Build();
    ASSERT_FALSE(badge->activeSelf());
    // Only the rule itself: the button's own change listener would sync the shown count.
    ui->SetEnabled(false);
    struct Row {
        const char* state;
        int progress;  // 3 reaches one step, 5 two, 1 none
        int shownCount;
        bool shown;
        const char* text;
    };
    // The rows are a sequence: each starts from the badge the row before it left. The text comes
    // from the shown count and not from the unclaimed one, as the third row tells with 3 against
    // 1. In the last row the badge is only hidden and keeps its old text.
    const Row rows[] = {
        {"hidden, 2 unclaimed, none shown yet: stays hidden", 5, 0, false, ""},
        {"hidden, 2 unclaimed, 2 shown: shows them", 5, 2, true, "2"},
        {"shown, 1 unclaimed: the shown count", 3, 3, true, "3"},
        {"shown, none unclaimed: hidden", 1, 3, false, "3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        model->SetProgress(row.progress);
        rules->GetTempDataModel().TempMapUnclaimedRewardCount = row.shownCount;
        // Called directly, so that only this method decides between the two counts written above.
        ui->SetNotificationGroup();
        EXPECT_EQ(badge->activeSelf(), row.shown);
        EXPECT_EQ(badgeText->text(), row.text);
    }
}

TEST_F(WinStreakMapButtonTest, OpeningTheLadderReturnsToTheTimerWithTheShownBar) {
    AtProgress4With(3);
    Build();
    // The win brings the total to 5, so the claim group replaces the timer before the popup opens.
    Win();
    ASSERT_TRUE(ui->CheckInOut());
    RunSeconds(3);
    ASSERT_TRUE(claim->activeSelf());
    rig.manager->OpenPopup("Popup_WinStreak");
    rig.Settle();
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_TRUE(timer->activeSelf());
    // The shown total of 5 now starts the next rung, 5 to 8, so the fill is (5 - 5) / (8 - 5) = 0.
    // The reward is still unclaimed; opening the ladder alone brings the timer back.
    EXPECT_EQ(ui->UiBarValues(), (std::pair<int, int>{5, 8}));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace pev
