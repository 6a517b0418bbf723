/*
 * Steps a hand-built popup through its opening animation and checks the order and timing of the
 * stages: the character walks in, the bar grows, the boxes appear one by one, and after a pause
 * the tap object replaces the bar. Activating the popup starts the sequence and deactivating it
 * stops it. Tests advance a world with fixed 0.05 s frames until a visible state is reached, then
 * compare the time taken within two frames.
 */
#include "sequence/chain_elements/new_qiro_update_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

class NewQiroUpdateManagerTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.05;

    NewQiroUpdateManagerTest() {
        popup = GameObject::Create("View_NewQiroFirstTimeUpdate");
        // Inactive before the component is added, so the animation does not begin until a test
        // opens the popup, when all fields below are filled.
        popup->SetActive(false);
        character = GameObject::Create("Character", popup->transform());
        target = GameObject::Create("CharacterTarget", popup->transform());
        // The height of 2 differs from the character's, so a walk that also moved vertically would
        // be noticed.
        target->transform()->SetPosition({5, 2, 0});
        bar = GameObject::Create("Bar", popup->transform());
        tap = GameObject::Create("TapToContinue", popup->transform());
        manager = popup->AddComponent<NewQiroUpdateManager>();
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(GameObject::Create("Box", popup->transform()));
            manager->itemBoxes.emplace_back(boxes.back());
        }
        manager->itemBoxesScaleDuration = 0.25f;
        manager->itemBoxesNextItemDuration = 0.5f;
        manager->character = character;
        manager->characterTarget = target->transform();
        manager->characterMoveDuration = 0.5f;
        manager->bar = bar;
        manager->tapToContinue = tap;
    }

    static float Scale(GameObject* o) { return o->transform()->localScale().x; }
    // Returns the simulated seconds needed, 0 if the condition already holds. The limit of 400
    // frames is 20 s, after which the test is marked failed but carries on.
    double RunUntil(const std::function<bool()>& done) {
        int frames = 0;
        while (!done() && frames < 400) {
            world.RunFrame();
            ++frames;
        }
        EXPECT_TRUE(done());
        return frames * kFrame;
    }
    // The state expected directly after opening, before any frame has run.
    void ExpectReset() {
        for (auto* box : boxes) EXPECT_FLOAT_EQ(Scale(box), 0.0f);
        EXPECT_FLOAT_EQ(Scale(bar), 0.0f);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_FALSE(tap->activeSelf());
        EXPECT_TRUE(character->activeSelf());
    }

    test::EngineWorld world{kFrame};
    GameObject* popup = nullptr;
    GameObject* character = nullptr;
    GameObject* target = nullptr;
    GameObject* bar = nullptr;
    GameObject* tap = nullptr;
    std::vector<GameObject*> boxes;
    NewQiroUpdateManager* manager = nullptr;
};

TEST_F(NewQiroUpdateManagerTest, TheStepsFollowEachOtherEveryTimeThePopupOpens) {
    // The second round opens a popup left with full-size boxes and the tap object showing, so
    // ExpectReset then proves that opening restores everything.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        // The previous round left the character at the target, so it is put back to give the walk
        // a distance to cover.
        character->transform()->SetPosition({-3, 1, 0});
        popup->SetActive(true);
        ExpectReset();

        // The character walks only sideways; the bar waits for it.
        const double walk = RunUntil([&] { return bar->activeSelf(); });
        EXPECT_NEAR(walk, 0.5, 2 * kFrame);
        EXPECT_NEAR(character->transform()->position().x, 5.0f, 1e-4f);
        EXPECT_NEAR(character->transform()->position().y, 1.0f, 1e-4f);

        // The bar grows over 0.1 s before the first box moves.
        RunUntil([&] { return Scale(boxes[0]) > 0.0f; });
        EXPECT_FLOAT_EQ(Scale(bar), 1.0f);

        // One box after the other.
        RunUntil([&] { return Scale(boxes[1]) > 0.0f; });
        // Boxes start 0.5 s apart and take 0.25 s to grow, so the first is finished when the
        // second begins.
        EXPECT_FLOAT_EQ(Scale(boxes[0]), 1.0f);
        EXPECT_FLOAT_EQ(Scale(boxes[2]), 0.0f);
        RunUntil([&] { return Scale(boxes[2]) >= 1.0f; });
        EXPECT_TRUE(bar->activeSelf());
        EXPECT_FALSE(tap->activeSelf());

        // The 2 s pause, then the tap-to-continue replaces the bar.
        const double pause = RunUntil([&] { return tap->activeSelf(); });
        EXPECT_NEAR(pause, 2.0, 2 * kFrame);
        EXPECT_FALSE(bar->activeSelf());

        popup->SetActive(false);
    }
}

TEST_F(NewQiroUpdateManagerTest, TheBoxesWaitTheirStartDelay) {
    popup->SetActive(true);
    RunUntil([&] { return Scale(bar) >= 1.0f; });
    // Timed from the bar's full size, so its own 0.1 s of growth is not part of the delay.
    const double delay = RunUntil([&] { return Scale(boxes[0]) > 0.0f; });
    EXPECT_NEAR(delay, 0.5, 2 * kFrame);
}

TEST_F(NewQiroUpdateManagerTest, ClosingMidwayStopsTheAnimation) {
    popup->SetActive(true);
    RunUntil([&] { return bar->activeSelf(); });
    popup->SetActive(false);
    // 100 frames are 5 s. From the bar's appearance the rest would take about 0.1 + 0.5 + 1.5 + 2
    // = 4.1 s, so an animation still running would have shown the tap object.
    for (int i = 0; i < 100; ++i) world.RunFrame();
    EXPECT_FALSE(tap->activeSelf());
    EXPECT_FLOAT_EQ(Scale(boxes[0]), 0.0f);
}

}  // namespace
}  // namespace pev
