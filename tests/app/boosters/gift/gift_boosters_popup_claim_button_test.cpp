/*
 * Checks the button that claims a gift from a popup. A press closes the popup, and once it has
 * left the scene a single flight starts with the gift while the map buttons stay locked. The
 * flight's end action unlocks them. The first test drives this frame by frame with a recording
 * flight that ends when the test says so, and the second checks that the shipped popup is wired
 * for the same path.
 */
#include "boosters/gift/gift_boosters_popup_claim_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_item.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

constexpr const char* kGiftPopup = "Popup_GiftClaimTest";

class FakeGiftStep : public engine::DataAsset, public IGiftConsumablesStep {
  public:
    // Two GPBooster1 make a gift whose amount can be recognised in the flight's record.
    FakeGiftStep() {
        gift.ConsumableItems.push_back(std::make_shared<ConsumableItem>("GPBooster1", 2));
    }
    const ConsumableData& GiftToShow() const override { return gift; }
    ConsumableData gift;
};

// Notes each flight with whether the popup was still up, and keeps its end action.
class RecordingGiftFlight : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 start, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        // The base still runs, so the shared references see a real start and their active flag can
        // be checked.
        InOutController::StartInoutSequence(data, start, onEnded, references, source, layerOrder);
        popupUpAtStart.push_back(popup && popup->ObjectInScene);
        // The lookup gives null for a name the set lacks, which is recorded as 0.
        amounts.push_back(data["GPBooster1"] ? data["GPBooster1"]->Amount() : 0);
        layers.push_back(layerOrder);
        sources.push_back(source);
        // The action is passed by non-const reference, so it is copied after the base call to keep
        // any change the base made to it.
        ends.push_back(onEnded);
    }
    Popup* popup = nullptr;
    std::vector<bool> popupUpAtStart;
    std::vector<std::int64_t> amounts;
    std::vector<int> layers;
    std::vector<std::string> sources;
    std::vector<EndAction> ends;
};

TEST(GiftBoostersPopupClaimButton, ClosesThePopupThenFliesOnceWithTheMapLockedUntilTheEnd) {
    test::LogCapture log;
    test::ButtonRig rig(true, {kGiftPopup});
    auto references = std::make_shared<InOutControllerReferences>();
    // The test keeps its own handle on the bound object, to read the active flag during and after
    // the flight.
    rig.container->Bind<InOutControllerReferences>().FromInstance(references);
    auto* activator = engine::GameObject::Create("Activator")->AddComponent<MapButtonsActivator>();
    auto* deactivator =
        engine::GameObject::Create("Deactivator")->AddComponent<MapButtonDeactivator>();
    rig.container->Bind<MapButtonsActivator>().FromInstance(activator);
    rig.container->Bind<MapButtonDeactivator>().FromInstance(deactivator);

    auto* popup = engine::AssetLibrary::Instance().Load<Popup>(
        std::string(PopupManager::kAssetFolder) + kGiftPopup);
    ASSERT_TRUE(popup);
    rig.manager->OpenPopup(popup);
    // The popup needs a few frames to open. Pressing before it is in the scene would not test the
    // closing step.
    rig.RunFrames(5);
    ASSERT_TRUE(popup->ObjectInScene);

    FakeGiftStep step;
    RecordingGiftFlight flight;
    flight.popup = popup;
    auto* button = rig.OnNewButton<GiftBoostersPopupClaimButton>();
    button->tutorialStepGiftConsumables = &step;
    button->giftBoostersPopup = popup;
    button->inOutController = &flight;
    // Two presses in the same frame must lead to one flight. No frame has run yet, so the popup is
    // still closing at the check below.
    button->Button()->Press();
    button->Button()->Press();  // before the popup has gone
    EXPECT_TRUE(flight.amounts.empty()) << "nothing flies while the popup closes";
    rig.RunFrames(10);
    EXPECT_FALSE(popup->ObjectInScene);
    ASSERT_EQ(flight.amounts.size(), 1u) << "one claim per popup";
    // The popup must already be out of the scene at the moment the flight starts, not just by the
    // end of the ten frames.
    EXPECT_EQ(flight.popupUpAtStart, (std::vector<bool>{false}));
    EXPECT_EQ(flight.amounts[0], 2);
    EXPECT_EQ(flight.layers[0], -1);
    EXPECT_EQ(flight.sources[0], "");
    EXPECT_TRUE(log.ContainsExact(MapButtonDeactivator::kLog));
    EXPECT_FALSE(log.ContainsExact(MapButtonsActivator::kLog)) << "locked while it flies";
    EXPECT_TRUE(references->HasAnyInOutActive);

    // The recording flight doesn't finish by itself. Running the kept action stands for the
    // landing, which must unlock the map and clear the active flag.
    flight.ends[0]();
    EXPECT_TRUE(log.ContainsExact(MapButtonsActivator::kLog));
    EXPECT_FALSE(references->HasAnyInOutActive);
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {

TEST(GiftBoostersPopupAsset, ItsClaimButtonFliesTheShippedGiftWithTheDefaultFlight) {
    // Types are registered before the load, as the popup's prefab is built from them.
    tween::RegisterTweenEnums();
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    test::EngineWorld world;
    test::LogCapture log;
    auto* popup = engine::AssetLibrary::Instance().Load<Popup>("popups/Popup_GiftBoosters");
    ASSERT_TRUE(popup) << ::testing::PrintToString(log.Messages());
    ASSERT_TRUE(popup->Prefab());
    auto* button =
        popup->Prefab()->root()->GetComponentInChildren<GiftBoostersPopupClaimButton>(true);
    ASSERT_TRUE(button);
    // The button must point back to the popup it sits in, or a claim would close another one.
    EXPECT_EQ(button->giftBoostersPopup.Get(), popup);
    ASSERT_TRUE(button->inOutController);
    ASSERT_TRUE(button->tutorialStepGiftConsumables);
    EXPECT_EQ(button->tutorialStepGiftConsumables->GiftToShow().ConsumableItems.size(), 4u);
}

}  // namespace
}  // namespace pev
