/*
 * Presses the room buttons and fires the room-finished signal against a map rig whose content
 * system is scripted, so each test decides when a download advances, completes or fails. The usual
 * path is to show a room, press the button, wait for the download screen to track a handle, settle
 * that handle, and then wait for the popup or room that should follow. The shared fixture records
 * every room-finished signal together with the content requests made up to that moment. Outcomes
 * are polled by running frames, because popups and room loads do not have to be there right after
 * the press.
 */
#include "meta/rooms/room_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/dialogue/dialogue_rig.h"
#include "meta/rooms/concept_finished_open_rate_us_popup.h"
#include "platform/engine/ui/button.h"
#include "startup/signals/meta_signals.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// Total size reported for room 4; the dismissal test finds it again in the logged "1000/4000".
constexpr std::int64_t kRoom4Bytes = 4000;

// The map's room loader and popups, rooms 1 to 3 on the device; `withRoom4` lists a fourth
// room whose content is on the server.
struct Rooms {
    explicit Rooms(bool withRoom4) {
        auto& rig = d.rig;
        if (withRoom4) {
            AddressableConcept entry;
            entry.Concept = AssetReferenceConcept("room4");
            entry.ConceptIndex = 4;
            rig.holder->Concepts.push_back(entry);
            // Room 4 reuses the definition of shipped room 1, so no extra content is needed for it
            // to be loadable.
            auto* shipped =
                engine::AssetLibrary::Instance().Load<Concept>(test::RoomRig::ConceptKey(1));
            // The shared_ptr is built on an empty owner, so it points at the library's asset
            // without owning it and will not delete it.
            rig.scripted->SetAsset<Concept>(
                "room4", std::shared_ptr<Concept>(std::shared_ptr<void>(), shipped), kRoom4Bytes);
        }
        // Downloads stay pending until a test completes or fails them, which is what makes the
        // in-between states observable.
        rig.scripted->SetManualDownloads(true);
        // The requests are copied inside the callback because the loader may go on to prefetch
        // another room afterwards, and those later downloads must not count against the button.
        finished_ = rig.bus->Subscribe<IConceptEvents::ConceptFinished>(
            [this](const IConceptEvents::ConceptFinished& s) {
                finished.push_back(s.ConceptIndex);
                requestsAtFinish = d.rig.scripted->Requests();
            });
    }
    bool Show(int current, std::vector<std::int32_t> stored) {
        return d.Room(current, std::move(stored));
    }
    // The engine button is added before the container creates the listener, so it is already on
    // the object when the listener is set up.
    DecorationUnlockNewRoomButtonListener* NewRoomButton() {
        auto* object = engine::GameObject::CreateUI("NewRoomButton");
        object->AddComponent<engine::Button>();
        return d.rig.container->InstantiateComponent<DecorationUnlockNewRoomButtonListener>(
            *object);
    }
    bool OnTop(const char* name) {
        return d.manager->ActivePopup() == d.manager->GetPopupWithGiveName(name);
    }
    // Returns null until the popup has an object in the scene, so it can be polled from the first
    // frame. The `true` includes inactive children in the search.
    AssetLoadProcessingScreenUI* Screen() {
        Popup* popup = d.manager->GetPopupWithGiveName(room_popups::kLoadProcessing);
        engine::GameObject* view = popup ? popup->ObjectInScene.Get() : nullptr;
        return view ? view->GetComponentInChildren<AssetLoadProcessingScreenUI>(true) : nullptr;
    }
    // Runs until the download screen tracks the room's download; its handle.
    content::AsyncOperationHandle<> Tracked() {
        // If the wait runs out, the result can be an invalid handle, so callers assert validity
        // before they use it.
        d.RunUntil([&] { return Screen() && Screen()->Operation().IsValid(); });
        return Screen() ? Screen()->Operation() : content::AsyncOperationHandle<>{};
    }

    test::DialogueRig d;
    test::LogCapture log;
    std::vector<std::int32_t> finished;
    // What the content system had been asked for when the room was finished.
    std::vector<std::string> requestsAtFinish;

  private:
    // Declared last and so destroyed first, ahead of `d` and the vectors its callback uses.
    Subscription finished_;
};

// Three quests, each decided with variation 1.
const std::vector<std::int32_t> kRoom3Done(3, 1);

TEST(DecorationUnlockNewRoomButtonListenerTest,
     TheTargetIsTheNextRoomOnlyWhenTheCurrentOneIsShown) {
    struct Case {
        int current, loaded, target;
    };
    // With room 3 current and shown the target is 3 + 1 = 4, but with room 1 shown instead it is
    // room 3 itself. In the last row the shown room is above the current one, and the answer is 6,
    // not 5.
    for (const Case& c : std::vector<Case>{{3, 3, 4}, {3, 1, 3}, {4, 1, 4}, {1, 1, 2}, {5, 6, 6}}) {
        SCOPED_TRACE(std::to_string(c.current) + " with " + std::to_string(c.loaded) + " shown");
        EXPECT_EQ(DecorationUnlockNewRoomButtonListener::TargetRoom(c.current, c.loaded), c.target);
    }
}

TEST(DecorationUnlockNewRoomButtonListenerTest, AfterTheLastRoomOnlyTheComingSoonPopupOpens) {
    // No fourth room is listed here, so target 4 has nothing to lead to.
    Rooms rooms(false);
    ASSERT_TRUE(rooms.Show(3, kRoom3Done));
    auto* button = rooms.NewRoomButton();
    button->Button()->Press();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNewStoriesComingSoon); }));
    // The extra frames give a late signal or a second popup time to appear before their absence is
    // checked.
    rooms.d.rig.world.RunFrames(30);
    EXPECT_TRUE(rooms.finished.empty());
    EXPECT_EQ(rooms.d.manager->PopupStack().size(), 1u);
    // rfind with position 0 can only match at the start, so a result of 0 means the request begins
    // with "Download(".
    for (const auto& request : rooms.d.rig.scripted->Requests())
        EXPECT_NE(request.rfind("Download(", 0), 0u) << request;
}

TEST(DecorationUnlockNewRoomButtonListenerTest, ARoomOnTheServerIsDownloadedThenFinished) {
    // Room 3 done and shown, room 4 on the server.
    Rooms rooms(true);
    ASSERT_TRUE(rooms.Show(3, kRoom3Done));
    rooms.NewRoomButton()->Button()->Press();
    const auto handle = rooms.Tracked();
    ASSERT_TRUE(handle.IsValid());
    EXPECT_TRUE(rooms.OnTop(room_popups::kLoadProcessing));
    EXPECT_TRUE(rooms.finished.empty()) << "nothing is finished before the room is here";

    rooms.d.rig.scripted->CompleteDownload(handle);
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNewRoomUnlocked); }));
    EXPECT_EQ(rooms.finished, std::vector<std::int32_t>{4});
    EXPECT_FALSE(handle.IsValid()) << "the download's handle is released";
    EXPECT_FALSE(rooms.d.manager->IsPopupInStack(
        rooms.d.manager->GetPopupWithGiveName(room_popups::kLoadProcessing)));
    // The current room changes some frames after the signal, once the loader reacts, so it is
    // polled and not read at once.
    EXPECT_TRUE(rooms.d.RunUntil([&] { return rooms.d.rig.model->CurrentConcept() == 4; }));
}

TEST(DecorationUnlockNewRoomButtonListenerTest, ARoomOnTheDeviceIsFinishedAtOnce) {
    // Room 2 done, room 3 shipped.
    Rooms rooms(false);
    ASSERT_TRUE(rooms.Show(2, std::vector<std::int32_t>(3, 2)));
    rooms.NewRoomButton()->Button()->Press();
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNewRoomUnlocked); }));
    EXPECT_EQ(rooms.finished, std::vector<std::int32_t>{3});
    // Checks the copy taken at the signal, not the live list, so only requests made before the
    // room was finished are judged.
    for (const auto& request : rooms.requestsAtFinish)
        EXPECT_NE(request.rfind("Download(", 0), 0u) << request;
}

TEST(DecorationUnlockNewRoomButtonListenerTest,
     AnOlderRoomOnScreenLeadsToTheCurrentRoomWithoutAdvancing) {
    // Current room 4 is not on the device, so room 1 is shown.
    Rooms rooms(true);
    // Room 4 is listed but its download is still pending, so this covers the {4, 1, 4} row of the
    // target table end to end.
    ASSERT_TRUE(rooms.Show(4, {}));
    ASSERT_EQ(rooms.d.rig.LoadedRoom()->ConceptIndex(), 1);
    rooms.NewRoomButton()->Button()->Press();
    const auto handle = rooms.Tracked();
    ASSERT_TRUE(handle.IsValid());
    // The loader's prefetch of the room after it ends at once.
    rooms.d.rig.scripted->SetManualDownloads(false);
    rooms.d.rig.scripted->CompleteDownload(handle);
    ASSERT_TRUE(rooms.d.RunUntil([&] { return !rooms.finished.empty(); }));
    // The signal carries 4, the number that is already current, which is why the model must still
    // say 4 after the reload.
    EXPECT_EQ(rooms.finished, std::vector<std::int32_t>{4});
    ASSERT_TRUE(rooms.d.RunUntil(
        [&] { return rooms.d.rig.LoadedRoom() && rooms.d.rig.LoadedRoom()->ConceptIndex() == 4; }));
    EXPECT_EQ(rooms.d.rig.model->CurrentConcept(), 4) << "a reload does not advance";
}

TEST(DecorationUnlockNewRoomButtonListenerTest,
     AFailedDownloadClosesEverythingThenSaysNoConnection) {
    Rooms rooms(true);
    ASSERT_TRUE(rooms.Show(3, kRoom3Done));
    auto* button = rooms.NewRoomButton();
    button->Button()->Press();
    const auto handle = rooms.Tracked();
    ASSERT_TRUE(handle.IsValid());
    rooms.d.rig.scripted->FailDownload(handle, "server went away");
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNoConnection); }));
    // One popup left means the download screen was closed and did not stay underneath the message.
    EXPECT_EQ(rooms.d.manager->PopupStack().size(), 1u);
    EXPECT_TRUE(rooms.finished.empty());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "hidden until the next room start";
    EXPECT_EQ(rooms.d.rig.model->CurrentConcept(), 3);
}

TEST(DecorationUnlockNewRoomButtonListenerTest,
     ADismissalIsLoggedAndALaterCompletionChangesNothing) {
    Rooms rooms(true);
    ASSERT_TRUE(rooms.Show(3, kRoom3Done));
    rooms.NewRoomButton()->Button()->Press();
    const auto handle = rooms.Tracked();
    ASSERT_TRUE(handle.IsValid());
    // No frames are run between here and the dismissal, because the logged duration is checked to
    // the millisecond: 1000 of 4000 bytes and 3.25 s give "1000/4000 in 03.250s".
    rooms.d.rig.scripted->AdvanceDownload(handle, 1000);
    rooms.d.rig.world.App().AdvanceClock(3.25);
    rooms.Screen()->Dismiss();
    EXPECT_TRUE(rooms.log.Contains("Concept download Dismissed. 1000/4000 in 03.250s"));
    EXPECT_FALSE(handle.IsValid()) << "released at the dismissal";
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNoConnection); }));

    // The content system finishing the transfer afterwards changes nothing.
    rooms.d.rig.scripted->CompleteDownload(handle);
    // Sixty frames leave time for a late continuation to finish the room or replace the popup, if
    // one were still waiting on the transfer.
    rooms.d.rig.world.RunFrames(60);
    EXPECT_TRUE(rooms.finished.empty());
    EXPECT_TRUE(rooms.OnTop(room_popups::kNoConnection));
    EXPECT_EQ(rooms.d.rig.model->CurrentConcept(), 3);
}

TEST(DecorationLoadNewRoomButtonListenerTest, ItReloadsWithoutARoomNumberAndClosesItsScreen) {
    Rooms rooms(false);
    ASSERT_TRUE(rooms.Show(2, {}));
    // The popup is opened first so that the press has a screen to close; the empty stack at the
    // end proves that it did.
    rooms.d.manager->OpenPopup(room_popups::kNewRoomButton, false);
    ASSERT_TRUE(rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kNewRoomButton); }));
    auto* object = engine::GameObject::CreateUI("LoadRoom");
    object->AddComponent<engine::Button>();
    rooms.d.rig.container->InstantiateComponent<DecorationLoadNewRoomButtonListener>(*object)
        ->Button()
        ->Press();
    // The signal carries 0 in place of a room number, and the current room stays 2 as a result.
    EXPECT_EQ(rooms.finished, std::vector<std::int32_t>{0});
    EXPECT_TRUE(rooms.d.RunUntil([&] { return rooms.d.manager->PopupStack().empty(); }));
    EXPECT_EQ(rooms.d.rig.model->CurrentConcept(), 2);
}

TEST(ConceptFinishedOpenRateUsPopupTest, ItAsksAfterEvenRoomsUntilThePlayerHasRated) {
    struct Case {
        const char* name;
        int current;  // the room done and shown
        int rating;
        std::int32_t signal;  // the room the signal carries
        bool asks;
    };
    // In these rows the answer follows the parity of the number in the signal: 4 asks, 5 does not,
    // and 0, sent for a reload, asks. An existing rating silences an even number too.
    const std::vector<Case> cases = {
        {"room 4 unlocked", 3, 0, 4, true},
        {"room 5 unlocked", 4, 0, 5, false},
        {"already rated", 3, 1, 4, false},
        {"a reload of room 2", 2, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps ratings and open popups from leaking into the next one.
        Rooms rooms(true);
        rooms.d.core->SetRatingByUser(c.rating);
        ASSERT_TRUE(rooms.Show(c.current, {}));
        auto* object = engine::GameObject::Create("RateUs");
        auto* rateUs =
            rooms.d.rig.container->InstantiateComponent<ConceptFinishedOpenRateUsPopup>(*object);
        rateUs->_popupDelayTime = 2.0f;
        // The room is finished, so the loader advances on the next room's number.
        rooms.d.rig.model->FillQuestList(c.current, 3, 1);
        rooms.d.rig.bus->Fire(IConceptEvents::ConceptFinished{c.signal});
        // With the delay set to 2 s, this check falls at 1.5 s; the next run brings the total to
        // 2.5 s, past the delay.
        rooms.d.rig.world.RunSeconds(1.5);
        EXPECT_FALSE(rooms.OnTop(room_popups::kRateUs)) << "not before the delay";
        rooms.d.rig.world.RunSeconds(1.0);
        // The result is ignored on purpose: in the cases that should not ask, the wait simply runs
        // out, and the comparison below decides.
        rooms.d.RunUntil([&] { return rooms.OnTop(room_popups::kRateUs); }, 60);
        EXPECT_EQ(rooms.OnTop(room_popups::kRateUs), c.asks);
        engine::Object::Destroy(object);
    }
}

}  // namespace
}  // namespace pev
