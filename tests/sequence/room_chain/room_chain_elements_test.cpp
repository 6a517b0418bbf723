/*
 * Plays the elements of a room chain one at a time and checks what each reports, when it does so
 * and what it changes on the way. Room builds a new rig with its popup assets, bindings and stored
 * quests, and has to come first because it also clears what was recorded before. Element then
 * creates one element from that rig's container and sends its reports to a shared list. A test
 * starts the element, runs frames or closes screens, and compares the list along with the model,
 * the player's balance, the log and the bus signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "meta/dialogue/dialogue_rig.h"
#include "sequence/room_chain/concept_reward_elements.h"
#include "sequence/room_chain/concept_room_elements.h"
#include "sequence/room_chain/popup_close_sequence_elements.h"
#include "startup/signals/analytics_signals.h"
#include "ui/sequence_chain/abstract_sequence_element.h"

namespace pev {
namespace {

using Reports = std::vector<SequenceActions>;
constexpr auto kComplete = SequenceActions::Complete;
constexpr auto kNoAction = SequenceActions::NoAction;
// The number of quests in room 1, which also serves as the number of its last quest; one less as
// `done` leaves just that quest open.
constexpr int kRoomOneQuests = 11;

// One bare view serves as the prefab of every screen listed below.
constexpr const char* kView = "tests/room_chain/View";
// Screens of the test's own under the chain's names, each a plain window.
const char* const kScreens[] = {"Screen_AreaCompleted",   "Screen_AreaCompletedPhoto",
                                "Screen_DecorationMotto", "Screen_DecorationNewRoomUnlocked",
                                "Popup_NoConnection",     "Popup_NewStoriesComingSoon",
                                "Popup_RateUs",           "Popup_Other"};

// A chest flight that records its start and lands when the test says.
class RecordingChest : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 startPosition,
                            EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        // The base still runs, because the test reads LayerOrder from the chest and this override
        // does not record it.
        InOutController::StartInoutSequence(data, startPosition, onEnded, references, source,
                                            layerOrder);
        ++starts;
        // A copy, so that later changes to the caller's data do not alter the record.
        flown = data.Copy();
        from = startPosition;
        this->source = source;
        // The callback is kept and not called, which leaves the flight in the air until the test
        // calls `landing`.
        landing = onEnded;
    }
    int starts = 0;
    ConsumableData flown;
    // Starts away from the origin, so a check for the origin cannot pass on the default value.
    engine::Vector3 from{1, 1, 1};
    std::string source;
    EndAction landing;
};

class RecordingCapture : public IRoomPhotoCapture {
  public:
    // Only the name is noted; no picture is written.
    void CaptureToFile(const std::string& pictureName) override { pictures.push_back(pictureName); }
    std::vector<std::string> pictures;
};

// Each test's map scene is made afresh by Room: one room on the map with its popup manager.
class RoomChainElementsTest : public ::testing::Test {
  protected:
    ~RoomChainElementsTest() override {
        d.reset();
        // The library is a single shared instance that outlives the fixture, so the assets are
        // removed by hand, after the rig that used them is gone.
        engine::AssetLibrary::Instance().Unload(kView);
        for (const char* name : kScreens)
            engine::AssetLibrary::Instance().Unload(std::string(PopupManager::kAssetFolder) + name);
    }

    // Room `room` on the map, earlier rooms finished, its first `done` quests decorated.
    void Room(int room, int done) {
        // The old rig is destroyed before the new one is built; a plain assignment from
        // make_unique would have both alive for a moment.
        d.reset();
        reports.clear();
        earned.clear();
        d = std::make_unique<test::DialogueRig>();
        auto& library = engine::AssetLibrary::Instance();
        const nlohmann::json rect = {{"type", "RectTransform"},
                                     {"fields", nlohmann::json::object()}};
        nlohmann::json root = {{"name", "View"}, {"components", {rect}}};
        root["children"] = {{{"name", "Popup_Container"}, {"components", {rect}}}};
        // A test may call Room several times with the same keys, so each key is emptied before it
        // is loaded again.
        library.Unload(kView);
        library.LoadFromJson(kView, {{"type", "ObjectTemplate"}, {"root", root}});
        for (const char* name : kScreens) {
            const std::string key = std::string(PopupManager::kAssetFolder) + name;
            engine::AssetLibrary::Instance().Unload(key);
            engine::AssetLibrary::Instance().LoadFromJson(
                key, {{"type", "Popup"}, {"fields", {{"prefab", {{"asset", kView}}}}}});
        }
        auto& bus = *d->rig.bus;
        bus.DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>()
            .OptionalSubscriber();
        earned_ = bus.Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e.Source);
            });
        auto& c = *d->rig.container;
        capture = std::make_shared<RecordingCapture>();
        // Elements are created from this container, so the doubles are bound here, before any test
        // can call Element.
        c.Bind<IRoomPhotoCapture>().FromInstance(
            std::static_pointer_cast<IRoomPhotoCapture>(capture));
        references = std::make_shared<InOutControllerReferences>();
        references->UIPlayerData = d->rig.uiPlayer;
        c.Bind<InOutControllerReferences>().FromInstance(references);
        // The length comes from the room's own asset, so the stored list fits whichever room is
        // asked for. `done` must not exceed it, since the loop below writes without a range check.
        const int quests = static_cast<int>(engine::AssetLibrary::Instance()
                                                .Load<Concept>(test::RoomRig::ConceptKey(room))
                                                ->Quests.size());
        // For room 1 with `done` 10 this gives eleven entries: ten ones and a zero for the last
        // quest.
        std::vector<std::int32_t> stored(static_cast<std::size_t>(quests), 0);
        for (int i = 0; i < done; ++i) stored[static_cast<std::size_t>(i)] = 1;
        // Kept in a field so that each test can assert on it in its own body, where a failure ends
        // the test; an ASSERT in here would only leave Room.
        loaded = d->Room(room, stored);
    }
    template <class T>
    T* Element() {
        auto* element =
            d->rig.container->InstantiateComponent<T>(*engine::GameObject::Create(T::kTypeName));
        // The listener is attached before the element is handed out, because several elements
        // report from within StartElementSequence.
        element->SetReportListener([this](SequenceActions a) { reports.push_back(a); });
        return element;
    }
    Popup* Named(const std::string& name) { return d->manager->GetPopupWithGiveName(name); }
    bool Open(const std::string& name) { return d->manager->IsPopupInStack(Named(name)); }
    bool Background() { return d->manager->PopupBackground()->activeSelf(); }
    // The condition is never true, so the run goes to its full limit of 10 and gives popups time
    // to open or close.
    void Settle() {
        d->RunUntil([] { return false; }, 10);
    }
    void Close(const std::string& name) {
        d->manager->ClosePopupWhereItLies(name);
        Settle();
    }
    // A player without the item counts as having 0, so balances before and after a grant can be
    // compared.
    std::int64_t Coins() {
        auto item = d->rig.player->ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }
    // Counts lines equal to the whole message, so a message logged twice shows up as 2.
    int Logged(const std::string& message) {
        int count = 0;
        for (const auto& line : d->rig.log.Messages()) count += line == message ? 1 : 0;
        return count;
    }

    std::unique_ptr<test::DialogueRig> d;
    bool loaded = false;
    std::shared_ptr<RecordingCapture> capture;
    std::shared_ptr<InOutControllerReferences> references;
    Reports reports;
    std::vector<std::string> earned;

  private:
    Subscription earned_;
};

// Each screen element waits for its own screen: other closes leave it waiting.
TEST_F(RoomChainElementsTest, ScreenElementsCompleteWhenTheirScreenCloses) {
    struct Case {
        const char* name;
        // A factory and not a ready element, because Room replaces the container for each case and
        // the element has to come from the new one.
        std::function<AbstractSequenceElement*()> make;
        const char* opened;  // null: the element opens nothing
        bool background;
        const char* closing;
    };
    const Case cases[] = {
        {"celebration", [&] { return Element<ConceptAreaCompleteScreenController>(); },
         "Screen_AreaCompleted", false, "Screen_AreaCompleted"},
        {"photo", [&] { return Element<ConceptAreaCompletedPhotoController>(); },
         "Screen_AreaCompletedPhoto", false, "Screen_AreaCompletedPhoto"},
        {"motto", [&] { return Element<ConceptMotto>(); }, "Screen_DecorationMotto", true,
         "Screen_DecorationMotto"},
        {"new room: unlocked", [&] { return Element<ConceptNewRoomButtonController>(); }, nullptr,
         false, "Screen_DecorationNewRoomUnlocked"},
        {"new room: no connection", [&] { return Element<ConceptNewRoomButtonController>(); },
         nullptr, false, "Popup_NoConnection"},
        {"new room: no more rooms", [&] { return Element<ConceptNewRoomButtonController>(); },
         nullptr, false, "Popup_NewStoriesComingSoon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room(1, 0);
        ASSERT_TRUE(loaded);
        AbstractSequenceElement* element = c.make();
        auto* button = engine::GameObject::Create("NewRoomButton");
        // Hidden at first, so finding it active later shows that the element switched it on. It is
        // wired only to the new-room element; in the other cases it is unused.
        button->SetActive(false);
        if (auto* newRoom = dynamic_cast<ConceptNewRoomButtonController*>(element))
            newRoom->_newRoomButton = button;

        element->StartElementSequence();
        Settle();
        if (c.opened) {
            EXPECT_TRUE(Open(c.opened));
            EXPECT_EQ(Background(), c.background);
        } else {
            EXPECT_TRUE(button->activeSelf()) << "the new-room button shows";
        }
        // Opened on top of the element's own screen, then closed, to show that the handler checks
        // which popup closed.
        d->manager->OpenPopupAdditively("Popup_Other");
        Settle();
        Close("Popup_Other");
        EXPECT_TRUE(reports.empty()) << "another popup's close is not the end";

        // The new-room element waits for a screen it does not open itself, so the test opens it.
        // Closing any one of the three listed screens ends the wait.
        if (!c.opened) {
            d->manager->OpenPopup(c.closing);
            Settle();
        }
        Close(c.closing);
        EXPECT_EQ(reports, Reports{kComplete});
        // Its handler is gone: a second close reports nothing.
        d->manager->OpenPopup(c.closing);
        Settle();
        Close(c.closing);
        EXPECT_EQ(reports, Reports{kComplete});
    }
}

// The rating prompt belongs to the start of odd rooms, for players who have not rated.
TEST_F(RoomChainElementsTest, TheRatingPromptOpensAtTheStartOfOddRooms) {
    struct Case {
        const char* name;
        int room;
        int done;
        int rating;
        SequenceActions report;
    };
    // Only the second row meets all the conditions. Each other row breaks one: an even room, a
    // rating of 5, or one quest already done.
    const Case cases[] = {
        {"room 2 just begun", 2, 0, 0, kNoAction},
        {"room 3 just begun", 3, 0, 0, kComplete},
        {"room 3 just begun, rated", 3, 0, 5, kNoAction},
        {"room 3 with a quest done", 3, 1, 0, kNoAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room(c.room, c.done);
        ASSERT_TRUE(loaded);
        d->core->SetRatingByUser(c.rating);
        Element<DecorationOpenRateUs>()->StartElementSequence();
        // Checked before any frame is run: unlike the screen elements above, this one does not
        // wait for its popup to close.
        EXPECT_EQ(reports, Reports{c.report}) << "reported at once";
        Settle();
        EXPECT_EQ(Open("Popup_RateUs"), c.report == kComplete);
        if (c.report == kComplete) {
            EXPECT_TRUE(Background());
        }
    }
}

TEST_F(RoomChainElementsTest, ThePhotoOfRoomFourIsWrittenUnderItsName) {
    Room(1, 0);
    ASSERT_TRUE(loaded);
    // Room 1 stays loaded while the progress says 4, which shows that the picture's name follows
    // the progress and not the loaded room.
    d->rig.model->SetCurrentConcept(4);
    Element<ConceptScreenshotController>()->StartElementSequence();
    EXPECT_EQ(capture->pictures, std::vector<std::string>{"Decoration_4_ScreenShot"});
    EXPECT_EQ(reports, Reports{kComplete});
}

// The grant pays the loaded room's reward by transaction; only a committed one is reported,
// logged as successful and marks the reward claimed.
TEST_F(RoomChainElementsTest, TheRoomRewardIsGrantedOnlyWhenTheTransactionCommits) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "committed");
        // Loads the room with ten of its eleven quests done; the last one is placed in the
        // progress below, after the load.
        Room(1, kRoomOneQuests - 1);
        ASSERT_TRUE(loaded);
        d->rig.model->ChangeQuestVariation(1, kRoomOneQuests, 1);
        // A corrupt balance elsewhere makes every transaction refuse.
        if (refused)
            d->rig.player->ConsumableData().Add(
                ConsumableData{ConsumableItem(ConsumableNames::Energy, -5, -1)});
        const std::int64_t before = Coins();
        // Cleared after the setup, so the counts below cover the grant alone.
        d->rig.log.Clear();

        Element<ConceptClaimRewards>()->StartElementSequence();

        EXPECT_EQ(reports, Reports{refused ? kNoAction : kComplete});
        EXPECT_EQ(d->rig.model->RewardClaimed(), !refused);
        // Room 1's reward is 100 coins; a refused transaction leaves the balance where it was.
        EXPECT_EQ(Coins(), before + (refused ? 0 : 100));
        const std::vector<std::string> sources =
            refused ? std::vector<std::string>{} : std::vector<std::string>{"RoomComplete"};
        EXPECT_EQ(earned, sources);
        EXPECT_EQ(Logged("Concept Reward | Transaction successful."), refused ? 0 : 1);
        EXPECT_EQ(Logged("Concept Reward | Transaction failed."), refused ? 1 : 0);
    }
}

TEST_F(RoomChainElementsTest, TheChestFliesTheClaimedRewardFromTheOrigin) {
    Room(1, 0);
    ASSERT_TRUE(loaded);
    RecordingChest chest;
    // Set to true so that the check further down proves that starting the flight turned it off.
    chest.UsingButtonActivator = true;
    auto* element = Element<ConceptChestClaimController>();
    element->conceptChestInOutController = engine::Ref<InOutController<ConsumableData>>(&chest);

    // Nothing paid, nothing to show.
    element->StartElementSequence();
    // The reward is not yet marked as claimed, so the element answers "no action" at once and
    // leaves the chest alone.
    EXPECT_EQ(chest.starts, 0);
    EXPECT_EQ(reports, Reports{kNoAction});

    d->rig.model->SetRewardClaimed(true);
    // The same element is started again and `reports` is not cleared, so the first "no action"
    // stays at the front of the later lists.
    element->StartElementSequence();
    ASSERT_EQ(chest.starts, 1);
    EXPECT_FALSE(chest.UsingButtonActivator);
    EXPECT_EQ(chest.source, "MetaComplete");
    EXPECT_EQ(chest.LayerOrder, -1);
    EXPECT_EQ(chest.from, engine::Vector3{});
    auto coins = chest.flown.Item(ConsumableNames::VirtualCurrency);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Amount(), 100);
    EXPECT_EQ(reports, Reports{kNoAction}) << "not before the flight ends";
    // Ends the flight by hand; the completion arrives through this callback and not through a
    // frame.
    chest.landing();
    EXPECT_EQ(reports, (Reports{kNoAction, kComplete}));
}

// At a room's start the element reports before it asks for the opening dialogue, so the
// dialogue chain starts only once this chain has moved on.
TEST_F(RoomChainElementsTest, TheDialogueStartReportsBeforeItFires) {
    for (int done : {0, 1}) {
        SCOPED_TRACE(done);
        Room(1, done);
        ASSERT_TRUE(loaded);
        // The signal and the report go into one list, as two separate lists would not show which
        // came first.
        std::vector<std::string> order;
        auto sub = d->rig.bus->Subscribe<IConceptEvents::CheckForDialogSequence>(
            [&] { order.push_back("check"); });
        auto* element = Element<ConceptStartDialogueSequence>();
        // Takes the place of the listener set by Element, so this test's reports go to `order`.
        element->SetReportListener(
            [&](SequenceActions a) { order.push_back(a == kComplete ? "complete" : "no action"); });
        element->StartElementSequence();
        // With no quest done the element completes and then fires the check. With one done it
        // reports "no action" and fires nothing.
        const std::vector<std::string> expected =
            done ? std::vector<std::string>{"no action"}
                 : std::vector<std::string>{"complete", "check"};
        EXPECT_EQ(order, expected);
    }
}

TEST_F(RoomChainElementsTest, TheRoomAnimationAndThePauseCompleteWhenDone) {
    Room(1, 3);
    ASSERT_TRUE(loaded);
    Element<ConceptAnimateAllDecorations>()->StartElementSequence();
    // Nothing may be reported during the start itself; the report has to come from the frames that
    // follow.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(d->RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, Reports{kComplete});

    // Emptied so that the animation's completion is not taken for the pause's.
    reports.clear();
    auto* pause = Element<ConceptWaitForAnimation>();
    pause->_stopSequenceTime = 2.0f;
    pause->StartElementSequence();
    // A short run that ends while the pause of 2.0 is still going, so a pause that ended too early
    // would be caught here.
    d->RunUntil([] { return false; }, 4);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(d->RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, Reports{kComplete});
}

TEST_F(RoomChainElementsTest, TheNextRoomIsAskedForAtOnce) {
    Room(1, 0);
    ASSERT_TRUE(loaded);
    std::vector<int> finished;
    // The handler lives as long as `sub`, so it is held in a local until the end of the test.
    auto sub = d->rig.bus->Subscribe<IConceptEvents::ConceptFinished>(
        [&](const IConceptEvents::ConceptFinished& s) { finished.push_back(s.ConceptIndex); });
    Element<ConceptNextAreaOpen>()->StartElementSequence();
    // Room 1 is announced as index 0. Both checks follow the start directly, with no frame run in
    // between.
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_EQ(reports, Reports{kComplete});
}

}  // namespace
}  // namespace pev
