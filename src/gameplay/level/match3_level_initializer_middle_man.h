#pragma once

#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/level/vared3a_level_initializer.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// Hands the level asset from the "ScriptableLevel" carrier to the scene's initializer while
// the scene's container is built, so the asset is there before any component starts.
class Match3LevelInitializerMiddleMan {
  public:
    void Constructor(
        di::WithId<"ScriptableLevel",
                   std::shared_ptr<DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>>>
            scriptableLevelCarrier,
        engine::Ref<Vared3ALevelInitializer> match3LevelInitializer);

  private:
    std::shared_ptr<DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>> _scriptableLevelCarrier;
    engine::Ref<Vared3ALevelInitializer> _match3LevelInitializer;
};

}  // namespace pev
