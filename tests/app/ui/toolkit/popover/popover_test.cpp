/*
 * Checks popovers from opening to closing: their text or rewards, the arrow, the replacement of an
 * open one and the press that dismisses it. The fixture creates a canvas, a popover template fed
 * by a fake catalogue and a container with the installed provider. The tests open popovers through
 * that provider and read the result from its current popover. A frame hook ticks the container, so
 * closing on a press depends on frames being run after the input is injected.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/installers/ui/popover_provider_installer.h"
#include "foundation/date/timer_formatter.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/object_template.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/catalogue/consumable_item_data_helper.h"
#include "ui/toolkit/popover/popover_provider.h"
#include "ui/toolkit/popover/popover_template.h"
#include "ui/toolkit/popover/popover_ui.h"

namespace pev {
namespace {

// One display entry per consumable name, in item order; "UnlimitedEnergy" is unlimited.
class FakeCatalogue : public ConsumableItemDataHelper {
  public:
    // One reference is made per name and then reused, so a test can look up by name the very
    // object the popover received. The unique_ptr keeps its address stable while the map grows.
    // The flag starts as true, so reading false later proves that a call was made with false.
    EntryAmounts GetConsumableItemByData(const ConsumableData& data, bool usePile) override {
        lastUsePile = usePile;
        EntryAmounts entries;
        for (const auto& item : data.ConsumableItems) {
            auto& reference = references[item->Name()];
            if (!reference) reference = std::make_unique<ConsumableItemObjectReference>();
            entries.emplace_back(reference.get(), item->Amount());
        }
        return entries;
    }
    EntryTexts GetConsumableItemByDataString(const ConsumableData&) override { return {}; }
    ConsumableData GetConsumableDataFromDictionary(const ConsumableItemObjectReference*,
                                                   std::int64_t) override {
        return {};
    }
    // The answer rests on identity, not on a property of the reference: only the object made for
    // UnlimitedEnergy counts. Before that name has been requested there is no such object, and the
    // answer is false for every reference.
    bool IsUnlimited(const ConsumableItemObjectReference* reference) const override {
        auto it = references.find(ConsumableNames::UnlimitedEnergy);
        return it != references.end() && it->second.get() == reference;
    }
    std::map<std::string, std::unique_ptr<ConsumableItemObjectReference>> references;
    bool lastUsePile = true;
};

class PopoverTest : public ::testing::Test {
  protected:
    // The reward layout test is built around this number: its cases lie just below it, at it and
    // above it.
    static constexpr int kSlots = 6;

    void SetUp() override {
        engine::RegisterUiTypes();
        engine::Screen::ResetToDefaults();
        engine::EventSystem::EnsureExists();
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        popoverTemplate = BuildTemplate();

        PopoverProviderInstaller().InstallBindings(*container);
        container->Build();
        // As a scene context does: the per-frame list after the behaviours' Update.
        tick = world.App().Loop().AddPhaseHook(
            engine::FramePhase::Update, [this] { container->Tick(); }, 101);
        provider = container->Resolve<PopoverProvider>();
    }
    // The hook is removed first because it calls into the container. In the other order a frame
    // could still tick a container that has been disposed.
    void TearDown() override {
        tick.Reset();
        container->Dispose();
    }

    std::unique_ptr<engine::ObjectTemplate> BuildTemplate() {
        auto made = test::BuildPopoverTemplate(catalogue, kSlots);
        world.RunFrame();
        return made;
    }

    // The popover is read back from the provider because CreatePopover's own result is not used
    // here. With the default arguments the bottom arrow is chosen, at x = 0.
    PopoverUI* OpenText(const std::string& text = "Hello", bool top = false, float x = 0.0f) {
        provider->CreatePopover(*popoverTemplate, top, text, canvas->transform(), x);
        return provider->CurrentPopover();
    }
    PopoverUI* OpenRewards(const ConsumableData& data) {
        provider->CreatePopover(*popoverTemplate, false, data, canvas->transform(), 0.0f);
        return provider->CurrentPopover();
    }
    // Names and amounts all differ, so no two rewards share a catalogue entry. Coins(2) gives
    // Item0 with amount 1 and Item1 with amount 2.
    static ConsumableData Coins(int kinds) {
        ConsumableData data;
        for (int i = 0; i < kinds; ++i)
            data.ConsumableItems.push_back(
                std::make_shared<ConsumableItem>("Item" + std::to_string(i), i + 1));
        return data;
    }
    // The slot's own flag is counted, not its state in the hierarchy, so the result does not
    // depend on whether the popover itself is visible.
    static int ActiveSlots(PopoverUI& ui) {
        int active = 0;
        for (auto& slot : ui._rewardObjects) active += slot->activeSelf() ? 1 : 0;
        return active;
    }

    // Members are destroyed from the last to the first, so the engine world outlives everything
    // built in it, and the catalogue outlives the template that was built with it.
    test::EngineWorld world;
    FakeCatalogue catalogue;
    engine::GameObject* canvas = nullptr;
    std::unique_ptr<engine::ObjectTemplate> popoverTemplate;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<PopoverProvider> provider;
    Subscription tick;
};

TEST_F(PopoverTest, TheProviderIsTickedByTheContainerAndAPopoverReplacesTheOpenOne) {
    EXPECT_EQ(container->TickableCount(), 1u);
    auto* text = OpenText("Chest");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsTextPopover());
    EXPECT_EQ(text->_popoverText->text(), "Chest");
    EXPECT_FALSE(text->_rewardGroup->activeSelf());

    auto* rewards = OpenRewards(Coins(2));
    ASSERT_NE(rewards, nullptr);
    // The old popover is used only as an address from here on, since opening the second one has
    // replaced it.
    EXPECT_NE(rewards, text);
    EXPECT_FALSE(rewards->IsTextPopover());
    EXPECT_FALSE(catalogue.lastUsePile);
    // The child count is read after a frame, so that the removal of the replaced popover has taken
    // effect. One child then means that only the new one is left on the canvas.
    world.RunFrame();
    EXPECT_EQ(canvas->transform()->childCount(), 1u);
    EXPECT_EQ(provider->CurrentPopover(), rewards);
    // Faded in over 0.2 s from its first frame.
    world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(rewards->_canvasGroup->alpha(), 1.0f);
}

TEST_F(PopoverTest, RewardLayoutAmountsAndSlots) {
    struct Case {
        int kinds;
        int columns;
        int shown;
        bool error;
    };
    // Five rewards stay in one column and six switch to two. Eight also use two columns but exceed
    // the six slots: six are shown, two are dropped and exactly one error names both numbers.
    for (const Case& c : {Case{5, 1, 5, false}, Case{6, 2, 6, false}, Case{8, 2, 6, true}}) {
        // A new capture for each case keeps the error of one case out of the count of the next.
        test::LogCapture log;
        auto* ui = OpenRewards(Coins(c.kinds));
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->_gridLayoutGroup->constraintCount(), c.columns) << c.kinds;
        EXPECT_EQ(ActiveSlots(*ui), c.shown) << c.kinds;
        EXPECT_EQ(log.Count(engine::LogType::Error), c.error ? 1 : 0) << c.kinds;
        if (c.error) {
            EXPECT_TRUE(log.Contains("8 rewards but only 6 slots"));
        }
        EXPECT_FALSE(ui->_popoverText->gameObject()->activeSelf());
    }

    ConsumableData mixed{ConsumableItem(ConsumableNames::UnlimitedEnergy, 3600),
                         ConsumableItem(ConsumableNames::VirtualCurrency, 40)};
    auto* ui = OpenRewards(mixed);
    // For an unlimited item the amount is a duration in seconds, so 3600 is shown as a time, while
    // the 40 stays a plain number. The leading "1" rules out the raw "3600", and the length check
    // rules out a number without its unit.
    const std::string hours = ui->_rewardTexts[0]->text();
    EXPECT_EQ(hours, TimerFormatter::GetFormattedTimeForReward(3600));
    EXPECT_EQ(hours.substr(0, 1), "1");
    EXPECT_GT(hours.size(), 1u);
    EXPECT_EQ(ui->_rewardTexts[1]->text(), "40");
    EXPECT_EQ(ui->_rewardImages[1]->sprite(),
              catalogue.references[ConsumableNames::VirtualCurrency]->sprite.Get());
}

TEST_F(PopoverTest, OnlyTheChosenArrowIsShownAtTheGivenX) {
    auto* ui = OpenText("t", true, 321.0f);
    EXPECT_TRUE(ui->_topArrow->activeSelf());
    EXPECT_FALSE(ui->_bottomArrow->activeSelf());
    // The given x is a world position, so it is compared with position() and not with the position
    // relative to the popover.
    EXPECT_FLOAT_EQ(ui->_topArrow->transform()->position().x, 321.0f);

    auto* bottom = OpenText("t", false, -50.0f);
    EXPECT_FALSE(bottom->_topArrow->activeSelf());
    EXPECT_TRUE(bottom->_bottomArrow->activeSelf());
    EXPECT_FLOAT_EQ(bottom->_bottomArrow->transform()->position().x, -50.0f);
}

// A click ends with a pointer release, and the popover opens in that same frame. The provider must
// not take this release for a dismissal, or a popover opened by a button would vanish at once.
TEST_F(PopoverTest, ANewPressClosesItButTheReleaseOfTheOpeningClickDoesNot) {
    auto* opener = engine::GameObject::CreateUI("Opener", canvas->transform());
    opener->rectTransform()->SetSizeDelta({300, 300});
    opener->AddComponent<engine::Image>();
    auto* button = opener->AddComponent<engine::Button>();
    auto clicked = button->onClick.Subscribe([this] { OpenText("From a click"); });
    const auto point = engine::UiTestDriver::ScreenPointOf("Canvas/Opener");
    ASSERT_TRUE(point.has_value());

    engine::Input::InjectPointerDown(*point);
    world.RunFrame();
    EXPECT_EQ(provider->CurrentPopover(), nullptr);
    engine::Input::InjectPointerUp(*point);
    world.RunFrame();  // the click opens it; the release is listed as ended
    auto* popover = provider->CurrentPopover();
    ASSERT_NE(popover, nullptr);
    // Further frames show that the release does not close the popover late either, for example at
    // the provider's next tick.
    world.RunFrames(3);
    ASSERT_EQ(provider->CurrentPopover(), popover);

    // A second pointer presses away from the opener, because a full click on the opener would
    // create another popover. The popover is expected to be gone before this pointer is released.
    engine::Input::InjectPointerDown({10, 10}, 1);
    world.RunFrame();
    EXPECT_EQ(provider->CurrentPopover(), nullptr);  // closed in the frame of the press
    engine::Input::InjectPointerUp({10, 10}, 1);
    world.RunFrame();
    EXPECT_EQ(canvas->transform()->childCount(), 1u);  // only the opener is left
}

}  // namespace
}  // namespace pev
