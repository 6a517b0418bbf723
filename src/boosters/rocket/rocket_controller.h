/*
 * Declares the board's source of rocket volleys, reached through IRocketController. The item
 * holder supplies the targets and the instantiator builds rockets from the template, so
 * Constructor must have run before a volley is asked for.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gameplay/board/item_holder.h"
#include "gameplay/powerups/i_rocket_controller.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// Launches volleys of rockets at one non-goal kind of the board. One per level scene.
class RocketController : public IRocketController {
  public:
    using Interfaces = di::TypeList<IRocketController>;

    // The returned task covers the launches and their waits, not the flights: rockets may still be
    // in the air when it completes.
    tasks::FrameTask<> CreateRockets(int createCount, engine::Vector3 position,
                                     int spawnWaitMilliSeconds) override;
    // Exactly `createCount` targets, or none.
    std::optional<std::vector<IGameplayItem*>> GetRandomItems(int createCount);

  private:
    friend struct pev::di::InjectAccess;
    // The template is the argument that RocketInstaller passes with its binding.
    void Constructor(std::shared_ptr<ItemHolder> itemHolder,
                     std::shared_ptr<di::IInstantiator> instantiator,
                     engine::Ref<const engine::ObjectTemplate> rocketAttackPrefab);

    std::shared_ptr<ItemHolder> _itemHolder;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<const engine::ObjectTemplate> _rocketAttackPrefab;
};

}  // namespace pev
