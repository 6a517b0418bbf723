/*
 * The tests drive the coin and star bars in a simulated engine world and check what their texts,
 * plus buttons and scale show. Both bars are built by a container that binds one PlayerData under
 * the id "UIPlayerData", and changing that object's consumables is how a test makes a bar react. A
 * bar is put together inactive, given its text and button, and then enabled; after that the test
 * changes an amount and steps frames. The coin text runs to a new amount over a second, while the
 * star text has to change at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/bars/coin_top_bar_ui.h"
#include "economy/bars/star_top_bar_ui.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Frames of an eighth of a second, so the count-up's steps land on exact values.
constexpr double kFrame = 0.125;

// The world is the first member, so it is built before the container and the player data and
// destroyed after them. The constructor body runs once all three exist.
class TopBarTest : public ::testing::Test {
  protected:
    TopBarTest() {
        // The starting amounts matter: tests that set no coins first expect the texts "100" and
        // "3".
        display->SetConsumableData(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 100),
                           ConsumableItem(ConsumableNames::MetaCurrency, 3)});
        container->Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
    }

    // Made inactive, so the fields are in place before it first enables.
    CoinTopBarUI* NewCoinBar() {
        auto* object = engine::GameObject::CreateUI("CoinBar");
        object->SetActive(false);
        auto* bar = container->InstantiateComponent<CoinTopBarUI>(*object);
        bar->coinCountText = engine::GameObject::CreateUI("Count", object->transform())
                                 ->AddComponent<engine::Text>();
        bar->plusButton = engine::GameObject::CreateUI("Plus", object->transform());
        // Hidden on purpose, so that a plus button found active after enabling must have been
        // shown by the bar itself.
        bar->plusButton->SetActive(false);
        object->SetActive(true);
        return bar;
    }
    StarTopBarUI* NewStarBar() {
        auto* object = engine::GameObject::CreateUI("StarBar");
        object->SetActive(false);
        auto* bar = container->InstantiateComponent<StarTopBarUI>(*object);
        bar->starCountText = engine::GameObject::CreateUI("Count", object->transform())
                                 ->AddComponent<engine::Text>();
        bar->plusButton = engine::GameObject::CreateUI("Plus", object->transform())
                              ->AddComponent<engine::Button>();
        // Here the hidden state is what the test expects to survive enabling, unlike on the coin
        // bar. The field holds the Button component, so the switching goes through its object.
        bar->plusButton->gameObject()->SetActive(false);
        object->SetActive(true);
        return bar;
    }
    // The amount is absolute: after a start at 100, SetCoins(250) makes the bar aim for 250, not
    // 350.
    void SetCoins(std::int64_t amount) {
        display->ConsumableData().Set(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, amount)});
    }
    static std::string Text(const CoinTopBarUI& bar) { return bar.coinCountText->text(); }

    test::EngineWorld world{kFrame};
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
};

// Half a second in, the text must be midway. From 100 to 250 that is 100 + 150 / 2 = 175, and from
// 250 down to 150 it is 250 - 100 / 2 = 200.
TEST_F(TopBarTest, TheCoinCountRunsToTheNewAmountOverOneSecondBothWays) {
    struct Case {
        std::int64_t from, to;
        std::string atHalf;
    };
    for (const Case& c : {Case{100, 250, "175"}, Case{250, 150, "200"}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        SetCoins(c.from);
        auto* bar = NewCoinBar();
        EXPECT_EQ(Text(*bar), std::to_string(c.from));

        SetCoins(c.to);
        EXPECT_EQ(Text(*bar), std::to_string(c.from)) << "at 0 s the old amount still shows";
        // The count-up waits for the next frame; four frames make half a second.
        world.RunFrames(4);
        EXPECT_EQ(Text(*bar), c.atHalf);
        // Seven frames make 0.875 s, so the text is still short of the target. The eighth frame
        // completes the second and must land exactly on it.
        world.RunFrames(3);
        EXPECT_NE(Text(*bar), std::to_string(c.to)) << "the last step lands after one second";
        world.RunFrames(1);
        EXPECT_EQ(Text(*bar), std::to_string(c.to));
        world.RunFrames(5);
        EXPECT_EQ(Text(*bar), std::to_string(c.to));
        // The old bar goes, and a frame passes, before the next case sets its own start amount and
        // builds a new bar.
        engine::Object::Destroy(bar->gameObject());
        world.RunFrame();
    }
}

TEST_F(TopBarTest, ANewerCountUpWinsAndNoEarlierOneWritesAfterIt) {
    // Taken before the bar exists, so the later comparison counts only what the bar adds to
    // routines that were already running.
    const std::size_t idle = world.Runtime().Routines().ActiveCount();
    auto* bar = NewCoinBar();
    SetCoins(150);
    // Three frames are 0.375 s, so the count-up to 150 is still under way when 300 arrives.
    world.RunFrames(3);
    SetCoins(300);
    // Left running, the first would write its own step before the second one every frame.
    EXPECT_EQ(world.Runtime().Routines().ActiveCount(), idle + 1) << "one count-up at a time";
    std::vector<std::string> shown;
    // Fifteen frames are 1.875 s, well past the second that the new count-up needs.
    for (int i = 0; i < 15; ++i) {
        world.RunFrame();
        shown.push_back(Text(*bar));
    }
    EXPECT_EQ(shown.back(), "300");
    // From the second change on the text only rises, towards 300.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(std::stoll(shown[i - 1]), std::stoll(shown[i]))
            << ::testing::PrintToString(shown);
    // Nothing of the first count-up (which would end on 150) comes after.
    world.RunFrames(10);
    EXPECT_EQ(Text(*bar), "300");
}

TEST_F(TopBarTest, ADisabledBarIgnoresChangesAndShowsTheAmountAtOnceWhenEnabled) {
    auto* bar = NewCoinBar();
    EXPECT_TRUE(bar->plusButton->activeSelf()) << "the coin bar shows its plus button";
    bar->gameObject()->SetActive(false);
    SetCoins(420);
    world.RunFrames(3);
    EXPECT_EQ(Text(*bar), "100");
    // Enabling has to read the current amount itself, because the change to 420 came while the bar
    // was not reacting.
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(Text(*bar), "420");
    world.RunFrames(12);
    EXPECT_EQ(Text(*bar), "420") << "no count-up started for a change made while disabled";

    bar->ClosePlusButton();
    EXPECT_FALSE(bar->plusButton->activeSelf());
    bar->OpenPlusButton();
    EXPECT_TRUE(bar->plusButton->activeSelf());
}

TEST_F(TopBarTest, TheStarBarJumpsToTheNewAmountAndKeepsItsPlusButtonAsSet) {
    auto* bar = NewStarBar();
    EXPECT_EQ(bar->starCountText->text(), "3");
    EXPECT_FALSE(bar->plusButton->gameObject()->activeSelf());
    // No frame runs between the change and the check, so the bar must write 3 + 1 = 4 while the
    // change is being made. A count-up like the coin bar's would still show 3 here.
    display->ConsumableData().Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(bar->starCountText->text(), "4");
    bar->OpenPlusButton();
    EXPECT_TRUE(bar->plusButton->gameObject()->activeSelf());
}

TEST_F(TopBarTest, TheBumpEndsAtScaleOneAndTheFinalRefreshReadsTheDisplayCopy) {
    auto* bar = NewCoinBar();
    bar->InOutTargetActions();
    // Starting at the resting scale means that a bar which never grows fails the check below.
    float peak = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Steps shorter than the fixture's frame sample the bump three times within its first 0.15
        // s.
        world.RunFrame(0.05);
        peak = std::max(peak, bar->transform()->localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);

    // The text is set directly, as a landing flight would leave it.
    bar->coinCountText->SetText("0");
    // The player data still holds 100, so the text can only return from "0" to "100" if this call
    // reads the amount again.
    bar->CompleteActions();
    EXPECT_EQ(Text(*bar), "100");
}

}  // namespace
}  // namespace pev
