#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/board/item_base.h"
#include "gameplay/board/item_spawn_context.h"
#include "gameplay/board/spawn_data.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// One place of the play area where items appear. It queues templates and creates them one
// after another, in a random order, all at its own position; physics spreads them out.
class SpawnPoint : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "SpawnPoint";
    static constexpr const char* kNotFoundText = " was not found in the content system: ";

    using QueuedItem = std::pair<engine::Ref<ItemBase>, SpawnData>;

    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<ItemSpawnContext> spawnContext);

    void AddItem(ItemBase* item, SpawnData data = {});
    // Creates the queued items under `parent`; the queue itself stays as it is.
    tasks::FrameTask<> SpawnItem(engine::Transform* parent);
    void ClearItemList() { _itemsGoingToSpawn.clear(); }
    engine::Vector3 GetPosition() const;

    const std::vector<QueuedItem>& QueuedItems() const { return _itemsGoingToSpawn; }

  private:
    std::vector<QueuedItem> _itemsGoingToSpawn;
    std::vector<std::string> _itemsGoingToSpawnAddress;  // not used
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<ItemSpawnContext> _spawnContext;
};

}  // namespace pev
