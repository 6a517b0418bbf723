/*
 * Checks the win streak block on the screens that follow a level: which cat picture it shows for
 * the balloons left, how far the block moves, when it stays hidden, and which lanterns the play-on
 * screen lights. A test first brings the run to a state with wins and losses, then builds a view
 * with Screen, which wires its fields, injects it and runs one frame. Time then passes only
 * through RunSeconds, and the test reads the block's height between steps. The run must be in
 * place before the view is built, because the view picks its picture and movement at its start.
 */
#include "live_events/win_streak/level_end/win_streak_level_end_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "live_events/win_streak/win_streak_run_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {
namespace {

class WinStreakLevelEndViewsTest : public test::WinStreakRunFixture {
  public:
    // The container hands out the same rules and model that Win and Lose change, so an injected
    // view sees the run of the test.
    WinStreakLevelEndViewsTest() {
        container->Bind<WinStreakSystemController>().FromInstance(rules);
        container->Bind<WinStreakDataModel>().FromInstance(model);
        for (int i = 0; i < 3; ++i) {
            auto sprite = std::make_unique<engine::Sprite>();
            sprites.push_back(std::move(sprite));
        }
    }

    // A screen holding the view and its block (inactive, at height 5), built in the frame
    // the test runs next.
    template <class View>
    View* Screen() {
        auto* screen = engine::GameObject::Create("Screen");
        // The screen's x and z differ from the block's, so a test can tell whether the view moved
        // the block under itself while keeping its own height of 5.
        screen->transform()->SetPosition({2, 0, 3});
        block = engine::GameObject::Create("WinStreak");
        block->transform()->SetParent(screen->transform());
        block->transform()->SetPosition({0, 5, 0});
        block->SetActive(false);
        auto* cat = engine::GameObject::Create("Cat")->AddComponent<engine::Image>();
        auto* text = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
        catImage = cat;
        progressText = text;
        View* view = screen->AddComponent<View>([&](View& v) {
            v.winStreakObject = engine::Ref<engine::GameObject>(block);
            // Only the cat views have pictures and an animation switch; another view gets just the
            // block. The switch is copied from animate here, so a test must change it before
            // calling Screen.
            if constexpr (std::is_base_of_v<WinStreakCatViewBase, View>) {
                for (const auto& s : sprites) v.winStreakStatus.emplace_back(s.get());
                v.catImage = engine::Ref<engine::Image>(cat);
                v._isAnimationEnable = animate;
            }
            if constexpr (std::is_same_v<View, WinStreakGameWinUI>)
                v.progressText = engine::Ref<engine::Text>(text);
        });
        // Injection comes after the fields are filled and before the frame runs, so the view has
        // both when it starts.
        container->InjectGameObject(*screen);
        rig.RunFrames(1);
        return view;
    }
    float Height() const { return block->transform()->position().y; }
    // The number of the shown picture counted from 1, which makes it equal to the balloons left; 0
    // means that none of the three is shown. Sprites are compared by address, as they have no
    // content.
    int Picture() const {
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (catImage->sprite() == sprites[i].get()) return static_cast<int>(i) + 1;
        return 0;
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient such as 5.9999 gives 6 frames and not
    // 5.
    void RunSeconds(double seconds) {
        rig.RunFrames(static_cast<int>(seconds / test::PopupRig::kFrame + 0.5));
    }
    void WinsThenLosses(int wins, int losses) {
        for (int i = 0; i < wins; ++i) Win();
        for (int i = 0; i < losses; ++i) Lose();
    }

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::GameObject* block = nullptr;
    engine::Image* catImage = nullptr;
    engine::Text* progressText = nullptr;
    bool animate = true;
};

TEST_F(WinStreakLevelEndViewsTest, GameWinWithThreeBalloonsShowsTheThirdCatAndRisesALittle) {
    WinsThenLosses(6, 0);  // 6 on 3, 5, 8: three balloons
    auto* view = Screen<WinStreakGameWinUI>();
    EXPECT_TRUE(block->activeSelf());
    EXPECT_EQ(Picture(), 3);
    EXPECT_EQ(progressText->text(), "6");
    EXPECT_EQ(view->ShownProgress(), 6);
    EXPECT_FLOAT_EQ(block->transform()->position().x, 2.0f) << "put under the view";
    EXPECT_FLOAT_EQ(block->transform()->position().z, 3.0f);
    // The rise is only 0.01 and takes a second: at 0.5 it is under way, at 1.25 it has ended.
    RunSeconds(0.5);
    EXPECT_GT(Height(), 5.0f);
    EXPECT_LT(Height(), 5.01f);
    RunSeconds(0.75);
    EXPECT_FLOAT_EQ(Height(), 5.01f);
}

TEST_F(WinStreakLevelEndViewsTest, GameWinWithOneBalloonRisesTwoOverThreeSeconds) {
    // Four wins leave three balloons and two losses take two, so the first picture is due.
    WinsThenLosses(4, 2);
    Screen<WinStreakGameWinUI>();
    EXPECT_EQ(Picture(), 1);
    RunSeconds(1.5);
    EXPECT_LT(Height(), 7.0f);
    RunSeconds(1.75);
    EXPECT_FLOAT_EQ(Height(), 7.0f);
}

TEST_F(WinStreakLevelEndViewsTest, RetryMovesTheCatByTheBalloonsLeft) {
    struct Row {
        int losses;
        int picture;
        float end;
        double seconds;
    };
    // The picture is 3 minus the losses. One loss sinks the block by 7.5 and two by 10, over three
    // seconds; with no loss it makes the same small rise as after a won level.
    const Row rows[] = {{1, 2, 5.0f - 7.5f, 3.0}, {2, 1, 5.0f - 10.0f, 3.0}, {0, 3, 5.01f, 1.0}};
    int wins = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.losses);
        // Each row's losses on top of a fresh win, so the balloons start at three.
        WinsThenLosses(wins, 0);
        // Only the first row adds a win, which is enough for the block to show. The later rows get
        // their balloons back from this call.
        model->SetLife(3);
        WinsThenLosses(0, row.losses);
        Screen<WinStreakRetryLevelUI>();
        EXPECT_EQ(Picture(), row.picture);
        RunSeconds(row.seconds * 0.5);
        EXPECT_NE(Height(), row.end);
        // The extra quarter second lets the last frame of the movement land before the exact
        // comparison.
        RunSeconds(row.seconds * 0.5 + 0.25);
        EXPECT_FLOAT_EQ(Height(), row.end);
        wins = 0;
    }
}

TEST_F(WinStreakLevelEndViewsTest, WithAnimationOffNothingMoves) {
    WinsThenLosses(4, 1);
    animate = false;
    Screen<WinStreakRetryLevelUI>();
    EXPECT_EQ(Picture(), 2);
    // Four seconds is longer than the longest movement of three, so a movement that was merely
    // slow would show.
    RunSeconds(4);
    EXPECT_FLOAT_EQ(Height(), 5.0f);
    // A second Screen makes a new block at height 5, so this check does not lean on the first one.
    Screen<WinStreakGameWinUI>();
    RunSeconds(4);
    EXPECT_FLOAT_EQ(Height(), 5.0f);
}

TEST_F(WinStreakLevelEndViewsTest, BlocksStayHiddenBeforeTheFirstWinAndOnceAllIsClaimed) {
    Screen<WinStreakGameWinUI>();
    EXPECT_FALSE(block->activeSelf()) << "before the first win";
    EXPECT_EQ(Picture(), 3) << "the picture is still set on the hidden block";
    // This view has no picture, but it follows the same rule for showing its block.
    Screen<WinStreakPlayOnLoseItemsUI>();
    EXPECT_FALSE(block->activeSelf());

    // Eight wins reach the top total, and the claim goes through the rules, so the model's flag
    // comes from the real path and is not set by hand.
    WinsThenLosses(8, 0);
    rules->ClaimAllRewards(schedule->GetAllUnclaimedRewards());
    ASSERT_TRUE(model->IsAllAvailableRewardsClaimed());
    Screen<WinStreakRetryLevelUI>();
    EXPECT_FALSE(block->activeSelf()) << "all claimed";
}

TEST_F(WinStreakLevelEndViewsTest, ThePlayOnLanternsByLife) {
    WinsThenLosses(1, 0);
    struct Row {
        int life;
        std::vector<bool> lit;    // left, mid, right
        std::vector<bool> unlit;  // left, mid, right
    };
    // The lit and unlit sets are not opposites: with one life the left place has both on, the
    // middle only the lit one and the right neither.
    const Row rows[] = {
        {1, {true, true, false}, {true, false, false}},
        {2, {true, true, true}, {false, false, true}},
        {3, {false, true, false}, {false, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.life);
        model->SetLife(row.life);
        std::vector<engine::GameObject*> lanterns;
        for (const char* name : {"LitL", "LitM", "LitR", "UnlitL", "UnlitM", "UnlitR"})
            lanterns.push_back(engine::GameObject::Create(name));
        // Built here and not with Screen, which does not fill the lantern fields. The block is
        // left unset, so the lanterns must work without it.
        auto* view = engine::GameObject::Create("PlayOn")->AddComponent<WinStreakPlayOnLoseItemsUI>(
            [&](WinStreakPlayOnLoseItemsUI& v) {
                v.lanternEnableLeft = engine::Ref<engine::GameObject>(lanterns[0]);
                v.lanternEnableMid = engine::Ref<engine::GameObject>(lanterns[1]);
                v.lanternEnableRight = engine::Ref<engine::GameObject>(lanterns[2]);
                v.lanternDisableLeft = engine::Ref<engine::GameObject>(lanterns[3]);
                v.lanternDisableMid = engine::Ref<engine::GameObject>(lanterns[4]);
                v.lanternDisableRight = engine::Ref<engine::GameObject>(lanterns[5]);
            });
        container->InjectGameObject(*view->gameObject());
        rig.RunFrames(1);
        std::vector<bool> lit, unlit;
        for (int i = 0; i < 3; ++i) lit.push_back(lanterns[i]->activeSelf());
        for (int i = 3; i < 6; ++i) unlit.push_back(lanterns[i]->activeSelf());
        EXPECT_EQ(lit, row.lit);
        EXPECT_EQ(unlit, row.unlit);
    }
}

}  // namespace
}  // namespace pev
