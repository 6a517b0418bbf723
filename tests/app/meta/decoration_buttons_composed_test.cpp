// The decoration screen's buttons, the star bar's popup and the dialogue screen in the
// composed map.

#include <gtest/gtest.h>

#include <string>

#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/map_pager_builder.h"
#include "foundation/models/tutorial_data_model.h"
#include "meta/buttons/decoration_buttons.h"
#include "meta/buttons/pin_object_dialog_ui_controller.h"
#include "meta/buttons/popup_buttons.h"
#include "meta/buttons/preview_buttons.h"
#include "meta/dialogue/dialogue_buttons.h"
#include "meta/dialogue/dialogue_controller.h"
#include "meta/dialogue/dialogue_database.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_names.h"
#include "ui/buttons/general/general_buttons.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// Boots the composed game to the map scene, presses the real buttons there and checks what the
// screen, the popups and the pins do in answer. BootToMap comes first in every test, as it fills
// the context and the popup manager that the later steps share. A test then presses a button or
// opens a popup by name, lets the world run until the result shows, and looks for the next button
// inside the popup that came up. The waits matter because the effects are looked for only after
// further frames, not straight after the press.
class DecorationButtonsComposedTest : public test::BootRoadTest {
  protected:
    void BootToMap() {
        Boot();
        ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
        world->RunSeconds(0.5);
        context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
        ASSERT_NE(context, nullptr);
        popups = context->GetContainer()->Resolve<PopupManager>();
    }
    // Null when the canvas is not in the scene or has no decoration page under that path, so
    // callers check it before they search for buttons.
    engine::Transform* Screen() {
        auto* canvas = engine::GameObject::Find(MapPagerBuilder::kCanvasName);
        return canvas ? canvas->transform()->Find("Windows/Page_Map/Decoration") : nullptr;
    }
    // Popups take frames to open, so this runs the world until the named one is active. There may
    // be no active popup meanwhile, hence the null test before the name. It returns false when the
    // limit runs out, which lets the caller's ASSERT_TRUE end the test.
    bool Top(const std::string& name) {
        return world->RunUntil(
            [&] { return popups->ActivePopup() && popups->ActivePopup()->name() == name; }, 300);
    }

    // Both stay null until BootToMap has found the map's context; the popup manager comes from
    // that context's container.
    PevSceneContext* context = nullptr;
    std::shared_ptr<PopupManager> popups;
};

TEST_F(DecorationButtonsComposedTest, EveryButtonOfTheScreenHasItsListener) {
    BootToMap();
    engine::Transform* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // The second argument is a typed null pointer that is never read: it only tells the lambda
    // which component to look for. A missing element and a missing component both give false.
    auto has = [&](const char* path, auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        engine::Transform* element = screen->Find(path);
        return element && element->GetComponent<T>() != nullptr;
    };
    EXPECT_TRUE(has("BrushButton", static_cast<DecorationBrushButtonListener*>(nullptr)));
    EXPECT_TRUE(has("RoomTapButton", static_cast<DecorationCallRaycastButtonListener*>(nullptr)));
    // The indexes start at 1, in step with the element names. The value 0 is left for a quest
    // without a choice, which the last test counts as open.
    for (int v = 1; v <= 3; ++v) {
        const std::string path = "QuestBar/Variation_" + std::to_string(v);
        auto* listener = screen->Find(path)->GetComponent<ConceptVariationSelectButtonListener>();
        ASSERT_NE(listener, nullptr) << path;
        EXPECT_EQ(listener->_index, v);
        EXPECT_TRUE(listener->selectBackgroundObject);
    }
    auto* confirm = screen->Find("QuestBar/ConfirmButton")
                        ->GetComponent<ConceptVariationSelectCompleteButtonListener>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->_decorationCompleteSequenceController);
    EXPECT_TRUE(has("QuestBar/AbortButton",
                    static_cast<ConceptVariationSelectAbortButtonListener*>(nullptr)));
    EXPECT_TRUE(has("QuestBar/PlayButton",
                    static_cast<DecorationOpenLevelPlayPopupButtonListener*>(nullptr)));

    // The brush turns decoration mode on and off.
    auto* brush = screen->Find("BrushButton")->GetComponent<DecorationBrushButtonListener>();
    auto* tap = screen->Find("RoomTapButton")->GetComponent<DecorationCallRaycastButtonListener>();
    // The room tap button shows the mode: it takes taps only while decoration mode is on. The
    // first press must turn the mode on, so the test relies on the map starting with it off.
    brush->Button()->Press();
    world->RunFrames(2);
    EXPECT_TRUE(tap->GetInteractable());
    brush->Button()->Press();
    world->RunFrames(2);
    EXPECT_FALSE(tap->GetInteractable());
}

TEST_F(DecorationButtonsComposedTest, TheStarBarsPopupContinuesToTheLevelPlayPopup) {
    BootToMap();
    // Drops what the boot logged, so the check for the missing popup message below covers only
    // what follows the press.
    log.Clear();
    auto* starBar = engine::GameObject::Find(MapPagerBuilder::kCanvasName)
                        ->GetComponentInChildren<StarBarButtonListener>(true);
    ASSERT_NE(starBar, nullptr);
    starBar->Button()->Press();
    ASSERT_TRUE(Top(general_popups::kNotEnoughStar));
    EXPECT_FALSE(log.Contains("Popup cant found. "));
    auto* next =
        popups->ActivePopupObjectInScene()->GetComponentInChildren<NotEnoughContinueButtonListener>(
            true);
    ASSERT_NE(next, nullptr);
    next->Button()->Press();
    ASSERT_TRUE(Top("Popup_LevelPlay"));
}

TEST_F(DecorationButtonsComposedTest, TheFirstRoomsOpeningDialoguePlaysOnTheMap) {
    BootToMap();
    auto checker = context->GetContainer()->Resolve<DialogueChecker>();
    ASSERT_NE(checker, nullptr);
    ASSERT_TRUE(checker->IsDialogueExists(1, 0));
    popups->OpenPopup(DialogueController::kScreenName, false);
    ASSERT_TRUE(Top(DialogueController::kScreenName));
    auto* window = popups->ActivePopupObjectInScene();
    auto* dialogue = window->GetComponentInChildren<DialogueController>(true);
    ASSERT_NE(dialogue, nullptr);
    // Finished typing alone would not show that a dialogue is running, so both are awaited before
    // the first line is read.
    ASSERT_TRUE(world->RunUntil(
        [&] { return dialogue->IsTypingComplete() && dialogue->IsDialogueActive(); }, 600));
    EXPECT_EQ(dialogue->CurrentLine().Text, "DLG_1.0.1");
    EXPECT_EQ(dialogue->CurrentLeftSpeaker(), dialogue->_mainCharacter);
    auto* skip = window->GetComponentInChildren<DiaogueEndDialogueButtonListener>(true);
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->IsSkipButtonActive()) << "level 1 waits for the third line";
    auto* next = window->GetComponentInChildren<DialogueNextLineButtonListener>(true);
    for (int line = 2; line <= 4; ++line) {
        next->Button()->Press();
        ASSERT_TRUE(world->RunUntil([&] { return dialogue->IsTypingComplete(); }, 600));
    }
    EXPECT_TRUE(skip->IsSkipButtonActive());
    next->Button()->Press();
    ASSERT_TRUE(world->RunUntil(
        [&] {
            return !popups->IsPopupInStack(
                popups->GetPopupWithGiveName(DialogueController::kScreenName));
        },
        300));
}

// Every shipped quest carries the dialogue pin: a dialogue hides the pins, its end brings
// back the pin of each open quest while decoration mode is on.
TEST_F(DecorationButtonsComposedTest, ADialogueHidesTheRoomsPinsAndItsEndShowsTheOpenQuests) {
    BootToMap();
    context->GetContainer()->Resolve<TutorialDataModel>()->ShownTutorialsAdd(
        PinObjectDialogUIController::kDecorationTutorial);
    auto pins = world->Runtime().FindObjectsOfType<PinObjectDialogUIController>();
    // The exact count also keeps the loops over the pins from passing on an empty list.
    ASSERT_EQ(pins.size(), 11u) << "one per quest of the first room";
    for (auto* pin : pins) {
        ASSERT_TRUE(pin->_pinObject && pin->_greenCircle && pin->_questVariationsController);
        EXPECT_EQ(pin->_pinObject->transform()->parent(), pin->transform());
    }
    Screen()->Find("BrushButton")->GetComponent<DecorationBrushButtonListener>()->Button()->Press();
    world->RunFrames(2);
    // Turns on even the pins of quests that are not open. Whatever is hidden afterwards was hidden
    // by the dialogue, and a closed quest's pin must stay hidden at the end.
    for (auto* pin : pins) pin->_pinObject->SetActive(true);

    popups->OpenPopup(DialogueController::kScreenName, false);
    ASSERT_TRUE(Top(DialogueController::kScreenName));
    auto* window = popups->ActivePopupObjectInScene();
    auto* dialogue = window->GetComponentInChildren<DialogueController>(true);
    ASSERT_TRUE(world->RunUntil([&] { return dialogue->IsDialogueActive(); }, 600));
    for (auto* pin : pins) EXPECT_FALSE(pin->_pinObject->activeSelf()) << pin->gameObject()->name();

    auto* next = window->GetComponentInChildren<DialogueNextLineButtonListener>(true);
    // Plays the dialogue from within the wait, pressing next whenever a line is fully typed, so
    // the number of lines need not be known. The stack is checked first, so nothing is pressed
    // once the popup is gone.
    ASSERT_TRUE(world->RunUntil(
        [&] {
            if (!popups->IsPopupInStack(
                    popups->GetPopupWithGiveName(DialogueController::kScreenName)))
                return true;
            if (dialogue->IsTypingComplete()) next->Button()->Press();
            return false;
        },
        3000));
    world->RunFrames(2);
    for (auto* pin : pins) {
        // A quest is open while no variation is chosen: index 0 expects its pin back, while index
        // 2, say, expects it still hidden. Comparing for equality checks both cases.
        const bool open = pin->_questVariationsController->CurrentVariationIndex() == 0;
        EXPECT_EQ(pin->_pinObject->activeSelf(), open) << pin->gameObject()->name();
    }
}

}  // namespace
}  // namespace pev
