/*
 * Runs the decoration screen's controllers against a real room loader and checks which objects
 * they show, hide or animate. A test usually stores progress and makes the loader with
 * Screen::Room, adds the views through the container, and then calls Show, which wakes the loader
 * and waits for the room to start. From there the views are driven by inspecting quests, by firing
 * signals on the rig's bus or by running the manual clock. The quests can be reached only after
 * Show, because they belong to the loaded room.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/screen/decoration_bar_ui_controller.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "meta/screen/decoration_lotus_progress_bar_ui.h"
#include "meta/screen/decoration_meta_button_controller.h"
#include "meta/screen/decoration_screen_controllers.h"
#include "meta/screen/screen_rig.h"

namespace pev {
namespace {

// The starting state matters: tests often start an object in the state opposite to the one they
// expect, so that a controller that does nothing fails the check.
engine::GameObject* Child(engine::GameObject& parent, const char* name, bool active = true) {
    auto* object = engine::GameObject::CreateUI(name, parent.transform());
    object->SetActive(active);
    return object;
}

// A map decoration screen over the rig's room loader; the loader is made before the views,
// so they can take it, and started by Show.
struct Screen {
    explicit Screen(std::vector<std::string> rewards = {}) : rig(std::move(rewards)) {}

    // Components come from the container instead of a plain AddComponent so that their
    // dependencies are injected; whatever a view takes has to be bound by then.
    template <class T>
    T* Add(engine::GameObject& object) {
        return rig.container->InstantiateComponent<T>(object);
    }
    // Call it before adding a view that takes the loader. Quest i + 1 gets stored[i], and 0 leaves
    // it open.
    void Room(int room, std::vector<std::int32_t> stored) {
        rig.Progress(room, std::move(stored));
        rig.MakeLoader();
    }
    bool Show() { return rig.Wake(); }
    // The group and the arrow start hidden and the rest shown, so both directions of the switch
    // can be seen. The two materials are members of Screen, and the tests tell the price colours
    // apart by their addresses.
    DecorationBarUIController* MakeQuestBar() {
        auto* root = engine::GameObject::CreateUI("Decoration");
        auto* bar = Add<DecorationBarUIController>(*root);
        bar->_barGroup = Child(*root, "QuestBar", false);
        bar->_barMetaCurrency = Child(*root, "Price");
        bar->_tutorialArrowObject = Child(*root, "TutorialArrow", false);
        bar->_closeButtonGroup = Child(*root, "CloseGroup");
        bar->_abortButton = Child(*root, "AbortButton");
        bar->_variationSelectButton = Child(*root, "ConfirmButton");
        bar->_levelPlayButton = Child(*root, "PlayButton");
        bar->_currentQuestRequiredMetaCurrencyText =
            Child(*root, "PriceText")->AddComponent<engine::Text>();
        bar->_blueRequiredMetaCurrencyTextMaterial = &blue;
        bar->_redRequiredMetaCurrencyTextMaterial = &red;
        return bar;
    }
    // Numbers start at 1; valid only once Show has loaded the room.
    QuestVariationsController* Quest(int number) { return rig.LoadedQuest(number); }

    test::ScreenRig rig;
    engine::Material blue;
    engine::Material red;
};

struct BarCase {
    const char* name;
    int room;
    std::vector<std::int32_t> stored;
    int quest;
    std::int32_t price;        // set on the quest for the case; -1 keeps the shipped one
    // The sum is cut off at 0, so -100 simply means no stars at all.
    std::int64_t starsOffset;  // stars = the quest's price + this
    // Whether the "Decoration" tutorial counts as shown before the room starts; it also decides
    // whether the abort button and the close group are expected.
    bool decorationShown;
    // Expected:
    bool priceShown, confirm, blue, arrow;
};

// Each row makes its own screen, inspects one quest and compares the bar. Confirm is expected when
// the quest is completed or the stars reach the price, and play otherwise. With a price of 1,
// offset 0 gives 1 star and confirm, while offset -1 gives 0 stars, play and the red text. The
// arrow is expected in room 1 while fewer than two quests are done.
TEST(DecorationBarUIControllerTest, TheQuestBarFollowsThePriceTheStarsAndTheTutorial) {
    // Quests 1 and 2 of room 1 cost nothing, the others of rooms 1 and 2 one star.
    const std::vector<BarCase> cases = {
        {"a completed quest", 1, {0, 0, 2}, 3, -1, -100, true, false, true, true, true},
        {"a price of 0", 2, {0, 0, 0}, 1, 0, 0, true, false, true, true, false},
        {"stars equal to the price", 1, {1, 1, 0}, 3, -1, 0, true, true, true, true, false},
        {"one star short", 1, {0, 0, 0}, 3, -1, -1, false, true, false, false, true},
        {"room 1 with 1 done", 1, {1, 0, 0}, 3, -1, 5, false, true, true, true, true},
        {"room 1 with 2 done", 1, {1, 1, 0, 0}, 4, -1, 5, false, true, true, true, false},
        {"room 2", 2, {0, 0, 0}, 2, -1, 5, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.Room(c.room, c.stored);
        DecorationBarUIController* bar = screen.MakeQuestBar();
        // Has to come before Show, so that the room starts with the tutorial already marked.
        if (c.decorationShown) screen.rig.tutorials->ShownTutorialsAdd("Decoration");
        ASSERT_TRUE(screen.Show());
        QuestVariationsController* quest = screen.Quest(c.quest);
        auto* data = quest->Quest();
        // Kept so that the price can be put back at the end of the row.
        const std::int32_t shipped = data->RequiredStar;
        if (c.price >= 0) data->RequiredStar = c.price;
        screen.rig.SetStars(std::max<std::int64_t>(0, data->RequiredStar + c.starsOffset));
        // Inspecting the quest is what opens the bar, so the price and the stars are set before
        // it.
        quest->InspectQuest(0);
        EXPECT_TRUE(bar->_barGroup->activeSelf());
        // A completed quest hides its price, and its text is then not compared.
        EXPECT_EQ(bar->_barMetaCurrency->activeSelf(), c.priceShown);
        if (c.priceShown) {
            EXPECT_EQ(bar->_currentQuestRequiredMetaCurrencyText->text(),
                      std::to_string(data->RequiredStar));
        }
        EXPECT_EQ(bar->_variationSelectButton->activeSelf(), c.confirm);
        EXPECT_EQ(bar->_levelPlayButton->activeSelf(), !c.confirm);
        EXPECT_EQ(bar->_currentQuestRequiredMetaCurrencyText->material(),
                  c.blue ? &screen.blue : &screen.red);
        EXPECT_EQ(bar->_tutorialArrowObject->activeSelf(), c.arrow);
        EXPECT_EQ(bar->_abortButton->activeSelf(), c.decorationShown);
        EXPECT_EQ(bar->_closeButtonGroup->activeSelf(), c.decorationShown);
        // The rig serves the library's own Concept and not a copy, so a changed price could reach
        // the next row. The checks above are EXPECTs, which don't leave the loop body, so this
        // line is reached even when one of them fails.
        data->RequiredStar = shipped;
    }
}

// The bar object stays inactive while the quest is inspected and is switched on afterwards, so the
// pictures have to come from what is being inspected at that moment and not from a signal heard
// while enabled.
TEST(DecorationBarUITest, PicturesAndHighlightFollowTheInspectedQuestWhenEnabled) {
    Screen screen;
    // Quest 1 has variation 2 chosen and quest 2 is still open.
    screen.Room(1, {2, 0});
    auto* object = engine::GameObject::CreateUI("QuestBar");
    object->SetActive(false);
    auto* pictures = screen.Add<DecorationBarUI>(*object);
    for (int i = 0; i < 3; ++i) {
        auto* image = Child(*object, "Variation")->AddComponent<engine::Image>();
        // Spaced 100 apart so that the highlight's x tells which picture it sits on.
        image->transform()->SetPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
        pictures->variationImages.emplace_back(image);
    }
    pictures->selectBackgroundObject = Child(*object, "Highlight", false);
    ASSERT_TRUE(screen.Show());
    auto* quest = screen.Quest(1);
    quest->InspectQuest(0);
    object->SetActive(true);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pictures->variationImages[i]->sprite(),
                  quest->Quest()->VariationsTexture[i].Get());
    EXPECT_TRUE(pictures->selectBackgroundObject->activeSelf());
    // Variation 2 is the second picture, index 1, hence x = 100; stored variations count from 1
    // and the pictures from 0.
    EXPECT_EQ(pictures->selectBackgroundObject->transform()->position().x, 100.0f);

    // Switching off and on again makes the bar read the newly inspected quest.
    object->SetActive(false);
    screen.Quest(2)->InspectQuest(0);
    object->SetActive(true);
    EXPECT_FALSE(pictures->selectBackgroundObject->activeSelf()) << "an open quest has no choice";
}

// Goes through the button's states in order: waiting for the room, ready, inspect mode, and back
// with too few and then enough stars. The ready look is the group, the particle and the tween
// sequence together.
TEST(DecorationMetaButtonControllerTest, TheReadyLookWaitsForTheRoomAndFollowsInspectMode) {
    Screen screen;
    // Every quest of room 2 costs a star.
    screen.Room(2, {0, 0, 0});
    auto* object = engine::GameObject::CreateUI("BrushButton");
    // One short scale tween is enough for the sequence to be running when the test asks.
    TweenData pulse;
    pulse.objectToTween = engine::Ref<engine::Transform>(object->transform());
    pulse.tweenType = TweenType::Scale;
    pulse.targetVector = {1.1f, 1.1f, 1.0f};
    pulse.duration = 0.5f;
    auto* look = object->AddComponent<TweenSequence>([&](TweenSequence& t) {
        t.sequences = {TweenDataList{"ready", {pulse}}};
    });
    auto* button = screen.Add<DecorationMetaButtonController>(*object);
    button->_homeObject = Child(*object, "Home", false);
    button->_brushObject = Child(*object, "Brush");
    button->_readyGroup = Child(*object, "Ready", false);
    button->_particle = Child(*object, "Particle", false)->AddComponent<engine::ParticleSystem>();
    button->_tweenSequence = look;
    // More than any quest here costs, so until the room starts only the waiting can hold the ready
    // look back.
    screen.rig.SetStars(1000);
    // The button starts before the room has loaded: it waits for the room's start.
    screen.rig.world.RunFrame();
    EXPECT_TRUE(button->IsWaitingForRoom());
    EXPECT_FALSE(button->_readyGroup->activeSelf());
    ASSERT_TRUE(screen.Show());
    EXPECT_FALSE(button->IsWaitingForRoom());
    EXPECT_TRUE(button->_readyGroup->activeSelf());
    EXPECT_TRUE(button->_particle->gameObject()->activeSelf());
    EXPECT_TRUE(look->IsSequenceActive(0));

    // In inspect mode the home icon replaces the brush, and the ready look stops although the
    // stars still suffice.
    screen.rig.bus->Fire<IConceptEvents::DecorationInspectStarted>();
    EXPECT_TRUE(button->_homeObject->activeSelf());
    EXPECT_FALSE(button->_brushObject->activeSelf());
    EXPECT_FALSE(button->_readyGroup->activeSelf());
    EXPECT_FALSE(look->IsSequenceActive(0));

    // A balance change alone does not refresh it; the end of inspect mode does.
    screen.rig.SetStars(0);
    // With 0 stars the brush returns but the ready look doesn't, which shows that the balance is
    // read again at this signal.
    screen.rig.bus->Fire<IConceptEvents::DecorationInspectCompleted>();
    EXPECT_FALSE(button->_homeObject->activeSelf());
    EXPECT_TRUE(button->_brushObject->activeSelf());
    EXPECT_FALSE(button->_readyGroup->activeSelf());
    screen.rig.SetStars(1000);
    // The end of the tutorial is another signal that refreshes the button, this time with enough
    // stars.
    screen.rig.bus->Fire<IConceptEvents::DecorationTutorialFinished>();
    EXPECT_TRUE(button->_readyGroup->activeSelf());
}

struct NewRoomCase {
    const char* name;
    int current;
    bool rewardClaimed;
    int shownRoom;  // the room on the device that the loader shows
    bool expected;
};

// The button is expected when the current room's reward is claimed and a next room exists, or when
// the loader shows a room older than the current one. Room 3 ends the list, so a claimed reward
// there gives no button.
TEST(DecorationNewRoomButtonControllerTest, TheButtonAppearsAfterTheRewardOrInAnOlderRoom) {
    const std::vector<NewRoomCase> cases = {
        {"open room", 2, false, 2, false},
        {"reward claimed", 2, true, 2, true},
        {"older room shown", 3, false, 1, true},
        {"reward claimed in the last room", 3, true, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        // One stored open quest is enough: the rows depend on the claimed reward and the room
        // shown, not on the quest count.
        screen.Room(c.current, {0});
        // The last room of this list is room 3; a missing room makes the loader show room 1.
        if (c.shownRoom != c.current)
            screen.rig.scripted->RemoveKey("room" + std::to_string(c.current));
        // Set before Show because the controller decides when the room starts.
        screen.rig.model->SetRewardClaimed(c.rewardClaimed);
        auto* root = engine::GameObject::CreateUI("Decoration");
        auto* controller = screen.Add<DecorationNewRoomButtonController>(*root);
        controller->_buttonObject = Child(*root, "NewRoomButton", false);
        ASSERT_TRUE(screen.Show());
        // Confirms that the fallback took place; otherwise the row for the older room would test
        // nothing of the kind.
        EXPECT_EQ(screen.rig.loader->CurrentConceptIndex(), c.shownRoom);
        EXPECT_EQ(controller->_buttonObject->activeSelf(), c.expected);
        // It never hides the button itself.
        controller->_buttonObject->SetActive(true);
        // With the claim withdrawn, the rows showing their current room no longer qualify for the
        // button, yet another room start must leave it visible.
        screen.rig.model->SetRewardClaimed(false);
        screen.rig.bus->Fire<IConceptEvents::ConceptStarted>();
        EXPECT_TRUE(controller->_buttonObject->activeSelf());
    }
}

// No room is loaded here: both controllers are driven by signals alone.
TEST(DecorationTopBarAndBlockerTest, TheyFollowInspectModeAndTheQuestInspection) {
    Screen screen;
    auto* root = engine::GameObject::CreateUI("Decoration");
    auto* top = screen.Add<DecorationTopBarController>(*root);
    top->barParent = Child(*root, "TopBar");
    auto* tap = Child(*root, "RoomTapButton");
    auto* image = tap->AddComponent<engine::Image>();
    // Off at first, so that the later true can only come from the blocker.
    image->SetRaycastTarget(false);
    screen.Add<DecorationBlockerRaycastController>(*tap);
    // The top bar hides itself in its first start, which needs a frame to run.
    screen.rig.world.RunFrame();
    EXPECT_FALSE(top->barParent->activeSelf()) << "hidden at the first start";
    auto& bus = *screen.rig.bus;
    bus.Fire<IConceptEvents::DecorationInspectStarted>();
    EXPECT_TRUE(top->barParent->activeSelf());
    EXPECT_TRUE(image->raycastTarget());
    // The end of a quest inspection turns the blocker off even though inspect mode is still on.
    bus.Fire(IConceptEvents::QuestInspectCompleted{1, true});
    EXPECT_FALSE(image->raycastTarget());
    // The start of a quest inspection must not hide the top bar; only the end of inspect mode does
    // so below.
    bus.Fire<IConceptEvents::QuestInspectStarted>();
    EXPECT_TRUE(top->barParent->activeSelf());
    bus.Fire<IConceptEvents::DecorationInspectCompleted>();
    EXPECT_FALSE(top->barParent->activeSelf());
    EXPECT_FALSE(image->raycastTarget());
    // Once disabled, the top bar listens no more.
    root->SetActive(false);
    // Enabling it again doesn't bring the subscription back, so the signal below changes nothing.
    root->SetActive(true);
    bus.Fire<IConceptEvents::DecorationInspectStarted>();
    EXPECT_FALSE(top->barParent->activeSelf());
}

// The map's completion routine on the manual clock, with the progress bar of room 1.
class CompleteSequenceTest : public ::testing::Test {
  protected:
    CompleteSequenceTest() : screen({"1.3"}) {}

    // The bar and the routine's controller are made between Room and Show, so both are in place
    // for the room start. The fill is set to 0.2 s so that it is over well before the inspection
    // ends.
    void Build(std::vector<std::int32_t> stored) {
        screen.Room(1, std::move(stored));
        auto* root = engine::GameObject::CreateUI("Decoration");
        auto* barObject = Child(*root, "ProgressBar");
        progress = screen.Add<DecorationLotusProgressBarUI>(*barObject);
        progress->progressBarSlider = barObject->AddComponent<engine::Slider>();
        progress->progressBarText = Child(*barObject, "Count")->AddComponent<engine::Text>();
        progress->progressBarFillDuration = 0.2f;
        complete = screen.Add<DecorationCompleteSequenceController>(*root);
        complete->selectionBar = Child(*root, "QuestBar");
        complete->_decorationLotusProgressBarUI = progress;
        ASSERT_TRUE(screen.Show());
    }
    // The rig records each finished inspection, so the size tells whether the end has been
    // signalled.
    std::size_t Completed() const { return screen.rig.completed.size(); }
    // Runs frames until the inspection ends; the seconds that took.
    double SecondsUntilCompleted() {
        const double start = engine::Time::timeAsDouble();
        // The wait is bounded and its result is not passed on, so callers check Completed()
        // themselves afterwards.
        screen.rig.world.RunUntil([&] { return Completed() > 0; }, 500);
        return engine::Time::timeAsDouble() - start;
    }

    Screen screen;
    DecorationLotusProgressBarUI* progress = nullptr;
    DecorationCompleteSequenceController* complete = nullptr;
};

TEST_F(CompleteSequenceTest, AbortEndsTheInspectionAtOnceWithoutEffect) {
    Build({0, 0, 0});
    auto* quest = screen.Quest(2);
    quest->InspectQuest(0);
    // No frame is run between this call and the checks, so the abort has to finish within the call
    // itself.
    complete->CompleteRoutine(true);
    EXPECT_FALSE(complete->selectionBar->activeSelf());
    ASSERT_EQ(Completed(), 1u);
    EXPECT_FALSE(screen.rig.completed[0].IsNewQuest);
    EXPECT_FALSE(quest->IsQuestCompleted()) << "no effect ran";
    // The total of 11 is the number of quests in the room, not the three values stored by the
    // test.
    EXPECT_EQ(progress->progressBarText->text(), "0/11");
}

TEST_F(CompleteSequenceTest, ANewQuestAdvancesTheBarThenEndsAMomentAfterTheTrail) {
    Build({1, 0, 0});
    auto* quest = screen.Quest(2);
    quest->InspectQuest(0);
    // Picks a variation as the player would; the half second after it gives the change animation
    // time to run.
    quest->ChangeEnableVariationWithAnimation(1);
    screen.rig.world.RunSeconds(0.5);
    // The choice has to be confirmed before the routine runs, because this makes the quest count
    // as new: 1 done becomes 2 of 11.
    quest->CompleteQuestVariationSelect();
    complete->CompleteRoutine(false);
    EXPECT_EQ(Completed(), 0u);
    // The trail takes 0.8 s, the bar fills over 0.2 s, then 1.3 s pass before the end.
    screen.rig.world.RunSeconds(1.2);
    EXPECT_EQ(progress->progressBarText->text(), "2/11");
    EXPECT_FLOAT_EQ(progress->progressBarSlider->value(), 2.0f / 11.0f);
    EXPECT_EQ(Completed(), 0u);
    const double rest = SecondsUntilCompleted();
    ASSERT_EQ(Completed(), 1u);
    // The 1.3 s count from the end of the trail and run alongside the fill, so the sum is 2.1 s
    // and not 2.3 s. The tolerance leaves room for whole frames.
    EXPECT_NEAR(1.2 + rest, 0.8 + 1.3, 0.05);
    EXPECT_TRUE(screen.rig.completed[0].IsNewQuest);
}

// Quest 1 is already done, so there is no trail and no fill to wait for, and the count stays at 1
// of 11.
TEST_F(CompleteSequenceTest, ACompletedQuestKeepsTheBarAndEndsAMomentAfterTheConfirm) {
    Build({1, 0, 0});
    auto* quest = screen.Quest(1);
    quest->InspectQuest(0);
    complete->CompleteRoutine(false);
    const double seconds = SecondsUntilCompleted();
    ASSERT_EQ(Completed(), 1u);
    EXPECT_NEAR(seconds, 1.3, 0.05);
    EXPECT_EQ(progress->progressBarText->text(), "1/11");
}

}  // namespace
}  // namespace pev
