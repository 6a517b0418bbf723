/*
 * Puts the two second-stage play-on steps on one carrier object of their own, gives the installer
 * on the scene context's object references to both, and adds the name-variant installer beside it.
 */
#include "app/scene_builders/level_lose_chain_builder.h"

#include "app/installers/gameplay/lose_chain_installers.h"
#include "ticks/lose/play_on_ticks.h"

namespace pev {

void LevelLoseChainBuilder::Build(engine::GameObject& sceneContext) {
    auto* carrier = engine::GameObject::Create(kSecondStageObject);
    auto* installer = sceneContext.AddComponent<PlayOnSecondStageTicksInstaller>();
    installer->outOfMovesTick =
        engine::Ref<TickOutOfMovesPlayOn>(carrier->AddComponent<TickOutOfMovesPlayOn>());
    installer->timeoutTick =
        engine::Ref<TickTimeoutMovesPlayOn>(carrier->AddComponent<TickTimeoutMovesPlayOn>());
    sceneContext.AddComponent<GameLitePlayOnVariantInstaller>();
}

}  // namespace pev
