/*
 * Passes the level asset from its carrier to the scene's initializer during injection. The asset
 * is read once, so a later change of the carrier is not forwarded from here.
 */
#include "gameplay/level/match3_level_initializer_middle_man.h"

#include <utility>

namespace pev {

void Match3LevelInitializerMiddleMan::Constructor(
    di::WithId<"ScriptableLevel",
               std::shared_ptr<DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>>>
        scriptableLevelCarrier,
    engine::Ref<Vared3ALevelInitializer> match3LevelInitializer) {
    _scriptableLevelCarrier = std::move(scriptableLevelCarrier).Get();
    _match3LevelInitializer = match3LevelInitializer;
    Vared3ALevelInitializer* initializer = _match3LevelInitializer.Get();
    if (initializer == nullptr) return;
    // Without a carrier the initializer is still called, with an empty pointer, so it learns that
    // there is no level.
    initializer->ScriptableLevel()(_scriptableLevelCarrier
                                       ? _scriptableLevelCarrier->Data
                                       : std::shared_ptr<ScriptableLevelVared3A>());
}

}  // namespace pev
