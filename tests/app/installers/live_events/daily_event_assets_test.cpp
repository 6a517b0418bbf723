// The shipped daily-event assets with every game type registered, as the game loads them,
// and the daily event in the project context.

#include <gtest/gtest.h>

#include <string>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "gameplay/board/i_daily_event_item_kind_provider.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "live_events/daily_event/notifications/local_notification_daily_event.h"
#include "platform/base/json_fields.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "startup/contexts/pev_project_context.h"
#include "support/log_capture.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {
namespace {

// Every kind the shipped schedule names leads to a kind asset of the shipped catalogue,
// "blank" to the blank kind.
TEST(ShippedDailyEventAssetsTest, TheShippedCatalogueHoldsEveryKindOfTheShippedSchedule) {
    // What the game's main registers besides the game types: UI, pictures and eases.
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    tween::RegisterTweenEnums();
    test::LogCapture log;
    auto* catalogue = engine::AssetLibrary::Instance().Load<DailyEventTypesPlaceHolder>(
        DailyEventTypesPlaceHolder::kAssetName);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    const auto text = engine::Resources::LoadText(DailyEventInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value());
    DailyEventEventData schedule;
    ASSERT_TRUE(json::DeserializeInto(*text, schedule));
    ASSERT_FALSE(schedule.events.empty());
    for (const auto& event : schedule.events) {
        const DailyEventType* kind = catalogue->GetEventObjectAsEventType(event);
        ASSERT_NE(kind, nullptr) << event.eventTypeString;
        if (event.eventTypeString == "blank") {
            EXPECT_NE(dynamic_cast<const DailyEventTypeBlank*>(kind), nullptr);
            continue;
        }
        EXPECT_NE(kind->EventIcon.Get(), nullptr) << event.eventTypeString;
        EXPECT_NE(kind->GameplayInOutObject.Get(), nullptr) << event.eventTypeString;
        // The map fly-in's object carries its counter.
        const engine::ObjectTemplate* flyIn = kind->MapInOutObject.Get();
        ASSERT_TRUE(flyIn && flyIn->root()) << event.eventTypeString;
        const auto* counter = flyIn->root()->GetComponent<DailyEventInOutObject>();
        ASSERT_NE(counter, nullptr) << event.eventTypeString;
        EXPECT_NE(counter->countText.Get(), nullptr) << event.eventTypeString;
        EXPECT_NE(kind->TargetPopupBackground.Get(), nullptr) << event.eventTypeString;
        EXPECT_FALSE(kind->TitleLocalization.empty()) << event.eventTypeString;
        EXPECT_FALSE(kind->TargetPopupDescriptionLocalization.empty()) << event.eventTypeString;
    }
    EXPECT_NE(
        dynamic_cast<const DailyEventTypeRedBall*>(catalogue->GetEventObjectAsString("redColor")),
        nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

TEST(ShippedDailyEventAssetsTest, TheNotificationHasItsOwnIdAndTwoTextPairs) {
    test::LogCapture log;
    auto* content = engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
        "notifications/LocalNotificationDailyEvent");
    ASSERT_NE(content, nullptr) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(content->NotificationID, 4300);
    ASSERT_EQ(content->NotificationBases.size(), 2u);
    EXPECT_NE(content->NotificationBases[0].TitleKey, content->NotificationBases[1].TitleKey)
        << "\"redColor\" next has texts of its own";
}

class DailyEventProjectTest : public test::InstallerFixture {};

// One manager serves the level chains' contract, the spawner's question and the notification;
// the catalogue is the shipped one.
TEST_F(DailyEventProjectTest, TheProjectBindsOneManagerTheCatalogueAndTheNotification) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto manager = container.Resolve<DailyEventManager>();
    EXPECT_EQ(container.Resolve<IDailyEventManager>().get(),
              static_cast<IDailyEventManager*>(manager.get()));
    EXPECT_EQ(container.Resolve<IDailyEventItemKindProvider>().get(),
              static_cast<IDailyEventItemKindProvider*>(manager.get()));
    EXPECT_EQ(container.Resolve<DailyEventManager>(), manager) << "single";
    auto catalogue = container.Resolve<DailyEventTypesPlaceHolder>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue.get(), engine::AssetLibrary::Instance().Load<DailyEventTypesPlaceHolder>(
                                   DailyEventTypesPlaceHolder::kAssetName));
    EXPECT_NE(catalogue->GetEventObjectAsString("blank"), nullptr);
    auto notification = container.Resolve<LocalNotificationDailyEvent>();
    ASSERT_NE(notification, nullptr);
    bool listed = false;
    for (const auto& base : container.ResolveAll<LocalNotificationAbstractBase>())
        listed = listed || base.get() == notification.get();
    EXPECT_TRUE(listed) << "paused and resumed with the other notifications";
    EXPECT_FALSE(notification->IsSystemAvailable()) << "a new player is below the opening level";
}

}  // namespace
}  // namespace pev
