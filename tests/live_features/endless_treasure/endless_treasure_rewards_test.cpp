/*
 * Checks how the rewards of a treasure step are laid out, drawn and flown to the player's bars.
 * The layout, scale, chest sprite and popover rules are tested by direct calls. The claim flights
 * run on a fixture: Slot makes an icon, Claim starts its coroutine on the rig's runner, RunFrames
 * moves time on and Display reads what has landed. The icons share one float controller asset, so
 * a later start takes it from an earlier one, and each amount must still land exactly once, even
 * when the treasure popup closes halfway.
 */
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "economy/inout/fake_flight_items.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "foundation/models/core_data_model.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/endless_treasure_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/screen.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

// The names carry the list position, which is what lets the layout test check order. Items(2)
// gives Item0 with amount 1 and Item1 with amount 2; Items(0) gives an empty list.
ConsumableData Items(std::size_t n) {
    ConsumableData data;
    for (std::size_t i = 0; i < n; ++i)
        data.ConsumableItems.push_back(
            std::make_shared<ConsumableItem>("Item" + std::to_string(i), static_cast<int>(i) + 1));
    return data;
}

std::vector<std::size_t> Sizes(const EndlessTreasureRewardsContent::Slots& slots) {
    return {slots[0].size(), slots[1].size(), slots[2].size()};
}

TEST(EndlessTreasureRewardsContentTest, ItemsFillTheThreeSlotsByTheirCount) {
    struct Case {
        std::size_t n;
        std::vector<std::size_t> sizes;
    };
    // Up to six items the first two slots hold one each and the last takes the rest. From seven
    // on, the last two slots fill up to four and the first takes what remains: 10 is 2 + 4 + 4.
    // Past twelve the first slot counts from one again, so 13 items show only nine.
    const std::vector<Case> cases = {
        {0, {0, 0, 0}},  {1, {1, 0, 0}},  {2, {1, 1, 0}},  {3, {1, 1, 1}},  {4, {1, 1, 2}},
        {5, {1, 1, 3}},  {6, {1, 1, 4}},  {7, {1, 4, 2}},  {8, {1, 4, 3}},  {9, {1, 4, 4}},
        {10, {2, 4, 4}}, {11, {3, 4, 4}}, {12, {4, 4, 4}}, {13, {1, 4, 4}}, {14, {2, 4, 4}},
        {15, {3, 4, 4}}, {16, {4, 4, 4}},
    };
    for (const auto& c : cases) {
        const ConsumableData data = Items(c.n);
        const auto slots = EndlessTreasureRewardsContent::DistributeItems(data);
        EXPECT_EQ(Sizes(slots), c.sizes) << c.n << " items";
        // In list order: the shown items are the first ones.
        std::size_t index = 0;
        // The index runs on from slot to slot and is not reset. With 7 items the first slot must
        // hold Item0, the second Item1 to Item4 and the last Item5 and Item6.
        for (const auto& slot : slots)
            for (const auto& item : slot)
                EXPECT_EQ(item.Name(), "Item" + std::to_string(index++)) << c.n << " items";
    }
    // The list is not const here, so a distribution that took items out of it would show up as a
    // smaller size.
    ConsumableData ten = Items(10);
    (void)EndlessTreasureRewardsContent::DistributeItems(ten);
    EXPECT_EQ(ten.ConsumableItems.size(), 10u) << "the step's reward is not touched";
}

TEST(EndlessTreasureRewardsContentTest, TwoSlotsShrinkTo08AndThreeTo06OnlyWhenAsked) {
    EndlessTreasureRewardsContent content;
    // With the flag still off, two slots keep the full size.
    EXPECT_EQ(content.GetScaleMultiplier(2), 1.0f);
    content.shouldAdjustScale = true;
    EXPECT_EQ(content.GetScaleMultiplier(1), 1.0f);
    EXPECT_EQ(content.GetScaleMultiplier(2), 0.8f);
    EXPECT_EQ(content.GetScaleMultiplier(3), 0.6f);
}

TEST(EndlessTreasureChestHelperTest, StepsShareASpriteAndAZeroStepKeepsTheFirst) {
    // The sprites are owned here and the helper only refers to them. Declared first, they are
    // destroyed after the helper.
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    EndlessTreasureChestHelper helper;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(std::make_unique<engine::Sprite>());
        helper.defaultEndlessTreasureChestList.emplace_back(sprites.back().get());
    }
    // Three steps share a sprite by whole division: 2 / 3 is sprite 0, 3 / 3 is sprite 1 and 10 /
    // 3 is sprite 3. Step 40 would give 13, so it is held at the last of the four.
    helper.endlessTreasureChestStep = 3;
    for (int step : {0, 1, 2}) EXPECT_EQ(helper.GetChestObject(step), sprites[0].get()) << step;
    EXPECT_EQ(helper.GetChestObject(3), sprites[1].get());
    for (int step : {9, 10, 40}) EXPECT_EQ(helper.GetChestObject(step), sprites[3].get()) << step;
    // Zero would be a division by zero, so the helper must catch it and return the first sprite
    // for every step tried here.
    helper.endlessTreasureChestStep = 0;
    for (int step : {0, 5, 100}) EXPECT_EQ(helper.GetChestObject(step), sprites[0].get()) << step;

    // A helper without sprites must answer null and write to the log. The capture has to exist
    // before the calls to see that line.
    EndlessTreasureChestHelper empty;
    test::LogCapture log;
    EXPECT_EQ(empty.GetRandomChestSprite(), nullptr);
    EXPECT_EQ(empty.GetChestObject(2), nullptr);
    EXPECT_TRUE(log.Contains(EndlessTreasureChestHelper::kNoSprites));
}

TEST(EndlessTreasureChestTest, APopoverOpensTowardTheMiddleFromTheHalvedWidth) {
    test::EngineWorld world;
    auto* object = engine::GameObject::Create("Chest");
    auto* chest = object->AddComponent<EndlessTreasureChest>();
    auto* arrow = engine::GameObject::Create("Arrow")->transform();
    chest->popoverArrowPosition = engine::Ref<engine::Transform>(arrow);
    struct Case {
        int width;
        float x;
        bool right;
    };
    // The half is a whole number, and a position equal to it counts as right. For a width of 1081
    // the half is 540, so x 540 is right; a half of 540.5 would have made it left.
    for (const Case& c : {Case{1080, 540.0f, true}, Case{1080, 539.0f, false},
                          Case{1081, 540.0f, true}, Case{1081, 539.5f, false}}) {
        engine::Screen::SetResolution(c.width, 1920);
        arrow->SetPosition({c.x, 100.0f, 0.0f});
        EXPECT_EQ(chest->IsThatInfoTransformAtRightOfTheScreen(), c.right)
            << "x " << c.x << " of " << c.width;
    }
    // The resolution is global state, so it is put back for the tests that run afterwards.
    engine::Screen::ResetToDefaults();
}

// The claim flights of a step's slots over a real popup stack: a float flight per slot, all
// on one shared controller asset, as the shipped templates have it.
class EndlessTreasureClaimFlightTest : public test::TreasureScheduleFixture {
  protected:
    static constexpr const char* kScreen3 = "Screen_EndlessTreasure3x";
    // The order matters: Slot picks a name by its index and Display returns the amounts in the
    // same order.
    static constexpr const char* kNames[] = {"VirtualCurrency", "GPBooster1", "GPBooster2"};

    EndlessTreasureClaimFlightTest() {
        for (const char* name : {kScreen3, "Screen_EndlessTreasure6x"}) {
            const std::string key = std::string("popups/") + name;
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key,
                {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", "tests/popup/View_A"}}}}}});
            keys.push_back(key);
        }
        Start(test::ScheduleText());
        system = std::make_shared<EndlessTreasureSystemController>();
        // The system shares the runner that the rig steps, so RunFrames also advances the
        // coroutines it starts.
        system->_coroutineRunner = engine::Ref<CoroutineRunner>(rig.runner);
        system->Construct(controller, model, clock, nullptr, rig.manager,
                          std::make_shared<CoreDataModel>(), liveEvent, nullptr);

        RegisterFakeFlightItem();
        // The list of flights is static and outlives a test. Without clearing it, the first entry
        // could belong to an earlier test.
        FakeFlightItem::Flights().clear();
        auto* original = engine::GameObject::Create("Item");
        original->AddComponent<FakeFlightItem>();
        // The template is taken from a live object, which is then destroyed so that it does not
        // stay in the scene beside the flying copies.
        itemTemplate = engine::ObjectTemplate::FromObject(*original);
        engine::Object::Destroy(original);
        for (const char* name : kNames) {
            auto entry = std::make_unique<ConsumableItemObjectReference>();
            // The entry gets a plain pointer and the catalogue refers to the entry, so the fixture
            // keeps both the template and the entries alive.
            entry->inOutObject = itemTemplate.get();
            catalogue->keyData.emplace_back(name);
            catalogue->valueData.emplace_back(entry.get());
            entries.push_back(std::move(entry));
            // Each bar starts at zero, so what Display returns is exactly what has landed. The
            // item must also exist, because Display dereferences the lookup.
            display->ConsumableData().ConsumableItems.push_back(
                std::make_shared<ConsumableItem>(name, 0));
        }
        // The lookup is rebuilt after both lists are filled, since names and entries were pushed
        // straight into the data.
        catalogue->RebuildObjectReferences();
        flight->_consumableDataItemHelper = catalogue.get();
        references->UIPlayerData = display;
        references->CoroutineRunner = engine::Ref<CoroutineRunner>(rig.runner);
        references->InOutReferenceHolder =
            engine::GameObject::Create("Holder")->AddComponent<InOutMapTargetReferenceHolder>();
    }
    ~EndlessTreasureClaimFlightTest() override {
        // The system goes first, while the rig and the popup assets it works with still exist.
        system->Dispose();
        for (const auto& key : keys) engine::AssetLibrary::Instance().Unload(key);
    }

    // A slot of the item at `index`, as the rewards area makes it.
    EndlessTreasureRewardIcon* Slot(std::size_t index, std::int64_t amount) {
        auto* icon = engine::GameObject::Create("Icon")->AddComponent<EndlessTreasureRewardIcon>();
        // Every slot gets the same controller asset, which sets up the contest that the closing
        // test relies on.
        icon->floatInOutController = engine::Ref<FloatInOutController>(flight.get());
        icon->Construct(references, engine::Ref<CoroutineRunner>(rig.runner), rig.manager, system);
        icon->InitEndlessTreasureConsumableData(
            ConsumableData{ConsumableItem(kNames[index], amount, -1)});
        return icon;
    }
    // The coroutines start in slot order before any frame runs, so the last slot in the list is
    // the last to take the shared asset.
    void Claim(const std::vector<EndlessTreasureRewardIcon*>& slots) {
        for (auto* slot : slots) rig.runner->TryStartCoroutine(slot->StartTreasureClaimAnimation());
    }
    std::vector<std::int64_t> Display() {
        return {display->ConsumableData()[kNames[0]]->Amount(),
                display->ConsumableData()[kNames[1]]->Amount(),
                display->ConsumableData()[kNames[2]]->Amount()};
    }

    // Declared before the other members, the rig is destroyed after them, so its runner and
    // manager outlast what refers to them.
    test::PopupRig rig;
    std::vector<std::string> keys;
    std::shared_ptr<EndlessTreasureSystemController> system;
    std::unique_ptr<engine::ObjectTemplate> itemTemplate;
    std::vector<std::unique_ptr<ConsumableItemObjectReference>> entries;
    std::unique_ptr<ConsumableItemUIHelper> catalogue = std::make_unique<ConsumableItemUIHelper>();
    std::unique_ptr<FloatInOutController> flight = std::make_unique<FloatInOutController>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
};

TEST_F(EndlessTreasureClaimFlightTest, FlightsStartHalfAUnitUpAndLandTheirShareOnce) {
    auto* coins = Slot(0, 25);
    coins->transform()->SetPosition({2.0f, 3.0f, 0.0f});
    Claim({coins, Slot(1, 2)});
    // Two frames are enough for a flight to exist but not to finish. The slot sits at y 3, so the
    // start must be at 3.5 with x unchanged.
    rig.RunFrames(2);
    ASSERT_FALSE(FakeFlightItem::Flights().empty());
    EXPECT_EQ(FakeFlightItem::Flights()[0].start.x, 2.0f);
    EXPECT_EQ(FakeFlightItem::Flights()[0].start.y, 3.5f);
    rig.RunFrames(40);
    EXPECT_EQ(Display(), (std::vector<std::int64_t>{25, 2, 0}));
    EXPECT_TRUE(coins->Flight()->Landed());
}

TEST_F(EndlessTreasureClaimFlightTest, AnotherPopupsCloseKeepsTheFlightsAndStopsListening) {
    rig.manager->OpenPopup(kScreen3, true);
    rig.manager->OpenPopup("Popup_A", true);
    rig.Settle();
    Claim({Slot(0, 25), Slot(1, 2), Slot(2, 3)});
    // One frame lets the claims begin, so that they are listening when the other popup closes.
    rig.RunFrames(1);
    rig.manager->ClosePopup("Popup_A");
    rig.RunFrames(2);
    // Only the first close after the claim counts: the treasure's close no longer kills.
    rig.manager->ClosePopup(kScreen3);
    rig.RunFrames(40);
    EXPECT_EQ(FakeFlightItem::Kills(), 0);
    EXPECT_EQ(Display(), (std::vector<std::int64_t>{25, 2, 3}));
}

TEST_F(EndlessTreasureClaimFlightTest, ClosingTheTreasureKillsTheFlightsAndTheBarsStillCatchUp) {
    rig.manager->OpenPopup(kScreen3, true);
    rig.Settle();
    // The kill counter is static as well. It is zeroed so that the later check counts only this
    // close.
    FakeFlightItem::Kills() = 0;
    auto* first = Slot(0, 25);
    Claim({first, Slot(1, 2), Slot(2, 3)});
    rig.RunFrames(1);
    // This has to hold for the test to mean anything: had a share landed already, the amounts
    // after the close would not prove that the close paid them.
    ASSERT_EQ(Display(), (std::vector<std::int64_t>{0, 0, 0})) << "nothing landed yet";
    rig.manager->ClosePopup(kScreen3);
    rig.RunFrames(2);
    EXPECT_GT(FakeFlightItem::Kills(), 0);
    EXPECT_EQ(Display(), (std::vector<std::int64_t>{25, 2, 3}));
    // The first slot's sequence lost the shared asset to the later starts: it must not land
    // its share a second time.
    rig.RunFrames(60);
    EXPECT_EQ(Display(), (std::vector<std::int64_t>{25, 2, 3}));
    EXPECT_TRUE(first->Flight()->Landed());
}

}  // namespace
}  // namespace pev
