/*
 * Builds the decoration screen's progress bar over a scripted room and checks its count text, its
 * slider and its chest markers. The tests first store the room progress, then call Build to make
 * the loader and the bar, and then Wake, whose room start makes the bar read the progress. Build
 * has to follow Progress and precede Wake, so that the bar is already there when the start is
 * signalled. Later changes reach the bar through SetProgressBar or through another ConceptStarted
 * signal.
 */
#include "meta/screen/decoration_lotus_progress_bar_ui.h"

#include <gtest/gtest.h>

#include "meta/screen/screen_rig.h"
#include "platform/engine/ui/image.h"

namespace pev {
namespace {

// The marker positions are fractions of this width: step 7 of 10 lands at x = 0.7 * 700 = 490.
constexpr float kWidth = 700.0f;
// Seconds a fill takes; running the world for half of it catches the slider between its old and
// new value.
constexpr float kFill = 0.5f;

// The bar of the decoration screen over the map's room loader: room 2 has 10 quests.
class ProgressBarTest : public ::testing::Test {
  protected:
    // A key is "room.step" with the step read as a whole number, so "2.10" means step 10. "1.5"
    // belongs to another room and must give no marker in room 2.
    explicit ProgressBarTest(std::vector<std::string> rewards = {"2.3", "2.7", "2.10", "1.5"})
        : rig(rewards) {}

    // A separate void method because fatal gtest assertions can't be used in a constructor. The
    // loader comes first so that it is bound in the container before the bar is instantiated from
    // it.
    void Build() {
        rig.MakeLoader();
        auto* object = engine::GameObject::CreateUI("ProgressBar");
        auto* fill = engine::GameObject::CreateUI("Fill", object->transform());
        slider = object->AddComponent<engine::Slider>();
        slider->SetFillRect(fill->rectTransform());
        text = engine::GameObject::CreateUI("Count", object->transform())
                   ->AddComponent<engine::Text>();
        auto* chests = engine::GameObject::CreateUI("Chests", object->transform());
        chests->rectTransform()->SetSizeDelta({kWidth, 60.0f});
        bar = rig.container->InstantiateComponent<DecorationLotusProgressBarUI>(*object);
        bar->progressBarSlider = slider;
        bar->progressBarText = text;
        bar->progressBarFillDuration = kFill;
        bar->chestContainer = chests->rectTransform();
        auto& library = engine::AssetLibrary::Instance();
        bar->chestTemplate = engine::Ref<const engine::ObjectTemplate>(
            library.Load<engine::ObjectTemplate>("decoration/screen/ProgressChest"));
        bar->chestSprite = library.Load<engine::Sprite>("art/atlases/Chest_Closed");
        bar->tickSprite = library.Load<engine::Sprite>("art/atlases/Icon_Tick");
        ASSERT_TRUE(bar->chestTemplate);
        ASSERT_TRUE(bar->chestSprite && bar->tickSprite);
    }
    engine::Sprite* MarkerSprite(std::size_t i) const {
        return bar->ChestObjects().at(i)->GetComponent<engine::Image>()->sprite();
    }
    float MarkerX(std::size_t i) const {
        return bar->ChestObjects().at(i)->rectTransform()->anchoredPosition().x;
    }

    test::ScreenRig rig;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    DecorationLotusProgressBarUI* bar = nullptr;
};

TEST_F(ProgressBarTest, ARoomStartShowsTheCountTheBarAndAMarkerPerRewardStep) {
    // Any stored value above 0 counts as a done quest, whichever variation it is: 1, 1, 2, 3 make
    // 4 of 10.
    rig.Progress(2, {1, 1, 2, 3, 0, 0, 0, 0, 0, 0});
    Build();
    ASSERT_TRUE(rig.Wake());
    EXPECT_EQ(text->text(), "4/10");
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    ASSERT_EQ(bar->ChestObjects().size(), 3u);
    EXPECT_EQ(bar->RewardSteps(), (std::vector<int>{3, 7, 10}));
    const float expected[] = {0.3f, 0.7f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(MarkerX(i), expected[i] * kWidth) << i;
        EXPECT_EQ(bar->ChestObjects()[i]->transform()->parent(), bar->chestContainer->transform());
        const auto scale = bar->ChestObjects()[i]->transform()->localScale();
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_EQ(scale.z, 0.0f);
    }
    // Four done quests have passed step 3 but not steps 7 and 10, so just the first marker gets
    // the tick.
    EXPECT_EQ(MarkerSprite(0), bar->tickSprite.Get());
    EXPECT_EQ(MarkerSprite(1), bar->chestSprite.Get());
    EXPECT_EQ(MarkerSprite(2), bar->chestSprite.Get());
}

TEST_F(ProgressBarTest, CompletingAQuestFillsOverTheDurationThenCountsAgain) {
    rig.Progress(2, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0});
    Build();
    ASSERT_TRUE(rig.Wake());
    // The model changes before the bar is told, so the fill has a new count to end on: from 4/10
    // to 5/10.
    rig.model->ChangeQuestVariation(2, 5, 1);
    bar->SetProgressBar(1);
    rig.world.RunSeconds(kFill / 2);
    EXPECT_GT(slider->value(), 0.4f);
    EXPECT_LT(slider->value(), 0.5f);
    EXPECT_EQ(text->text(), "4/10");
    // 0.75 s have now passed in total, more than the 0.5 s of the fill; the text changes at the
    // end of the fill, not at its start.
    rig.world.RunSeconds(kFill);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(text->text(), "5/10");
    EXPECT_EQ(bar->CurrentProgress(), 5.0f);
}

TEST_F(ProgressBarTest, ARoomWithoutRewardsHasNoMarkers) {
    // None of the fixture's reward keys names room 3.
    rig.Progress(3, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Build();
    ASSERT_TRUE(rig.Wake());
    EXPECT_TRUE(bar->ChestObjects().empty());
    EXPECT_EQ(bar->chestContainer->transform()->childCount(), 0u);
    EXPECT_EQ(text->text(), "0/9");
}

TEST_F(ProgressBarTest, ANewRoomStartDestroysThePreviousMarkers) {
    rig.Progress(2, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0});
    Build();
    ASSERT_TRUE(rig.Wake());
    // A copy of the list, since the bar replaces its own; the old entries test false once their
    // objects are destroyed.
    const auto old = bar->ChestObjects();
    ASSERT_EQ(old.size(), 3u);
    // The tick reaches the second marker once seven quests are done.
    EXPECT_EQ(MarkerSprite(1), bar->tickSprite.Get());
    rig.bus->Fire<IConceptEvents::ConceptStarted>();
    // The destruction gets a frame to go through before the old markers and the child count are
    // checked.
    rig.world.RunFrame();
    for (const auto& marker : old) EXPECT_FALSE(marker) << "an old marker is still there";
    EXPECT_EQ(bar->ChestObjects().size(), 3u);
    EXPECT_EQ(bar->chestContainer->transform()->childCount(), 3u);
}

}  // namespace
}  // namespace pev
