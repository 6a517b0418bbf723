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
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "live_features/endless_treasure/notification/local_notification_endless_treasure.h"
#include "platform/base/json_fields.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/resources.h"
#include "purchases/products/kestrova_products.h"
#include "startup/contexts/pev_project_context.h"
#include "support/log_capture.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {
namespace {

// Keeps the parsed schedule next to the treasure taken from its default event, so a test can check
// the event's addresses as well as its steps.
struct ShippedTreasure {
    ScheduledLiveEventDataListWithDefault schedule;
    EndlessTreasure treasure;
};

// Loads the schedule text, fills the schedule from it and then parses the default event's own data
// into a treasure. These are two separate parses, because the event carries its treasure as a
// string.
ShippedTreasure ReadShipped() {
    ShippedTreasure shipped;
    const auto text =
        engine::Resources::LoadText(EndlessTreasureLiveEventProvider::kResourcesFilePath);
    // ASSERT cannot be used in a function that returns a value, so a missing file is recorded as a
    // failure here and the early return below avoids reading an empty optional.
    EXPECT_TRUE(text.has_value());
    if (!text) return shipped;
    EXPECT_TRUE(json::DeserializeInto(*text, shipped.schedule));
    // The lambda returns its text unchanged, which leaves all the interpretation to
    // EndlessTreasureLiveEvent::Parser.
    shipped.treasure =
        EndlessTreasureLiveEvent::Parser(shipped.schedule.DefaultLiveEvent().GetDataAs<std::string>(
            "", [](const std::string& t) { return t; }));
    return shipped;
}

TEST(ShippedEndlessTreasureAssetsTest, TheDefaultEventHoldsAUsableWeeklyPair) {
    const ShippedTreasure shipped = ReadShipped();
    const auto& entries = shipped.treasure.EndlessTreasureDatas;
    // Guards the fixed indices 0 and 1 used below, and also stops the test when ReadShipped() came
    // back empty.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key, "Three");
    EXPECT_EQ(entries[1].Key, "Six");
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.Key);
        // An empty text stands for a valid entry. When it is not empty, the failure message prints
        // the reason together with the key from the trace.
        EXPECT_EQ(entry.Fault(), "");
        int paid = 0;
        int covered = 0;
        for (const auto& step : entry.TreasureDataModelList) {
            covered += step.IsItCovered ? 1 : 0;
            if (step.EndlessTreasureStepType == EndlessTreasureStepType::IAP) ++paid;
        }
        // The minimum holds for each entry by itself: three paid steps in "Six" could not make up
        // for two in "Three".
        EXPECT_GE(paid, 3);
        EXPECT_GT(covered, 0);
    }
    const auto& three = entries[0].TreasureDataModelList;
    // The next checks fix the type of the first three steps, so the list must be at least that
    // long.
    ASSERT_GE(three.size(), 3u);
    EXPECT_EQ(three[0].EndlessTreasureStepType, EndlessTreasureStepType::Free);
    EXPECT_EQ(three[1].EndlessTreasureStepType, EndlessTreasureStepType::Rewarded);
    EXPECT_EQ(three[1].BeforeItBeginsDuration, 60);
    EXPECT_EQ(three[2].EndlessTreasureStepType, EndlessTreasureStepType::IAP);
    const auto& event = shipped.schedule.DefaultLiveEvent();
    // Each entry needs a screen to open, so the default event has to give an address for both the
    // three-step and the six-step key.
    for (const char* key : {"Screen_EndlessTreasure3x", "Screen_EndlessTreasure6x"})
        EXPECT_NE(event.GetAddressFor(key), nullptr) << key;
}

// Every purchase step is sold by a treasure product of the catalogue and listed by the store
// stand-in.
TEST(ShippedEndlessTreasureAssetsTest, EveryPurchaseStepHasItsProductInTheCatalogueAndTheStore) {
    // Created before anything is loaded, so that its messages can explain a catalogue that fails
    // to load.
    test::LogCapture log;
    const ShippedTreasure shipped = ReadShipped();
    auto* catalogue = engine::AssetLibrary::Instance().Load<KestrovaIAPProductCatalog>(
        KestrovaIAPProductCatalog::kAssetKey);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    const auto storeText = engine::Resources::LoadText("sdk/store");
    ASSERT_TRUE(storeText.has_value());
    // A set makes the lookup below a plain membership test, and an id that the store repeats does
    // no harm.
    std::set<std::string> listed;
    const nlohmann::json store = nlohmann::json::parse(*storeText);
    // The parsed store is const, and operator[] on a const JSON value requires the key to exist:
    // "products" must be there, and "id" in each product.
    for (const auto& product : store["products"]) listed.insert(product["id"].get<std::string>());
    for (const auto& entry : shipped.treasure.EndlessTreasureDatas) {
        for (const auto& step : entry.TreasureDataModelList) {
            if (step.EndlessTreasureStepType != EndlessTreasureStepType::IAP) continue;
            const std::string& id = step.ProductIdForPlatform();
            SCOPED_TRACE(id);
            // An empty id stops the test at once, since searching the catalogue for it would say
            // nothing about the step.
            ASSERT_FALSE(id.empty());
            bool found = false;
            for (const auto& product : catalogue->ProductCatalog()) {
                if (product->ProductID() != id) continue;
                // Matching the id is not enough: a product of another class makes the cast give
                // null and found stays false. The loop does not stop at a match, so if an id
                // occurred twice the last product would decide.
                found = dynamic_cast<IAPEndlessTreasureProductSO*>(product.Get()) != nullptr;
            }
            EXPECT_TRUE(found);
            EXPECT_TRUE(listed.count(id));
        }
    }
}

// Loads the reminder's content asset, takes its title and message keys and looks for both in the
// key list of twelve language tables.
TEST(ShippedEndlessTreasureAssetsTest, TheReminderHas4700AndItsTextsInEveryLanguage) {
    test::LogCapture log;
    auto* content = engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
        "notifications/LocalNotificationEndlessTreasure");
    ASSERT_NE(content, nullptr) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(content->NotificationID, 4700);
    // Exactly one pair of texts is expected, which also makes index 0 below valid.
    ASSERT_EQ(content->NotificationBases.size(), 1u);
    for (const char* language : {"English", "German", "French", "Spanish", "Italian", "Portuguese",
                                 "Russian", "Turkish", "Arabic", "Japanese", "Korean", "Chinese"}) {
        SCOPED_TRACE(language);
        const auto text =
            engine::Resources::LoadText(std::string("Editor/Localization.") + language);
        ASSERT_TRUE(text.has_value());
        const nlohmann::json table = nlohmann::json::parse(*text);
        const nlohmann::json& keys = table["data"]["keyData"];
        for (const std::string& key :
             {content->NotificationBases[0].TitleKey, content->NotificationBases[0].MessageKey}) {
            // Compares the key with each value in keyData. Only the presence of the key is
            // checked, not whether it has a translated text.
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
}

// Adds nothing to the shared fixture; it gives the composed-project test a suite name of its own.
class EndlessTreasureProjectTest : public test::InstallerFixture {};

// The shipped schedule is read at start: a weekly treasure is active, the hub and the data
// controller are single and disposed with the container, and the reminder is paused and
// resumed with the others.
TEST_F(EndlessTreasureProjectTest, TheProjectComposesTheTreasureOnTheShippedSchedule) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    // Asks for the interface by id, and the cast below then proves which implementation is bound
    // under that id.
    auto provider = container.ResolveId<ILiveEventProvider>(EndlessTreasureLiveEventProvider::kId);
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(dynamic_cast<EndlessTreasureLiveEventProvider*>(provider.get()), nullptr);
    auto liveEvent = container.Resolve<EndlessTreasureLiveEvent>();
    // Has to hold before the data is dereferenced on the next line.
    ASSERT_TRUE(liveEvent->CurrentData());
    EXPECT_EQ(liveEvent->CurrentData()->EndlessTreasureDatas.size(), 2u);
    auto data = container.Resolve<EndlessTreasureDataController>();
    EXPECT_TRUE(data->IsThereAnActiveTreasure());
    auto system = container.Resolve<EndlessTreasureSystemController>();
    EXPECT_EQ(container.Resolve<EndlessTreasureSystemController>(), system) << "single";
    // Two different questions are kept apart here: the data controller reports a treasure as
    // active by schedule, while the system controller still withholds it because of the player's
    // level.
    EXPECT_FALSE(system->IsAnyEndlessTreasureAvailable()) << "a new player is below level 15";
    // The controller needs this object to be set, so composing the project must have filled it in.
    EXPECT_NE(system->_coroutineRunner.Get(), nullptr);
    auto notification = container.Resolve<LocalNotificationEndlessTreasure>();
    bool listed = false;
    // Compares addresses, so it is this very notification that has to be in the list the framework
    // goes through.
    for (const auto& base : container.ResolveAll<LocalNotificationAbstractBase>())
        listed = listed || base.get() == notification.get();
    EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace pev
