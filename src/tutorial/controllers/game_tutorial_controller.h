#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/di/injection.h"
#include "tutorial/containers/game_tutorials_container.h"
#include "tutorial/containers/tutorials_container_base.h"
#include "tutorial/controllers/tutorial_controller_base.h"

namespace pev {

// The level scene's controller: the tutorials listed under the current level in the "Game"
// container. Without a usable container (none bound, another kind, or an empty one, as after
// a failed load) no tutorial is due; that is logged once.
class GameTutorialController : public TutorialControllerBase {
  public:
    static constexpr const char* kTypeName = "GameTutorialController";
    static constexpr const char* kContainerId = "Game";
    static constexpr const char* kNoContainerLog =
        "Tutorial Controller | No level tutorial container is bound under \"Game\"; no tutorial "
        "is due in this scene.";
    static constexpr const char* kEmptyContainerLog =
        "Tutorial Controller | The level tutorial container is empty; no tutorial is due in this "
        "scene.";

    std::shared_ptr<GameTutorialsContainer> gameTutorialsContainer;

    void Constructor(
        di::WithId<"Game", di::Optional<TutorialsContainerBase>> tutorialsContainerBase);

    bool GetCurrentLevelTutorials(std::vector<engine::Ref<TutorialAbstract>>& tutorials) override;
    bool TryGetTutorialLevel(const ITutorialDefinition* tutorial, std::int32_t& level) override;

  private:
    void TakeContainer(std::shared_ptr<TutorialsContainerBase> container);
    // The container when it can list tutorials; null (logged once) otherwise.
    const GameTutorialsContainer* UsableContainer();

    bool _wrongKind = false;
    bool _reported = false;
};

}  // namespace pev
