/*
 * Makes the top bar's components known by name, pairing each editor-set field's name with a member
 * pointer, and enters two methods in a table of named messages. The compiler checks the member
 * pointers but not the strings, so a mistyped or outdated name still builds. The function has to
 * run before anything looks up one of these names.
 */
#include "gameplay/topbar/register_top_bar_types.h"

#include "gameplay/installers/game_top_bar_installer.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "gameplay/topbar/hourglass_animation.h"
#include "gameplay/topbar/pause_popup_ui.h"
#include "gameplay/topbar/timer_group_referencer.h"
#include "gameplay/topbar/tutorial_continue_button_controller.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/animation/named_methods.h"

namespace pev {

void RegisterTopBarTypes() {
    // Every public data member of the view is listed here, while its timer state and coroutine
    // handles are left out. A new editor-set member needs its own line, or this registration
    // leaves it at its initialiser.
    di::RegisterComponent<GameTopBarUI>("GameTopBarUI")
        .Field("missionGroup", &GameTopBarUI::missionGroup)
        .Field("timeGroup", &GameTopBarUI::timeGroup)
        .Field("collectibleGroup", &GameTopBarUI::collectibleGroup)
        .Field("levelText", &GameTopBarUI::levelText)
        .Field("timeText", &GameTopBarUI::timeText)
        .Field("pauseButton", &GameTopBarUI::pauseButton)
        .Field("missionObjectList", &GameTopBarUI::missionObjectList)
        .Field("timerBar", &GameTopBarUI::timerBar)
        .Field("timerSlider", &GameTopBarUI::timerSlider)
        .Field("timerFillImage", &GameTopBarUI::timerFillImage)
        .Field("hourglassAnimation", &GameTopBarUI::hourglassAnimation)
        .Field("hourglassTimerPosition", &GameTopBarUI::hourglassTimerPosition)
        .Field("countText", &GameTopBarUI::countText)
        .Field("itemIcon", &GameTopBarUI::itemIcon)
        .Field("countParticle", &GameTopBarUI::countParticle)
        .Field("fullTimeColor", &GameTopBarUI::fullTimeColor)
        .Field("midTimeColor", &GameTopBarUI::midTimeColor)
        .Field("noTimeColor", &GameTopBarUI::noTimeColor);
    // The popup flag is not a field, because it is runtime state that changes through
    // SetIsPopupOpen.
    di::RegisterComponent<HourglassAnimation>("HourglassAnimation")
        .Field("fillTopImage", &HourglassAnimation::fillTopImage)
        .Field("fillBottomImage", &HourglassAnimation::fillBottomImage)
        .Field("roundDuration", &HourglassAnimation::roundDuration)
        .Field("animationDuration", &HourglassAnimation::animationDuration);
    // The class has no members, so its name is all there is to register.
    di::RegisterComponent<TimerGroupReferencer>("TimerGroupReferencer");
    // Only the scene references are fields; the popup manager comes through Construct instead.
    di::RegisterComponent<PausePopupUI>("PausePopupUI")
        .Field("pauseMenuUI", &PausePopupUI::pauseMenuUI)
        .Field("resumeButton", &PausePopupUI::resumeButton)
        .Field("closeButton", &PausePopupUI::closeButton)
        .Field("settingsButton", &PausePopupUI::settingsButton)
        .Field("quitButton", &PausePopupUI::quitButton);
    di::RegisterComponent<TutorialContinueButtonController>("TutorialContinueButtonController")
        .Field("continueButton", &TutorialContinueButtonController::continueButton)
        .Field("continueButtonImage", &TutorialContinueButtonController::continueButtonImage)
        .Field("continueButtonGreenImage",
               &TutorialContinueButtonController::continueButtonGreenImage)
        .Field("continueButtonGreyImage",
               &TutorialContinueButtonController::continueButtonGreyImage);
    // Animation events name their method as text, which C++ cannot resolve by itself, so the table
    // maps the text to a method pointer. The string has to equal the name stored in the event.
    auto& messages = engine::MessageTable::Instance();
    messages.Register<TutorialContinueButtonController>(
        "EnableContinueButton", &TutorialContinueButtonController::EnableContinueButton);
    // The controller does not subscribe to its button's click, so this entry is what makes the
    // handler reachable by name.
    messages.Register<TutorialContinueButtonController>(
        "OnContinueButtonClicked", &TutorialContinueButtonController::OnContinueButtonClicked);
    // The installer belongs to another folder but is registered here, next to the view its single
    // field refers to.
    di::RegisterComponent<GameTopBarInstaller>("GameTopBarInstaller")
        .Field("gameTopBarUI", &GameTopBarInstaller::gameTopBarUI);
}

}  // namespace pev
