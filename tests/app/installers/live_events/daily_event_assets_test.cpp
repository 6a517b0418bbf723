// The shipped daily-event assets with every game type registered, as the game loads them,
// and the daily event in the project context.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/installers/installer_fixture.h"
#include "app/scene_builders/project_context_builder.h"
#include "gameplay/board/i_daily_event_item_kind_provider.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "live_events/daily_event/notifications/local_notification_daily_event.h"
#include "live_events/daily_event/play_on/daily_event_play_on_displays.h"
#include "live_events/daily_event/popups/daily_event_popovers.h"
#include "live_events/daily_event/popups/daily_event_popups.h"
#include "live_events/daily_event/popups/daily_event_steps_list.h"
#include "platform/base/json_fields.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/tween/tween_types.h"
#include "startup/contexts/pev_project_context.h"
#include "support/log_capture.h"
#include "ui/notifications/local_notification_base.h"
#include "ui/popup/popup.h"

namespace pev {
namespace {

// Every kind the shipped schedule names leads to a kind asset of the shipped catalogue,
// "blank" to the blank kind.
TEST(ShippedDailyEventAssetsTest, TheShippedCatalogueHoldsEveryKindOfTheShippedSchedule) {
    // What the game's main registers besides the game types: UI, pictures and eases.
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    tween::RegisterTweenEnums();
    // Captures from before the first load, so a failed load can print its reasons and the error
    // count at the end covers the whole test.
    test::LogCapture log;
    auto* catalogue = engine::AssetLibrary::Instance().Load<DailyEventTypesPlaceHolder>(
        DailyEventTypesPlaceHolder::kAssetName);
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(log.Messages());
    const auto text = engine::Resources::LoadText(DailyEventInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value());
    DailyEventEventData schedule;
    ASSERT_TRUE(json::DeserializeInto(*text, schedule));
    // An empty schedule would skip the loop below and let the test pass without checking a kind.
    ASSERT_FALSE(schedule.events.empty());
    for (const auto& event : schedule.events) {
        const DailyEventType* kind = catalogue->GetEventObjectAsEventType(event);
        ASSERT_NE(kind, nullptr) << event.eventTypeString;
        // The blank kind is checked for its type alone. The icon, the fly-in objects and the texts
        // below are asked of the other kinds.
        if (event.eventTypeString == "blank") {
            EXPECT_NE(dynamic_cast<const DailyEventTypeBlank*>(kind), nullptr);
            continue;
        }
        EXPECT_NE(kind->EventIcon.Get(), nullptr) << event.eventTypeString;
        EXPECT_NE(kind->GameplayInOutObject.Get(), nullptr) << event.eventTypeString;
        // The map fly-in's object carries its counter.
        const engine::ObjectTemplate* flyIn = kind->MapInOutObject.Get();
        // Both the template and its root must exist before the next line looks for a component on
        // the root, so this is an ASSERT, unlike the picture checks.
        ASSERT_TRUE(flyIn && flyIn->root()) << event.eventTypeString;
        const auto* counter = flyIn->root()->GetComponent<DailyEventInOutObject>();
        ASSERT_NE(counter, nullptr) << event.eventTypeString;
        EXPECT_NE(counter->countText.Get(), nullptr) << event.eventTypeString;
        EXPECT_NE(kind->TargetPopupBackground.Get(), nullptr) << event.eventTypeString;
        EXPECT_FALSE(kind->TitleLocalization.empty()) << event.eventTypeString;
        EXPECT_FALSE(kind->TargetPopupDescriptionLocalization.empty()) << event.eventTypeString;
    }
    // Looked up by its string and not through a scheduled event, so this kind is checked even if
    // the schedule does not name it.
    EXPECT_NE(
        dynamic_cast<const DailyEventTypeRedBall*>(catalogue->GetEventObjectAsString("redColor")),
        nullptr);
    // The kinds can look complete while something else in the assets failed to load, so errors and
    // exceptions logged on the way also fail the test.
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

// The id 4300 lies outside the 4400 to 4402 of the battle pass reminders, so the two features'
// notifications can be told apart on the device.
TEST(ShippedDailyEventAssetsTest, TheNotificationHasItsOwnIdAndTwoTextPairs) {
    test::LogCapture log;
    auto* content = engine::AssetLibrary::Instance().Load<LocalNotificationContentBaseSo>(
        "notifications/LocalNotificationDailyEvent");
    ASSERT_NE(content, nullptr) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(content->NotificationID, 4300);
    ASSERT_EQ(content->NotificationBases.size(), 2u);
    // Two pairs with the same title key would still satisfy the size check, so the keys are
    // compared as well.
    EXPECT_NE(content->NotificationBases[0].TitleKey, content->NotificationBases[1].TitleKey)
        << "\"redColor\" next has texts of its own";
}

// Just the binding test needs a composed project. The asset tests in this file load straight from
// the library and stay plain TESTs, without a world or a game server.
class DailyEventProjectTest : public test::InstallerFixture {};

// One manager serves the level chains' contract, the spawner's question and the notification;
// the catalogue is the shipped one.
TEST_F(DailyEventProjectTest, TheProjectBindsOneManagerTheCatalogueAndTheNotification) {
    auto* project = BuildProjectContext(world->App().Loop(), world->Runtime());
    auto& container = *project->GetContainer();
    auto manager = container.Resolve<DailyEventManager>();
    // Both interface lookups are compared with the address of the one manager. A second instance
    // would have state of its own, and the level chains and the spawner could then disagree about
    // the running event.
    EXPECT_EQ(container.Resolve<IDailyEventManager>().get(),
              static_cast<IDailyEventManager*>(manager.get()));
    EXPECT_EQ(container.Resolve<IDailyEventItemKindProvider>().get(),
              static_cast<IDailyEventItemKindProvider*>(manager.get()));
    EXPECT_EQ(container.Resolve<DailyEventManager>(), manager) << "single";
    auto catalogue = container.Resolve<DailyEventTypesPlaceHolder>();
    ASSERT_NE(catalogue, nullptr);
    // The container has to hand out the library's own loaded object. A copy with the same content
    // would fail this comparison of addresses.
    EXPECT_EQ(catalogue.get(), engine::AssetLibrary::Instance().Load<DailyEventTypesPlaceHolder>(
                                   DailyEventTypesPlaceHolder::kAssetName));
    EXPECT_NE(catalogue->GetEventObjectAsString("blank"), nullptr);
    auto notification = container.Resolve<LocalNotificationDailyEvent>();
    ASSERT_NE(notification, nullptr);
    // The shared base type has bindings from other features too, so the list is searched for this
    // very object and its size is left open.
    bool listed = false;
    for (const auto& base : container.ResolveAll<LocalNotificationAbstractBase>())
        listed = listed || base.get() == notification.get();
    EXPECT_TRUE(listed) << "paused and resumed with the other notifications";
    // The fixture starts from a fresh data folder, so the notification is bound and listed here
    // although the event is not yet open to this player.
    EXPECT_FALSE(notification->IsSystemAvailable()) << "a new player is below the opening level";
}

// The three popups load whole, with the buttons the scripted checks tap where they look, and
// the steps list's row and popover wired to their parts.
TEST(ShippedDailyEventAssetsTest, ThePopupsLoadWithTheirButtonsRowAndPopover) {
    engine::RegisterUiTypes();
    engine::RegisterRenderingTypes();
    tween::RegisterTweenEnums();
    test::LogCapture log;
    // One popup asset with the buttons it must have. The paths start below the root of the view,
    // so the root's own name is left out.
    struct Case {
        const char* popup;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"Popup_DailyEvent_Target",
         {"Popup_Container/Panel/CloseButton", "Popup_Container/Panel/PlayButton"}},
        {"Popup_DailyEvent_Steps",
         {"Popup_Container/Panel/CloseButton", "Popup_Container/Panel/InfoButton"}},
        {"Popup_DailyEvent_Finished", {"Popup_Container/Panel/CloseButton"}},
    };
    for (const Case& c : cases) {
        // The same assertions run for each popup, so the trace adds the popup's name to a failure.
        SCOPED_TRACE(c.popup);
        auto* popup =
            engine::AssetLibrary::Instance().Load<Popup>(std::string("popups/") + c.popup);
        ASSERT_NE(popup, nullptr) << ::testing::PrintToString(log.Messages());
        // The checks read the template itself and do not create the popup in a scene, so they see
        // the parts as the asset stores them.
        const engine::ObjectTemplate* view = popup->prefab.Get();
        ASSERT_TRUE(view && view->root());
        for (const std::string& path : c.buttons) {
            engine::Transform* button = view->root()->transform()->Find(path);
            ASSERT_NE(button, nullptr) << path;
            // Finding the object is not enough: without a listener on it, a tap would find the
            // button and have nothing to handle it.
            EXPECT_NE(button->gameObject()->GetComponent<AbstractButtonListener>(), nullptr)
                << path;
        }
    }
    // Loaded again without null checks, because the loop above has already stopped the test if
    // this popup, its view or its root is missing.
    const engine::GameObject* steps = engine::AssetLibrary::Instance()
                                          .Load<Popup>("popups/Popup_DailyEvent_Steps")
                                          ->prefab->root();
    const auto rows = steps->GetComponentsInChildren<DailyEventStageView>(true);
    // The view must hold exactly one row, since the reference below and the comparison with the
    // panel's template both take the first one found.
    ASSERT_EQ(rows.size(), 1u);
    const DailyEventStageView& row = *rows.front();
    // Each reference of the row becomes a flag, so a part that was not connected when the asset
    // loaded turns up here as false.
    for (const bool wired :
         {bool(row.inProgressStep), bool(row.completedStep), bool(row.lockStep), bool(row.step),
          bool(row.lockButton), bool(row.chest), bool(row.popoverButton), bool(row.bigPrizeBadge),
          bool(row.animationTextPosition), bool(row.uiHelper)})
        EXPECT_TRUE(wired);
    const auto panels = steps->GetComponentsInChildren<DailyEventPanel>(true);
    ASSERT_EQ(panels.size(), 1u);
    // The panel's template must be the row just checked, so the wiring proven above is that of the
    // row the list works from.
    EXPECT_EQ(panels.front()->rowTemplate.Get(), &row);
    EXPECT_TRUE(panels.front()->theList);
    const auto popovers = steps->GetComponentsInChildren<DailyEventChestPopover>(true);
    ASSERT_EQ(popovers.size(), 1u);
    // Groups, images and texts are separate lists, so their lengths are checked one by one: 3 in
    // each.
    EXPECT_EQ(popovers.front()->rewardGroups.size(), 3u);
    EXPECT_EQ(popovers.front()->rewardImage.size(), 3u);
    EXPECT_EQ(popovers.front()->rewardText.size(), 3u);
    // The play-on bars that warn of the event items carry both displays.
    for (const char* bar : {"popups/Bar_PlayOn_TimeOut", "popups/Bar_PlayOn_OutOfMove"}) {
        SCOPED_TRACE(bar);
        auto* popup = engine::AssetLibrary::Instance().Load<Popup>(bar);
        ASSERT_TRUE(popup && popup->prefab.Get());
        const engine::GameObject* root = popup->prefab->root();
        const auto displays = root->GetComponentsInChildren<DailyEventPlayOnBarUI>(true);
        ASSERT_EQ(displays.size(), 1u);
        // The content must exist and be switched off in the asset, so the bar does not show the
        // event part until something turns it on. The lose display below follows the same rule.
        EXPECT_TRUE(displays.front()->content && !displays.front()->content->activeSelf());
        const auto lose = root->GetComponentsInChildren<DailyEventPlayOnLoseItem>(true);
        ASSERT_EQ(lose.size(), 1u);
        EXPECT_TRUE(lose.front()->content && !lose.front()->content->activeSelf());
    }
    // Placed last so that it covers the loads of the popups and of both play-on bars. The message
    // names the entry that failed.
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

}  // namespace
}  // namespace pev
