/*
 * Tests how the daily event takes its turn in a chain of startup sequences. The element is told to
 * start, the starter looks at the player's progress and then opens the target popup, advances the
 * step, asks for a flight of the newly won items or passes, and the element reports the outcome to
 * its listener. All cases run on one fixture, so Progress and the loop put the player data and the
 * records back before each run.
 */
#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "ui/popup/popup_rig.h"

namespace pev {
namespace {

constexpr const char* kTarget = DailyEventSequenceStarter::kTargetPopup;

// The chain element and its starter over "redColor" (targets 10, 20, 30); the reports the
// element gives the chain are noted.
class DailyEventChainTest : public ::testing::Test {
  protected:
    DailyEventChainTest() {
        // Loads a bare popup asset for the target name, so the manager can open it by name. The
        // view template is loaded first because the popup's prefab field refers to it, and each
        // key is unloaded beforehand so that a leftover asset cannot get in the way.
        auto& library = engine::AssetLibrary::Instance();
        const nlohmann::json rect = {{"type", "RectTransform"},
                                     {"fields", nlohmann::json::object()}};
        nlohmann::json root = {{"name", "View_Target"}, {"components", {rect}}};
        root["children"] = nlohmann::json::array(
            {nlohmann::json{{"name", "Popup_Container"}, {"components", {rect}}}});
        library.Unload("tests/daily_event/View_Target");
        library.LoadFromJson("tests/daily_event/View_Target",
                             {{"type", "ObjectTemplate"}, {"root", root}});
        library.Unload(std::string("popups/") + kTarget);
        library.LoadFromJson(
            std::string("popups/") + kTarget,
            {{"type", "Popup"},
             {"fields", {{"prefab", {{"asset", "tests/daily_event/View_Target"}}}}}});
        events.Manage();
        auto* object = engine::GameObject::Create("DailyEventSequence");
        element = object->AddComponent<DailyEventSequenceController>();
        element->Construct(popups.manager);
        element->SetReportListener([this](SequenceActions a) {
            reports.push_back(a == SequenceActions::Complete ? "Complete" : "NoAction");
        });
        popups.RunFrames(1);
        starter = std::make_unique<DailyEventSequenceStarter>(
            engine::Ref<DailyEventSequenceController>(element), events.manager, events.core,
            engine::Ref<CoroutineRunner>(popups.runner), popups.manager);
        starts = events.controller->OnDailyEventStart().Subscribe(
            [this](const IDailyEventController::StepNotice&) { ++startEvents; });
    }
    // Settling first lets popups still in motion finish before the assets behind them are
    // unloaded.
    ~DailyEventChainTest() override {
        popups.Settle();
        engine::AssetLibrary::Instance().Unload(std::string("popups/") + kTarget);
        engine::AssetLibrary::Instance().Unload("tests/daily_event/View_Target");
    }

    // Sets live and shown progress apart. The shown value is written first so that ResetTempData
    // copies it, and the live value follows; in the opposite order both would end up the same.
    void Progress(int step, int live, int shown, bool viewed) {
        auto& d = events.controller->MutablePlayerData();
        d.currentStep = step;
        d.currentProgress = shown;
        d.hasPopupViewed = viewed;
        events.controller->ResetTempData();
        d.currentProgress = live;
    }

    test::PopupRig popups;
    test::DailyEventRig events;
    DailyEventSequenceController* element = nullptr;
    std::unique_ptr<DailyEventSequenceStarter> starter;
    Subscription starts;
    std::vector<std::string> reports;
    int startEvents = 0;
};

TEST_F(DailyEventChainTest, TheStartersRoutineForEachStateOfTheEvent) {
    struct Case {
        const char* what;
        int step, live, shown;
        bool viewed, answered;
        std::vector<std::string> reports;
        bool popup;
        std::vector<int> flights;
        int stepAfter;
    };
    // The first target is 10. With 7 live and 4 shown, the 3 new items are sent as one flight;
    // with 10 live the target is met and the step moves from 0 to 1; step 3 lies past the last
    // index, 2, so the element passes with "NoAction". An empty report list means that nothing was
    // reported during the run.
    const std::vector<Case> cases = {
        {"every step done", 3, 0, 0, true, true, {"NoAction"}, false, {}, 3},
        {"first visit", 0, 0, 0, false, true, {}, true, {}, 0},
        {"nothing new below the target", 0, 4, 4, true, true, {"NoAction"}, false, {}, 0},
        {"the step done but not advanced", 0, 10, 10, true, true, {}, false, {}, 1},
        {"7 won, 4 shown", 0, 7, 4, true, true, {}, false, {3}, 0},
        {"7 won, nobody answers", 0, 7, 4, true, false, {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.clear();
        startEvents = 0;
        std::vector<int> flights;
        Progress(c.step, c.live, c.shown, c.viewed);
        // The previous callback captured a flights vector that ended with its iteration, so it is
        // dropped before the element starts again.
        starter->EngageFlightCollect = nullptr;
        if (c.answered)
            starter->EngageFlightCollect = [&flights](std::int32_t amount) {
                flights.push_back(amount);
                return engine::Coroutine();
            };
        element->StartElementSequence();
        popups.Settle();
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(flights, c.flights);
        EXPECT_EQ(events.controller->PlayerData().currentStep, c.stepAfter);
        const bool open =
            popups.manager->IsPopupInStack(popups.manager->GetPopupWithGiveName(kTarget));
        EXPECT_EQ(open, c.popup);
        if (c.popup) {
            EXPECT_EQ(startEvents, 1);
            // A first visit reports nothing while the popup is open; closing it is what brings the
            // "Complete".
            popups.manager->ClosePopup(kTarget);
            popups.Settle();
            EXPECT_EQ(reports, std::vector<std::string>{"Complete"});
            element->ChangeSequencePopup("");
        }
    }
}

}  // namespace
}  // namespace pev
