/*
 * Presses the decoration screen's buttons in a simulated scene and checks what follows: stars,
 * stored quest choices, events, sounds and log lines. Most tests go through a Bar, whose Room call
 * loads the room and creates the completion controller that Button then hands to listeners having
 * a field for it, so Room has to come first. Inspect then opens a quest and may show a variation,
 * and a press on the listener starts the behaviour under test. The last two tests use a dialogue
 * rig instead, since they need real popups and a dialogue screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "meta/buttons/decoration_buttons.h"
#include "meta/buttons/pin_object_dialog_ui_controller.h"
#include "meta/buttons/popup_buttons.h"
#include "meta/dialogue/dialogue_buttons.h"
#include "meta/dialogue/dialogue_rig.h"
#include "meta/room/quest_variations_controller.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "meta/screen/screen_rig.h"
#include "ui/buttons/general/general_buttons.h"

namespace pev {
namespace {

// Records what the level-play flow found when it was asked to start.
class RecordingLevelPlayOpener : public ILevelPlayOpener {
  public:
    void TryOpenLevelPlay() override {
        ++calls;
        // The hook runs inside the call, after the count is raised, so a test can sample the scene
        // exactly as the level-play flow would find it. An empty hook is skipped.
        if (onOpen) onOpen();
    }
    int calls = 0;
    std::function<void()> onOpen;
};

// A player who holds no entry for the currency counts as having 0 stars.
std::int64_t Stars(const PlayerData& data) {
    auto item = data.ConsumableData().Item(ConsumableNames::MetaCurrency);
    return item ? item->Amount() : 0;
}

// The map's quest bar buttons over the rig's room loader.
struct Bar {
    // Default member initialisers run before this body, so the rig and the opener both exist by
    // the time they are bound. Binding here also puts both in the container before a test can
    // create a listener.
    Bar() {
        rig.container->Bind<ILevelPlayOpener>().FromInstance(opener);
        rig.container->Bind<ConceptPlayerInputListener>().AsCached();
    }
    // Progress is written before the loader is made, and the completion controller is created
    // before the rig wakes. Until this has run, `complete` is null and a listener made by Button
    // would receive that null.
    bool Room(int room, std::vector<std::int32_t> stored) {
        rig.Progress(room, std::move(stored));
        rig.MakeLoader();
        auto* root = engine::GameObject::CreateUI("Decoration");
        complete = rig.container->InstantiateComponent<DecorationCompleteSequenceController>(*root);
        return rig.Wake();
    }
    template <class T>
    T* Button(const std::string& name = "Button") {
        auto* object = engine::GameObject::CreateUI(name);
        object->AddComponent<engine::Button>();
        T* listener = rig.container->InstantiateComponent<T>(*object);
        // Decided at compile time: a listener type without this field drops the assignment, so one
        // helper serves listeners that need the completion controller and those that don't.
        if constexpr (requires { listener->_decorationCompleteSequenceController; })
            listener->_decorationCompleteSequenceController = complete;
        return listener;
    }
    // Inspects quest `number` and, unless 0, shows `variation` (its animation run out).
    QuestVariationsController* Inspect(int number, int variation) {
        QuestVariationsController* quest = rig.LoadedQuest(number);
        quest->InspectQuest(0);
        if (variation != 0) {
            quest->ChangeEnableVariationWithAnimation(variation);
            // Waits for the change to finish, because a variation tap that arrives during an
            // animation is ignored.
            rig.world.RunUntil([&] { return !quest->IsAnimationPlaying(); }, 120);
        }
        return quest;
    }
    // Sets both balances the tests compare: the rig's player and the display copy. The display
    // copy is changed by adding the difference, so going from 1 star to 0 adds -1, and a missing
    // entry counts as 0.
    void Stars(std::int64_t stars) {
        rig.SetStars(stars);
        auto held = rig.uiPlayer->ConsumableData().Item(ConsumableNames::MetaCurrency);
        rig.uiPlayer->ConsumableData().Add(ConsumableData{ConsumableItem(
            ConsumableNames::MetaCurrency, stars - (held ? held->Amount() : 0), -1)});
    }
    // Quest numbers start at 1 and the list at index 0, so quest 3 reads index 2. A number outside
    // the list makes at() throw instead of reading stray memory.
    std::int32_t Stored(int number) const {
        return rig.model->CurrentCompletedQuests().at(static_cast<std::size_t>(number - 1));
    }

    test::ScreenRig rig;
    std::shared_ptr<RecordingLevelPlayOpener> opener = std::make_shared<RecordingLevelPlayOpener>();
    DecorationCompleteSequenceController* complete = nullptr;
};

// One row of the confirm test: the room's stored choices and the balance going in, then what the
// press should leave behind. In `stored`, position 0 belongs to quest 1, and 0 means that nothing
// has been placed.
struct PayCase {
    const char* name;
    std::vector<std::int32_t> stored;
    int quest;
    int variation;            // shown before the confirm; 0 = none
    std::int64_t stars;       // when the bar opened
    std::int64_t starsLater;  // at the confirm (-1: unchanged)
    // Expected:
    std::int64_t starsAfter;
    // The variation now stored for the quest; 0 where the confirm placed nothing.
    std::int32_t storedAfter;
    bool inspectionEnds;
    // Compared just when inspectionEnds is true, since otherwise there is no completion event to
    // read it from.
    bool newQuest;
};

// Covers the confirm's three outcomes. With a variation shown and enough stars, the price is taken
// and the variation stored: 7 stars less 1 leaves 6. With too few stars nothing changes and the
// inspection goes on. With no variation shown the inspection ends, but nothing is paid or stored.
// Changing an already placed quest from 3 to 1 costs nothing and is not reported as new.
TEST(ConceptVariationSelectCompleteButtonListenerTest, TheConfirmPaysOnceAndPlacesTheQuest) {
    // Room 1: quests 1 and 2 cost nothing, quest 3 costs one star.
    const std::vector<PayCase> cases = {
        {"exact balance", {1, 1, 0}, 3, 2, 1, -1, 0, 2, true, true},
        {"balance fell below the price", {1, 1, 0}, 3, 2, 1, 0, 0, 0, false, false},
        {"a completed quest is free", {1, 1, 3}, 3, 1, 0, -1, 0, 1, true, false},
        {"no variation", {1, 1, 0}, 3, 0, 5, -1, 5, 0, true, false},
        {"a price of 0", {0, 0, 0}, 1, 1, 0, -1, 0, 1, true, true},
        {"more than enough", {1, 1, 0}, 3, 1, 7, -1, 6, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bar bar;
        ASSERT_TRUE(bar.Room(1, c.stored));
        bar.rig.LoadedRoom()->SetOnInspect(true);
        bar.Stars(c.stars);
        auto* confirm = bar.Button<ConceptVariationSelectCompleteButtonListener>();
        QuestVariationsController* quest = bar.Inspect(c.quest, c.variation);
        // Lowers the balance after the listener exists and the quest is open, so the confirm has
        // to check the stars at the press and not rely on what it saw earlier.
        if (c.starsLater >= 0) bar.Stars(c.starsLater);
        // Taken after Inspect, so that only a completion arriving from the press onwards counts as
        // the result.
        const std::size_t before = bar.rig.completed.size();
        confirm->Button()->Press();
        // Ends early once a completion arrives. In the row with too few stars none does, so the
        // wait runs to its limit before the unchanged state is checked.
        bar.rig.world.RunUntil([&] { return bar.rig.completed.size() > before; }, 600);
        EXPECT_EQ(Stars(*bar.rig.player), c.starsAfter);
        EXPECT_EQ(Stars(*bar.rig.uiPlayer), c.starsAfter) << "the display copy follows";
        EXPECT_EQ(bar.Stored(c.quest), c.storedAfter);
        EXPECT_EQ(bar.rig.completed.size() > before, c.inspectionEnds);
        if (c.inspectionEnds) {
            EXPECT_EQ(bar.rig.completed.back().IsNewQuest, c.newQuest);
        } else {
            // The same quest must still be the inspected one and still show the chosen variation,
            // so the player can carry on from where they were.
            EXPECT_EQ(bar.rig.LoadedRoom()->OnInspectQuestVariationsController(), quest)
                << "the bar stays open";
            EXPECT_EQ(quest->CurrentVariationIndex(), c.variation);
        }
    }
}

// Checks the exact text of both log lines. The first confirm fails although 3 stars cover the
// price of 1, because no variation is shown.
TEST(ConceptVariationSelectCompleteButtonListenerTest, ItLogsThePlacementWithTheRoomsProgress) {
    Bar bar;
    ASSERT_TRUE(bar.Room(1, {2, 1, 0}));
    bar.rig.LoadedRoom()->SetOnInspect(true);
    bar.Stars(3);
    auto* confirm = bar.Button<ConceptVariationSelectCompleteButtonListener>();
    // Read from the loaded quest, so the expected text follows the room's own data.
    const std::string description = bar.rig.LoadedQuest(3)->Quest()->Description;
    bar.Inspect(3, 0);
    confirm->Button()->Press();
    EXPECT_TRUE(bar.rig.log.ContainsExact(
        "Concept " + description + " quest place unsuccessful. Required star 1, you have 3."));
    // The failed confirm ended the inspection, so the quest has to be opened again before a
    // variation can be placed.
    bar.Inspect(3, 1);
    confirm->Button()->Press();
    // The list holds number-choice pairs for the room's 11 quests, though the test supplied just
    // three values. Quest 3 still reads 3-0 here, so the text reflects the progress as it stood
    // before the new choice was stored.
    EXPECT_TRUE(bar.rig.log.ContainsExact("Concept " + description +
                                          " quest place successful. Completed Quests List: 1-2, "
                                          "2-1, 3-0, 4-0, 5-0, 6-0, 7-0, 8-0, 9-0, 10-0, 11-0, "));
}

TEST(DecorationButtonsTest, AbortGivesTheQuestUpAndTheModeStays) {
    Bar bar;
    ASSERT_TRUE(bar.Room(1, {1, 1, 0}));
    bar.rig.LoadedRoom()->SetOnInspect(true);
    auto* abort = bar.Button<ConceptVariationSelectAbortButtonListener>();
    QuestVariationsController* quest = bar.Inspect(3, 1);
    // Moves on to a second variation, so the abort has to go back to 0 from a changed choice and
    // not just undo the first one.
    quest->ChangeEnableVariationWithAnimation(2);
    bar.rig.world.RunUntil([&] { return !quest->IsAnimationPlaying(); }, 120);
    abort->Button()->Press();
    EXPECT_EQ(quest->CurrentVariationIndex(), 0);
    // Giving up one quest leaves decoration mode on: the quest's completion is reported as not
    // new, its stored value stays 0, and the room still counts as being inspected.
    EXPECT_TRUE(bar.rig.LoadedRoom()->OnInspect());
    ASSERT_FALSE(bar.rig.completed.empty());
    EXPECT_FALSE(bar.rig.completed.back().IsNewQuest);
    EXPECT_EQ(bar.Stored(3), 0);
}

TEST(DecorationButtonsTest, ThePlayButtonEndsTheInspectionBeforeTheLevelPlayFlow) {
    Bar bar;
    ASSERT_TRUE(bar.Room(1, {1, 1, 0}));
    bar.rig.LoadedRoom()->SetOnInspect(true);
    auto* play = bar.Button<DecorationOpenLevelPlayPopupButtonListener>();
    QuestVariationsController* quest = bar.Inspect(3, 2);
    // Both start at values the test rejects, so it also fails if the hook never runs.
    bool inspectingThen = true;
    int variationThen = -1;
    bar.opener->onOpen = [&] {
        inspectingThen = bar.rig.LoadedRoom()->OnInspect();
        variationThen = quest->CurrentVariationIndex();
    };
    // Compared as a difference, so earlier events of this type don't matter and a second one
    // caused by the press would be noticed.
    const int endedBefore = bar.rig.Count<IConceptEvents::DecorationInspectCompleted>();
    play->Button()->Press();
    EXPECT_EQ(bar.opener->calls, 1);
    EXPECT_FALSE(inspectingThen);
    EXPECT_EQ(variationThen, 0);
    EXPECT_EQ(bar.rig.Count<IConceptEvents::DecorationInspectCompleted>(), endedBefore + 1);
    EXPECT_EQ(bar.Stored(3), 0);
}

TEST(DecorationButtonsTest, AVariationTapDuringAChangeIsIgnoredAndTheHighlightFollows) {
    Bar bar;
    ASSERT_TRUE(bar.Room(1, {1, 1, 0}));
    auto* highlight = engine::GameObject::CreateUI("Highlight");
    // Starts hidden, so finding it active later shows that a tap switched it on.
    highlight->SetActive(false);
    std::vector<ConceptVariationSelectButtonListener*> buttons;
    for (int v = 1; v <= 2; ++v) {
        auto* b =
            bar.Button<ConceptVariationSelectButtonListener>("Variation_" + std::to_string(v));
        b->_index = v;
        b->selectBackgroundObject = highlight;
        // Places the buttons at x = 100 and x = 200, so the position of the shared highlight tells
        // which button it followed last.
        b->transform()->SetPosition({100.0f * static_cast<float>(v), 0.0f, 0.0f});
        buttons.push_back(b);
    }
    QuestVariationsController* quest = bar.Inspect(3, 0);
    buttons[0]->Button()->Press();
    // Pressed while the first change is still animating. The quest stays on variation 1, yet the
    // highlight goes to the second button at x = 200.
    buttons[1]->Button()->Press();
    bar.rig.world.RunUntil([&] { return !quest->IsAnimationPlaying(); }, 120);
    EXPECT_EQ(quest->CurrentVariationIndex(), 1);
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_EQ(highlight->transform()->position().x, 200.0f) << "the highlight moves regardless";
}

TEST(DecorationButtonsTest, TheBrushTogglesTheModeAndTheSilentTapFollowsIt) {
    Bar bar;
    ASSERT_TRUE(bar.Room(1, {1, 1, 0}));
    auto* brush = bar.Button<DecorationBrushButtonListener>();
    auto* tap = bar.Button<DecorationCallRaycastButtonListener>();
    tap->DisableButton();
    // TryActivateButton turns the tap on only while the room is in decoration mode, so this first
    // attempt has no effect.
    tap->TryActivateButton();
    EXPECT_FALSE(tap->GetInteractable()) << "outside decoration mode the tap stays off";
    brush->Button()->Press();
    EXPECT_TRUE(bar.rig.LoadedRoom()->OnInspect());
    EXPECT_TRUE(tap->GetInteractable());
    // Drops the sounds made so far, including any from the brush, so the next check concerns the
    // room tap alone.
    bar.rig.audio->played.clear();
    tap->Button()->Press();
    EXPECT_TRUE(bar.rig.audio->played.empty()) << "the room tap plays no click";
    bar.Inspect(3, 0);
    // Fired by hand to reach the listener directly. The tap ends up off after it, but as
    // decoration mode is still on, the next TryActivateButton succeeds.
    bar.rig.bus->Fire(IConceptEvents::QuestInspectCompleted{3, false});
    EXPECT_FALSE(tap->GetInteractable());
    tap->TryActivateButton();
    EXPECT_TRUE(tap->GetInteractable());
    brush->Button()->Press();
    EXPECT_FALSE(bar.rig.LoadedRoom()->OnInspect());
    EXPECT_FALSE(tap->GetInteractable());
    EXPECT_FALSE(bar.rig.audio->played.empty()) << "the brush clicks";

    // Its subscriptions end with it.
    engine::Object::Destroy(tap->gameObject());
    // Gives the destruction a frame to take effect. The event fired next would reach a destroyed
    // listener if its subscription were still there.
    bar.rig.world.RunFrame();
    bar.rig.bus->Fire(IConceptEvents::DecorationInspectStarted{});
}

TEST(NotEnoughContinueButtonListenerTest, TheStarBarsPopupContinuesToTheLevelPlayFlow) {
    test::DialogueRig d;
    auto opener = std::make_shared<RecordingLevelPlayOpener>();
    d.rig.container->Bind<ILevelPlayOpener>().FromInstance(opener);
    ASSERT_TRUE(d.Room(1, {0, 0, 0}));
    Popup* popup = d.manager->GetPopupWithGiveName(general_popups::kNotEnoughStar);
    ASSERT_NE(popup, nullptr) << "the popup ships";
    bool closedWhenOpened = false;
    // Records whether the popup has already left the stack at the moment the flow starts; checking
    // after the press would not show the order.
    opener->onOpen = [&] { closedWhenOpened = !d.manager->IsPopupInStack(popup); };
    auto* starBar = engine::GameObject::CreateUI("StarBar");
    starBar->AddComponent<engine::Button>();
    d.rig.container->InstantiateComponent<StarBarButtonListener>(*starBar)->Button()->Press();
    ASSERT_TRUE(d.RunUntil([&] { return d.manager->ActivePopup() == popup; }));
    d.rig.world.RunFrames(30);
    auto* next =
        popup->ObjectInScene->GetComponentInChildren<NotEnoughContinueButtonListener>(true);
    ASSERT_NE(next, nullptr);
    next->Button()->Press();
    // The press does not start the flow directly: the popup has to close first, so the call
    // arrives some frames later.
    ASSERT_TRUE(d.RunUntil([&] { return opener->calls > 0; }));
    EXPECT_EQ(opener->calls, 1);
    EXPECT_TRUE(closedWhenOpened) << "the level-play flow starts once the popup is gone";

    // Its close button only closes.
    d.manager->OpenPopup(popup, true);
    d.rig.world.RunFrames(30);
    auto* close = popup->ObjectInScene->GetComponentInChildren<CloseButtonListener>(true);
    ASSERT_NE(close, nullptr);
    close->Button()->Press();
    ASSERT_TRUE(d.RunUntil([&] { return !d.manager->IsPopupInStack(popup); }));
    // The extra frames leave time for a late call to show up, so the count staying at 1 means the
    // close button did not start the flow.
    d.rig.world.RunFrames(10);
    EXPECT_EQ(opener->calls, 1);
}

TEST(PinObjectDialogUIControllerTest, ThePinHidesForADialogueAndComesBackOverAnOpenQuest) {
    // Each row after the first changes one or more conditions of the working case. Quest 3 is
    // undecorated and costs one star, while quest 1 is already placed. The pin needs an open
    // quest, a shown tutorial, decoration mode and a room loader; the circle also needs enough
    // stars.
    struct Case {
        const char* name;
        bool tutorialShown, inspecting, withLoader;
        int quest;
        std::int64_t stars;
        bool pinAfter, circleAfter;
    };
    const std::vector<Case> cases = {
        {"open quest, stars enough", true, true, true, 3, 1, true, true},
        {"open quest, stars short", true, true, true, 3, 0, true, false},
        {"decorated quest", true, true, true, 1, 5, false, false},
        {"tutorial not shown", false, true, true, 3, 5, false, false},
        {"not in decoration mode", true, false, true, 3, 5, false, false},
        {"no room loader", true, true, false, 3, 5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::DialogueRig d;
        // Above level 1 the dialogue's skip button works from the start, and the test relies on it
        // to end the dialogue.
        d.core->SetCurrentLevel(3);
        // Two placed quests in room 1 select dialogue 1.2, so this name has to match the progress
        // set on the next line.
        d.Dialogue("1.2", {{"Hazel", "DLG_1.2.1", "Hi."}});
        ASSERT_TRUE(d.Room(1, {1, 1, 0}));
        if (c.tutorialShown) d.rig.tutorials->ShownTutorialsAdd("Decoration");
        d.rig.LoadedRoom()->SetOnInspect(c.inspecting);
        d.rig.SetStars(c.stars);
        auto* pinRoot = engine::GameObject::Create("Pin");
        auto* pin = engine::GameObject::Create("PinObject");
        auto* circle = engine::GameObject::Create("GreenCircle");
        std::shared_ptr<di::Container> from = d.rig.container;
        if (!c.withLoader) {
            // A container with no parent and no room loader, so the controller has to cope without
            // one. The other two bindings stay, which leaves the loader as the missing piece.
            from = std::make_shared<di::Container>(nullptr);
            from->Bind<TutorialDataModel>().FromInstance(d.rig.tutorials);
            from->Bind<PlayerData>().FromInstance(d.rig.player);
        }
        auto* controller = from->InstantiateComponent<PinObjectDialogUIController>(*pinRoot);
        controller->_pinObject = pin;
        controller->_greenCircle = circle;
        controller->_questVariationsController = d.rig.LoadedQuest(c.quest);
        // Gives the controller a frame before the dialogue opens, so it is in place to react to
        // it.
        d.rig.world.RunFrame();
        d.Open();
        ASSERT_TRUE(d.RunUntil([&] {
            auto* dialogue = d.Controller();
            return dialogue && dialogue->IsDialogueActive();
        }));
        // Both objects are hidden during the dialogue in every row, whatever comes back
        // afterwards.
        EXPECT_FALSE(pin->activeSelf());
        EXPECT_FALSE(circle->activeSelf());
        d.InView<DiaogueEndDialogueButtonListener>()->Button()->Press();
        // Checked straight after the press with no frame in between, so the pin must be restored
        // as part of ending the dialogue.
        EXPECT_EQ(pin->activeSelf(), c.pinAfter);
        EXPECT_EQ(circle->activeSelf(), c.circleAfter);
    }
}

}  // namespace
}  // namespace pev
