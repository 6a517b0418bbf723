#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/random.h"
#include "platform/content/async_operation_handle.h"
#include "platform/di/injection.h"
#include "platform/engine/object_template.h"
#include "platform/tasks/frame_task.h"

namespace pev {

// Where the spawner's generators come from. The default seeds each one from entropy; a test or
// a replay binds a seeded source.
class SpawnRandomSource {
  public:
    virtual ~SpawnRandomSource() = default;
    virtual RandomGenerator NewGenerator() { return RandomGenerator(); }
};

// Each generator seeded with the next number from `seed` on.
class SeededSpawnRandomSource : public SpawnRandomSource {
  public:
    explicit SeededSpawnRandomSource(std::int64_t seed) : next_(seed) {}
    RandomGenerator NewGenerator() override { return RandomGenerator(next_++); }

  private:
    std::int64_t next_;
};

// What the spawn points share while they create the level's items: the generators, the
// templates found by name and the per-frame creation budget.
class ItemSpawnContext {
  public:
    // Counted in items, not in time, so the pile grows at one pace on every machine.
    static constexpr int kItemsPerFrame = 1;

    PEV_INJECT(ItemSpawnContext, di::Optional<SpawnRandomSource> randomSource);
    ~ItemSpawnContext();
    ItemSpawnContext(const ItemSpawnContext&) = delete;
    ItemSpawnContext& operator=(const ItemSpawnContext&) = delete;

    RandomGenerator NewGenerator();

    // The template of that content key. A key found once is answered from its kept handle
    // until the context goes (the same object); a failed lookup is not kept. Throws the
    // content system's error when the lookup fails; null when it completes without one.
    tasks::FrameTask<const engine::ObjectTemplate*> FindTemplate(std::string key);

    // Takes one item of this frame's creation budget: at once while it lasts, else at the
    // first frame with room.
    tasks::FrameTask<> WaitForBudget();

    std::size_t KeptTemplateCount() const { return _found.size(); }

    // The kind name the level's event items carry; none while no daily event is open.
    std::optional<std::string> dailyEventKind;

  private:
    using Handle = content::AsyncOperationHandle<std::shared_ptr<engine::ObjectTemplate>>;

    std::shared_ptr<SpawnRandomSource> _randomSource;
    std::map<std::string, Handle, std::less<>> _found;
    int _budgetFrame = -1;
    int _madeInBudgetFrame = 0;
};

}  // namespace pev
