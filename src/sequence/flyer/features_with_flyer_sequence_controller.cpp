/*
 * Plays a short nested list that is put together in two stages and then followed by a pause. The
 * constructor adds the battle pass, and the scene-loaded event appends one of the two win-streak
 * elements, so the list is complete only after that event. StartTaskAsync hands the base class a
 * copy of the list, so a later append does not reach a run already started.
 */
#include "sequence/flyer/features_with_flyer_sequence_controller.h"

#include <utility>

#include "platform/tasks/frame_tasks.h"
#include "startup/scenes/scene_names.h"

namespace pev {

FeaturesWithFlyerSequenceController::FeaturesWithFlyerSequenceController(
    di::WithId<"BattlePass", Child> battlePassSequenceControllerNew,
    di::WithId<"WinStreakMapSequence", Child> winStreakMapSequenceControllerNew,
    di::WithId<"WinStreakSessionSequence", Child> winStreakSessionSequenceControllerNew,
    std::shared_ptr<SceneLoader> sceneLoader)
    : winStreakMapSequenceElement(std::move(winStreakMapSequenceControllerNew).Get()),
      winStreakSessionSequenceElement(std::move(winStreakSessionSequenceControllerNew).Get()),
      _sceneLoader(std::move(sceneLoader)) {
    _name = kName;
    _sequenceElements.push_back(std::move(battlePassSequenceControllerNew).Get());
    // Without a scene loader the list keeps the battle pass alone.
    if (_sceneLoader) {
        sceneLoadedSubscription_ = _sceneLoader->OnSceneLoaded().Subscribe(
            [this](const SceneLoader::SceneLoadEventArgs& args) { OnSceneLoaded(args); });
    }
}

// Each event appends and nothing is removed, so a second event would make the list three long.
void FeaturesWithFlyerSequenceController::OnSceneLoaded(
    const SceneLoader::SceneLoadEventArgs& args) {
    // Entered from the boot scene: the session's win-streak element, else the map's one.
    const bool fromBoot = args.OldScene.empty() || args.OldScene == SceneNames::Main;
    _sequenceElements.push_back(fromBoot ? winStreakSessionSequenceElement
                                         : winStreakMapSequenceElement);
}

// The win-streak element counts here only once the scene-loaded event has been heard.
bool FeaturesWithFlyerSequenceController::HasAction() {
    for (const auto& element : _sequenceElements)
        if (element && element->HasAction()) return true;
    return false;
}

tasks::FrameTask<> FeaturesWithFlyerSequenceController::StartTaskAsync(
    tasks::CancellationToken token) {
    auto nested = StartSequence(_sequenceElements, token, kAppendDelayMs);
    co_await std::move(nested);
    // A cancelled nested run returns normally, so this point is reached then too, with the same
    // cancelled token.
    auto pause = tasks::FrameTasks::Delay(kPauseMs, tasks::DelayType::DeltaTime,
                                          tasks::FramePhase::Update, token);
    co_await std::move(pause);
}

void FeaturesWithFlyerSequenceController::Dispose() {
    sceneLoadedSubscription_.Reset();
}

}  // namespace pev
