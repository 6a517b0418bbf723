/*
 * Serves the level scene from a container keyed by level number. The container arrives by
 * injection or, failing that, is resolved on a later query, and both queries pass through
 * UsableContainer first. Which of the listed tutorials were already shown is left to the base
 * class.
 */
#include "tutorial/controllers/game_tutorial_controller.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

void GameTutorialController::Constructor(
    di::WithId<"Game", di::Optional<TutorialsContainerBase>> tutorialsContainerBase) {
    TakeContainer(std::move(tutorialsContainerBase).Get());
}

void GameTutorialController::TakeContainer(std::shared_ptr<TutorialsContainerBase> container) {
    gameTutorialsContainer = std::dynamic_pointer_cast<GameTutorialsContainer>(container);
    // Set only for a container that exists but has another type. A missing one leaves it false, so
    // UsableContainer keeps trying to resolve it.
    _wrongKind = container && !gameTutorialsContainer;
}

const GameTutorialsContainer* GameTutorialController::UsableContainer() {
    // The containers are bound once the content address is known, which may be after this
    // scene was built.
    if (!gameTutorialsContainer && !_wrongKind && _instantiator) {
        TakeContainer(_instantiator->TryResolveId<TutorialsContainerBase>(kContainerId));
    }
    const bool usable = gameTutorialsContainer && !gameTutorialsContainer->tutorials.empty();
    if (!usable && !_reported) {
        // One flag covers both messages, so only the first reason is logged. It does not block
        // later use: a container bound after the warning is still picked up.
        _reported = true;
        if (gameTutorialsContainer) {
            engine::Debug::Log(kEmptyContainerLog);
        } else {
            engine::Debug::LogWarning(kNoContainerLog);
        }
    }
    return usable ? gameTutorialsContainer.get() : nullptr;
}

bool GameTutorialController::GetCurrentLevelTutorials(
    std::vector<engine::Ref<TutorialAbstract>>& tutorials) {
    // Cleared before any early return, so a false result comes with an empty list.
    tutorials.clear();
    const GameTutorialsContainer* container = UsableContainer();
    if (container == nullptr) return false;
    const std::vector<engine::Ref<TutorialAbstract>>* list = nullptr;
    if (!container->TryGetTutorials(CurrentLevel(), list) || list == nullptr) return false;
    tutorials = *list;
    return true;
}

bool GameTutorialController::TryGetTutorialLevel(const ITutorialDefinition* tutorial,
                                                 std::int32_t& level) {
    const GameTutorialsContainer* container = UsableContainer();
    if (tutorial == nullptr || container == nullptr) {
        // A null tutorial takes precedence over a missing container when the level value is
        // chosen.
        level = tutorial == nullptr ? kNoTutorialLevel : kUnlistedTutorialLevel;
        return false;
    }
    const auto* asset = dynamic_cast<const TutorialAbstract*>(tutorial);
    if (asset == nullptr) {
        level = kUnlistedTutorialLevel;
        return false;
    }
    return container->TryGetTutorialLevel(asset, level);
}

}  // namespace pev
