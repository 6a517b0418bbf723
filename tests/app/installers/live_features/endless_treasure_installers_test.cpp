// The shipped endless-treasure assets as the game loads them, and the treasure in the
// project context.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "live_events/schedule/scheduled_live_event_data_list_with_default.h"
#include "live_features/endless_treasure/buttons/endless_treasure_event_handler.h"
#include "live_features/endless_treasure/buttons/rewarded_ad_treasure.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "live_features/endless_treasure/data/endless_treasure_shift_animation_duration_helper.h"
#include "live_features/endless_treasure/notification/local_notification_endless_treasure.h"
#include "live_features/endless_treasure/popup/endless_treasure_popup_ui.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "platform/base/json_fields.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/resources.h"
#include "purchases/products/kestrova_products.h"
#include "startup/contexts/pev_project_context.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// The parsed schedule file together with the treasure taken from its default event, so that a test
// can check both sides of one read.
struct ShippedTreasure {
    ScheduledLiveEventDataListWithDefault schedule;
    EndlessTreasure treasure;
};

// Loads the schedule text, fills the schedule from it, then parses the default event's data into
// the treasure. The checks are EXPECTs because a GoogleTest ASSERT can only be used in a function
// that returns void. With no text the struct comes back default-constructed, after the failure has
// been recorded.
ShippedTreasure ReadShipped() {
    ShippedTreasure shipped;
    const auto text =
        engine::Resources::LoadText(EndlessTreasureLiveEventProvider::kResourcesFilePath);
    EXPECT_TRUE(text.has_value());
    if (!text) return shipped;
    EXPECT_TRUE(json::DeserializeInto(*text, shipped.schedule));
    // The lambda returns its input unchanged, so Parser receives the event's data as plain text
    // and does the decoding itself.
    shipped.treasure =
        EndlessTreasureLiveEvent::Parser(shipped.schedule.DefaultLiveEvent().GetDataAs<std::string>(
            "", [](const std::string& t) { return t; }));
    return shipped;
}

TEST(ShippedEndlessTreasureAssetsTest, TheDefaultEventHoldsAUsableWeeklyPair) {
    const ShippedTreasure shipped = ReadShipped();
    const auto& entries = shipped.treasure.EndlessTreasureDatas;
    // Both entries are read by index below, so any other count stops the test here.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key, "Three");
    EXPECT_EQ(entries[1].Key, "Six");
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.Key);
        // An empty string is the passing answer; for a bad entry the returned text itself shows up
        // in the failure message.
        EXPECT_EQ(entry.Fault(), "");
        // The counters start again for each entry, so both lists must meet the minimums on their
        // own. A list running Free, Rewarded, IAP, IAP, IAP with one covered step gives paid 3 and
        // covered 1 and passes; two IAP steps in one list are not made up for by four in the
        // other.
        int paid = 0;
        int covered = 0;
        for (const auto& step : entry.TreasureDataModelList) {
            covered += step.IsItCovered ? 1 : 0;
            if (step.EndlessTreasureStepType == EndlessTreasureStepType::IAP) ++paid;
        }
        EXPECT_GE(paid, 3);
        EXPECT_GT(covered, 0);
    }
    const auto& three = entries[0].TreasureDataModelList;
    // Guards the indexes 0 to 2 used below; a longer list is fine.
    ASSERT_GE(three.size(), 3u);
    EXPECT_EQ(three[0].EndlessTreasureStepType, EndlessTreasureStepType::Free);
    EXPECT_EQ(three[1].EndlessTreasureStepType, EndlessTreasureStepType::Rewarded);
    EXPECT_EQ(three[1].BeforeItBeginsDuration, 60);
    EXPECT_EQ(three[2].EndlessTreasureStepType, EndlessTreasureStepType::IAP);
    const auto& event = shipped.schedule.DefaultLiveEvent();
    // These keys are also the names of the two popups that the screen test loads from the popups
    // folder, so a renamed screen has to be changed in both places.
    for (const char* key : {"Screen_EndlessTreasure3x", "Screen_EndlessTreasure6x"})
        EXPECT_NE(event.GetAddressFor(key), nullptr) << key;
}

// Every purchase step is sold by a treasure product of the catalogue and listed by the store
// stand-in.
TEST(ShippedEndlessTreasureAssetsTest, EveryPurchaseStepHasItsProductInTheCatalogueAndTheStore) {
    // Created before anything is loaded, so that what is logged during a failed load can be
    // printed by the assertion on the catalogue.
    test::LogCapture log;
    const ShippedTreasure shipped = ReadShipped();
    auto* catalogue = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    const auto storeText = engine::Resources::LoadText("sdk/store");
    ASSERT_TRUE(storeText.has_value());
    // The store's ids are gathered once into a set, and each purchase step is then looked up in
    // it.
    std::set<std::string> listed;
    // The parsed object is const, and indexing a const JSON object does not add a missing key. The
    // file must therefore hold "products", and each product an "id" that is a string.
    const nlohmann::json store = nlohmann::json::parse(*storeText);
    for (const auto& product : store["products"]) listed.insert(product["id"].get<std::string>());
    for (const auto& entry : shipped.treasure.EndlessTreasureDatas) {
        for (const auto& step : entry.TreasureDataModelList) {
            // Only IAP steps name a product that must be sold; free and rewarded steps are passed
            // over.
            if (step.EndlessTreasureStepType != EndlessTreasureStepType::IAP) continue;
            const std::string& id = step.ProductIdForPlatform();
            SCOPED_TRACE(id);
            // An empty id ends the whole test, as searching the catalogue for it would say nothing
            // useful.
            ASSERT_FALSE(id.empty());
            bool found = false;
            for (const auto& product : catalogue->ProductCatalog()) {
                if (product->ProductID() != id) continue;
                // A matching id is not enough: the product must also be of the treasure's own
                // product type. The loop does not stop at a match, so with a repeated id the last
                // one decides. A treasure product followed by another kind under the same id
                // leaves found false.
                found = dynamic_cast<IAPEndlessTreasureProductSO*>(product.Get()) != nullptr;
            }
            EXPECT_TRUE(found);
            // Independent of the catalogue check above, so a product missing on both sides is
            // reported twice, once for each place that needs it.
            EXPECT_TRUE(listed.count(id));
        }
    }
}

TEST(ShippedEndlessTreasureAssetsTest, TheReminderHas4700AndItsTextsInEveryLanguage) {
    test::LogCapture log;
    auto* content = engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
        "notifications/LocalNotificationEndlessTreasure");
    ASSERT_NE(content, nullptr) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(content->NotificationID, 4700);
    // The keys are taken from element 0 below, so exactly one text pair is required first.
    ASSERT_EQ(content->NotificationBases.size(), 1u);
    for (const char* language : {"English", "German", "French", "Spanish", "Italian", "Portuguese",
                                 "Russian", "Turkish", "Arabic", "Japanese", "Korean", "Chinese"}) {
        SCOPED_TRACE(language);
        // The language name completes the resource name, as in Editor/Localization.English. A
        // language added to the list above needs a resource named the same way.
        const auto text =
            engine::Resources::LoadText(std::string("Editor/Localization.") + language);
        ASSERT_TRUE(text.has_value());
        const nlohmann::json table = nlohmann::json::parse(*text);
        // The elements of keyData are compared with the key strings themselves. The test shows
        // that a key is present in each language's table and does not look at the translated text.
        const nlohmann::json& keys = table["data"]["keyData"];
        // Title and message keys are copied into a temporary list, so one loop checks both and a
        // failure prints the missing key.
        for (const std::string& key :
             {content->NotificationBases[0].TitleKey, content->NotificationBases[0].MessageKey}) {
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
}

// The views' shipped parts: the slot templates with their flights, the chest's pictures and
// popover, the shift timings at their defaults and the purchase-complete popup's button.
TEST(ShippedEndlessTreasureAssetsTest, TheSlotsTimingsAndPurchaseCompletePopupLoad) {
    // The templates below are instantiated, which needs a running world. It is declared first and
    // so destroyed last, after everything else in this test.
    test::EngineWorld world;
    test::LogCapture log;
    auto& library = engine::AssetLibrary::Instance();
    const std::string folder = "live_features/endless_treasure/";
    // The asset's file name is the helper's own type name, so the constant and the shipped file
    // must change together.
    auto* durations = library.Load<EndlessTreasureShiftAnimationDurationHelper>(
        folder + EndlessTreasureShiftAnimationDurationHelper::kTypeName);
    ASSERT_NE(durations, nullptr) << ::testing::PrintToString(log.Messages());
    // These are exact comparisons, and the f suffix matters: 0.9f and the double 0.9 are different
    // values.
    EXPECT_EQ(durations->ClaimAnimationDuration, 1.0f);
    EXPECT_EQ(durations->MoveAnimationDuration, 1.0f);
    EXPECT_EQ(durations->WaitBeforeMoveDuration, 0.9f);
    auto* chests = library.Load<EndlessTreasureChestHelper>(folder + "EndlessTreasureChestHelper");
    ASSERT_NE(chests, nullptr);
    // The pick is random, so the check asks only that a picture comes back, not which one.
    EXPECT_NE(chests->GetRandomChestSprite(), nullptr);

    auto* iconTemplate = library.Load<engine::ObjectTemplate>(folder + "EndlessTreasureRewardIcon");
    ASSERT_NE(iconTemplate, nullptr) << ::testing::PrintToString(log.Messages());
    // The parts are checked on an instance rather than on the template, so this also covers that
    // references still point somewhere after copying.
    auto* iconObject = iconTemplate->Instantiate();
    auto* icon = iconObject->GetComponent<EndlessTreasureRewardIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->floatInOutController.Get(), nullptr);
    EXPECT_NE(icon->_amountText.Get(), nullptr);
    EXPECT_NE(icon->_image.Get(), nullptr);
    auto* chestTemplate = library.Load<engine::ObjectTemplate>(folder + "EndlessTreasureChest");
    ASSERT_NE(chestTemplate, nullptr) << ::testing::PrintToString(log.Messages());
    auto* chest = chestTemplate->Instantiate()->GetComponent<EndlessTreasureChest>();
    ASSERT_NE(chest, nullptr);
    // The pointers are reduced to booleans so that one loop can check parts of different types.
    // EXPECT lets the loop go on, and each part that is not set is counted as its own failure.
    for (bool set :
         {chest->floatInOutController.Get() != nullptr, chest->chestPopover.Get() != nullptr,
          chest->infoButton.Get() != nullptr, chest->popoverArrowPosition.Get() != nullptr,
          chest->popoverLeftTransform.Get() != nullptr,
          chest->popoverRightTransform.Get() != nullptr,
          chest->endlessTreasureChestHelper.Get() != nullptr,
          chest->endlessTreasureChestImage.Get() != nullptr})
        EXPECT_TRUE(set);

    // The load is untyped and the cast follows, so a missing asset and an asset of another type
    // both end as null and stop at the assertion, which prints the log.
    auto* popup = dynamic_cast<Popup*>(
        library.Load("popups/Popup_EndlessTreasurePurchaseCompleteMultiple_Simple"));
    ASSERT_NE(popup, nullptr) << ::testing::PrintToString(log.Messages());
    ASSERT_NE(popup->prefab.Get(), nullptr);
    // The window is instantiated straight from the popup's prefab, without opening the popup,
    // because only its structure is examined.
    auto* window = popup->prefab->Instantiate();
    engine::Transform* claim = window->transform()->Find("Popup_Container/Panel/ClaimButton");
    ASSERT_NE(claim, nullptr);
    // The listener must sit on the ClaimButton object itself, as GetComponent is called there and
    // not on the window.
    EXPECT_NE(
        claim->gameObject()->GetComponent<PurchaseEndlessTreasureCompleteSimpleButtonListener>(),
        nullptr);
}

// The two screens: their layout's view with a window place more than its windows, a template
// of each step kind, the close button at its path, and step templates whose parts are set.
TEST(ShippedEndlessTreasureAssetsTest, BothScreensCarryTheirLayoutAndEveryStepKind) {
    test::EngineWorld world;
    test::LogCapture log;
    auto& library = engine::AssetLibrary::Instance();
    // Each pair holds a popup name and its window count. The first pair spells out its type
    // because a list's element type cannot be deduced from bare braces; the second then follows
    // it.
    for (const auto& [name, windows] :
         {std::pair<std::string, std::size_t>{"Screen_EndlessTreasure3x", 3},
          {"Screen_EndlessTreasure6x", 6}}) {
        SCOPED_TRACE(name);
        auto* popup = dynamic_cast<Popup*>(library.Load("popups/" + name));
        ASSERT_NE(popup, nullptr) << ::testing::PrintToString(log.Messages());
        ASSERT_NE(popup->prefab.Get(), nullptr);
        auto* window = popup->prefab->Instantiate();
        ASSERT_NE(window, nullptr);
        auto* view = window->GetComponent<EndlessTreasureWindowsPopupUI>();
        ASSERT_NE(view, nullptr);
        // With the extra place, the 3x screen must have 4 transforms and the 6x screen 7.
        EXPECT_EQ(view->StepTransformList.size(), windows + 1);
        EXPECT_NE(view->durationHelper.Get(), nullptr);
        EXPECT_NE(window->transform()->Find("Popup_Container/Panel/CloseButton"), nullptr);
        // Three templates, one each for the Free, Rewarded and IAP steps that the shipped lists
        // use.
        EXPECT_EQ(view->treasurePopupModelList.size(), 3u);
        for (const auto& model : view->treasurePopupModelList) {
            ASSERT_NE(model.PopupObject.Get(), nullptr);
            // The component is fetched through the common base class, so one loop can check the
            // templates of every step kind.
            auto* step =
                model.PopupObject->Instantiate()->GetComponent<EndlessTreasureStepUIBase>();
            ASSERT_NE(step, nullptr);
            for (bool set :
                 {step->lockObjectAnimator.Get() != nullptr, step->stepBg.Get() != nullptr,
                  step->rewardsContent.Get() != nullptr, step->claimButtonObject.Get() != nullptr,
                  step->tickObject.Get() != nullptr, step->claimButton.Get() != nullptr})
                EXPECT_TRUE(set) << static_cast<int>(model.EndlessTreasureStepType);
            ASSERT_NE(step->lockObjectAnimator->runtimeAnimatorController(), nullptr);
            // The controller must know both parameters by exactly these names; a trigger renamed
            // in the animation asset alone is caught here.
            for (const char* trigger : {"Unlock", "LockShake"})
                EXPECT_NE(
                    step->lockObjectAnimator->runtimeAnimatorController()->FindParameter(trigger),
                    nullptr)
                    << trigger;
        }
    }
    // Runs after both screens have been loaded and instantiated, so it covers the messages of all
    // that work. The search is case-sensitive: one message containing "unknown" in lower case is
    // enough to fail.
    for (const auto& message : log.Messages())
        EXPECT_EQ(message.find("unknown"), std::string::npos) << message;
}

// Adds nothing to the fixture. It gives the project test a suite name of its own, because
// GoogleTest does not allow TEST and TEST_F to share one suite.
class EndlessTreasureProjectTest : public test::InstallerFixture {};

// The shipped schedule is read at start: a weekly treasure is active, the hub and the data
// controller are single and disposed with the container, and the reminder is paused and
// resumed with the others.
TEST_F(EndlessTreasureProjectTest, TheProjectComposesTheTreasureOnTheShippedSchedule) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    // Resolved by id through the general interface; the cast below then proves that this id leads
    // to the treasure's own provider.
    auto provider = container.ResolveId<ILiveEventProvider>(EndlessTreasureLiveEventProvider::kId);
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(dynamic_cast<EndlessTreasureLiveEventProvider*>(provider.get()), nullptr);
    auto liveEvent = container.Resolve<EndlessTreasureLiveEvent>();
    // Stops here when there is no data, because the next line dereferences it.
    ASSERT_TRUE(liveEvent->CurrentData());
    EXPECT_EQ(liveEvent->CurrentData()->EndlessTreasureDatas.size(), 2u);
    auto data = container.Resolve<EndlessTreasureDataController>();
    EXPECT_TRUE(data->IsThereAnActiveTreasure());
    auto system = container.Resolve<EndlessTreasureSystemController>();
    // Resolving twice must give the same pointer; a binding that made a new object for each
    // request would fail here.
    EXPECT_EQ(container.Resolve<EndlessTreasureSystemController>(), system) << "single";
    // Active and available are separate answers. The schedule alone makes the treasure active
    // above, while the hub also looks at the player's level and still refuses.
    EXPECT_FALSE(system->IsAnyEndlessTreasureAvailable()) << "a new player is below level 15";
    EXPECT_NE(system->_coroutineRunner.Get(), nullptr);
    // The rewarded placement is made on demand and tells the hub of a watched ad.
    auto placement = container.Resolve<RewardedAdTreasure>();
    ASSERT_NE(placement, nullptr);
    int watched = 0;
    // The lambda holds a reference to watched, so the counter is declared before the subscription
    // and outlives it.
    auto counted = system->OnEndlessTreasureRewardedWatchedAction.Subscribe([&] { ++watched; });
    // The success handler is called directly, so no ad has to be shown. One call must reach the
    // hub exactly once.
    placement->RewardedAdSuccessActions();
    EXPECT_EQ(watched, 1);
    // Still zero after the success call above: a watched treasure ad does not add to the
    // placement's own total.
    EXPECT_EQ(placement->TotalRewardedCount(), 0);
    auto notification = container.Resolve<LocalNotificationEndlessTreasure>();
    bool listed = false;
    // Compares addresses, so a second object of the same class in the list would not count. The
    // reminder resolved by its own type must be the very one that is reached through the shared
    // base.
    for (const auto& base : container.ResolveAll<LocalNotificationAbstractBase>())
        listed = listed || base.get() == notification.get();
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace pev
