#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gameplay/goals/goal_ui.h"
#include "gameplay/level/goal_data.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

// The level's goals: one view per goal under the goal parent, counted down as goal items
// start their flight and up again when the undo booster returns one. The rule check asks it
// whether every goal is done.
class GoalManager : public di::IDisposable {
  public:
    static constexpr const char* kDuplicateGoal =
        "GoalManager | Level {0}: the item template '{1}' is listed as a goal more than once "
        "(item id {2}); its first goal view is kept.";
    static constexpr const char* kNoGoals =
        "GoalManager | The level's goals could not be read: {0}";
    static constexpr const char* kNoGoalView =
        "GoalManager | The goal view template gave no GoalUI for item id {0}.";
    static constexpr const char* kNoTemplate =
        "GoalManager | No goal view template is set; the level's goals are not shown.";
    static constexpr const char* kHandlerFailed = "GoalManager | A goal update failed: {0}";

    void SpawnLevelGoals();
    // True when every goal view is finished, and for a level without goals.
    bool CheckLevelGoalsFinished() const;
    // The unfinished goal views in spawn order.
    std::vector<GoalUI*> GetActiveGoals() const;

    // Handlers of IGoalEvents; they never throw into the item flight that fires them.
    void OnItemCollected(const IGoalEvents::OnItemCollected& signal);
    void OnItemUnCollected(const IGoalEvents::OnItemUnCollected& signal);

    void Dispose() override;

    const std::vector<GoalData>& LevelGoals() const { return _levelGoals; }
    GoalUI* GetGoal(std::int32_t itemId) const;

    // Injection; also called by tests that build the manager by hand.
    void Construct(std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider,
                   di::Optional<di::SignalBus> signalBus,
                   std::shared_ptr<di::IInstantiator> instantiator,
                   engine::Ref<engine::Transform> goalParentTransform,
                   engine::Ref<const engine::ObjectTemplate> goalUIPrefab);

  private:
    std::string TemplateName(std::int32_t itemId) const;

    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<engine::Transform> _goalParentTransform;
    engine::Ref<const engine::ObjectTemplate> _goalUIPrefab;
    std::vector<GoalData> _levelGoals;
    std::map<std::int32_t, engine::Ref<GoalUI>> _levelGoalsDictionary;
    std::vector<engine::Ref<GoalUI>> _spawnOrder;
    Subscription _collectedSubscription;
    Subscription _unCollectedSubscription;
};

}  // namespace pev
