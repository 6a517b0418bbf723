#pragma once

#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/injection.h"
#include "startup/levels/level_loader.h"
#include "startup/levels/level_unlock_manager.h"
#include "startup/levels/on_current_level_changed_load_scriptable_level_base.h"

namespace pev {

// The level-change loader of this game: its levels are ScriptableLevelVared3A assets, handed
// over in the "ScriptableLevel" carrier. The routine runner is optional: this loader starts
// no routines, and the runner may live in a scene the project container cannot see. A level
// past the level schedule's max level count has no asset: it is not asked for (the last
// level is won and the player waits for new ones), and the state is logged once.
class OnCurrentLevelChangedLoadScriptableLevelVared3A
    : public OnCurrentLevelChangedLoadScriptableLevelBase {
  public:
    using Carrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;
    using Interfaces = di::TypeList<IInitializeAsync, di::IDisposable>;

    static constexpr const char* kPastMaxLevel =
        "OnCurrentLevelChangedLoadScriptableLevelBase: level {0} lies past the max level count "
        "{1}; its asset is not loaded.";

    PEV_INJECT(OnCurrentLevelChangedLoadScriptableLevelVared3A,
               std::shared_ptr<CoreDataModel> coreDataModel,
               di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelCarrier,
               std::shared_ptr<LevelLoader<ScriptableLevelVared3A>> levelLoader,
               di::Optional<CoroutineRunner> coroutineRunner,
               di::Optional<LevelUnlockConfigInitializer> levelUnlockConfig);

  protected:
    tasks::FrameTask<> LoadNewLevelCor(int level) override;

  private:
    // A held asset the engine has destroyed counts as none.
    bool CarrierHoldsLevel(int level) const;
    // True past the max level count of the schedule in use (remote data may raise it); an
    // unknown or unset count guards nothing.
    bool IsPastMaxLevel(int level);

    std::shared_ptr<Carrier> _scriptableLevelCarrier;
    std::shared_ptr<LevelLoader<ScriptableLevelVared3A>> _levelLoader;
    std::shared_ptr<LevelUnlockConfigInitializer> _levelUnlockConfig;
    int _warnedPastMaxLevel = 0;
};

}  // namespace pev
