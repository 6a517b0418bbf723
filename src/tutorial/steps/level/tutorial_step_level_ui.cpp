/*
 * Runs the level tutorials' top-bar steps: two bring the goals and the timer back to their normal
 * colours, two stop and restart the countdown. Each step casts the references to the game's own
 * kind, checks the one member it needs, then either acts or logs a warning and ends. No body
 * yields, so a step runs from start to end without pausing midway.
 */
#include "tutorial/steps/level/tutorial_step_level_ui.h"

#include <string>

#include "gameplay/goals/goal_manager.h"
#include "gameplay/goals/goal_ui.h"
#include "gameplay/topbar/game_top_bar.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "tutorial/references/vared3a_tutorial_references.h"
#include "ui/toolkit/state_modifiers/tutorial_modifiers.h"

namespace pev {

namespace {

// Gives null both for empty references and for references of another kind, since dynamic_cast of a
// null pointer is null; callers need only the one check.
Vared3ATutorialReferences* GameReferences(const std::shared_ptr<TutorialReferences>& references) {
    return dynamic_cast<Vared3ATutorialReferences*>(references.get());
}

void LogNothingHere(const char* step, const char* what) {
    engine::Debug::LogWarning(std::string(step) + " | No " + what + " here.");
}

}  // namespace

void RestoreTutorialFocusColors(engine::GameObject* root) {
    if (!root) return;
    for (auto* image : root->GetComponentsInChildren<OnTutorialFocusChangeImageColor>())
        image->OnChangeToNormalColor();
    for (auto* text : root->GetComponentsInChildren<OnTutorialFocusChangeTextColor>())
        text->OnChangeToNormalColor();
}

engine::Routine TutorialStepHighlightMissions::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    Vared3ATutorialReferences* game = GameReferences(references);
    if (!game || !game->GoalManager) {
        LogNothingHere(kTypeName, "goals");
        // This co_return also keeps the function a coroutine, as the body has no other co_
        // keyword; the same holds for the three steps below.
        co_return;
    }
    for (GoalUI* goal : game->GoalManager->GetActiveGoals()) {
        // A null goal must be skipped here: the null check inside RestoreTutorialFocusColors would
        // come too late for the gameObject() call.
        if (goal) RestoreTutorialFocusColors(goal->gameObject());
    }
}

engine::Routine TutorialStepHighlightTimerGroup::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    Vared3ATutorialReferences* game = GameReferences(references);
    if (!game || !game->GameTopBarUI) {
        LogNothingHere(kTypeName, "top bar");
        co_return;
    }
    // The timer group needs no check of its own, because RestoreTutorialFocusColors returns at
    // once for null.
    RestoreTutorialFocusColors(game->GameTopBarUI->GetTimerGroup());
}

engine::Routine TutorialStepStopTimer::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    Vared3ATutorialReferences* game = GameReferences(references);
    if (!game || !game->GameTopBar) {
        LogNothingHere(kTypeName, "level timer");
        co_return;
    }
    // Both calls are needed: one blocks later starts by the level flow, the other ends the count
    // that is running now.
    game->GameTopBar->DisableTimer();
    game->GameTopBar->StopTimeCounting();
}

engine::Routine TutorialStepStartTimer::ShowTutorialStep(
    std::shared_ptr<TutorialReferences> references) {
    Vared3ATutorialReferences* game = GameReferences(references);
    if (!game || !game->GameTopBar) {
        LogNothingHere(kTypeName, "level timer");
        co_return;
    }
    // Undoes both halves of TutorialStepStopTimer, with the permission to run given before the
    // start.
    game->GameTopBar->EnableTimer();
    game->GameTopBar->StartTimeCounting();
}

}  // namespace pev
