#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "gameplay/level/i_meta_data_provider_vared3a.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "platform/di/injection.h"

namespace pev {

// Reads the level asset the "ScriptableLevel" carrier holds at each call, never a copy, so a
// level change is seen at once. At construction it stamps every item template of the held
// level with its id and goal flag; the level scene and the map scene each make one.
class Vared3ALevelDataProvider : public ILevelDataProviderVared3A, public IMetaDataProviderVared3A {
  public:
    using Carrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;
    using Interfaces = di::TypeList<ILevelDataProviderVared3A, IMetaDataProviderVared3A>;

    static constexpr const char* kNoLevel =
        "Vared3ALevelDataProvider | No level asset in the \"ScriptableLevel\" carrier";
    static constexpr const char* kNoItemTemplate =
        "Vared3ALevelDataProvider | Level {0}: item entry {1} has no item template";

    PEV_INJECT(Vared3ALevelDataProvider,
               di::WithId<"ScriptableLevel", std::shared_ptr<Carrier>> scriptableLevelDataCarrier);
    explicit Vared3ALevelDataProvider(std::shared_ptr<Carrier> scriptableLevelDataCarrier);

    std::int32_t LevelNumber() const override;
    std::int32_t LevelTime() const override;
    std::vector<LevelItem>& GetLevelItems() const override;
    std::int32_t GetMissionsCount() const override;
    std::vector<GoalData> GetLevelGoals() const override;
    std::vector<GoalMetaData> GetLevelGoalMetaData() const override;

  private:
    // Null while the carrier holds no live asset.
    ScriptableLevelVared3A* Level() const;
    // The held level; throws std::logic_error when there is none.
    ScriptableLevelVared3A& RequireLevel() const;
    void SetLevelItemIDs();

    std::shared_ptr<Carrier> _scriptableLevelDataCarrier;
};

}  // namespace pev
