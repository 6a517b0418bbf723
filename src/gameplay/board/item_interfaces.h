#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math/vector3.h"

namespace pev {

namespace engine {
class Transform;
}
namespace physics {
class PhysicMaterial;
}

// An item's role in the triple it merges with.
enum class MergePositionState : std::int32_t { Left = 0, Middle = 1, Right = 2 };

// What the item registry and the boosters drive on a board item.
class IGameplayItem {
  public:
    virtual ~IGameplayItem() = default;
    virtual std::int32_t GetID() const = 0;
    virtual void Move(engine::Vector3 position, std::function<void()> onMoveDone) = 0;
    // The mix force; called every physics step while the mix runs.
    virtual void Turn(engine::Transform* pivotPoint) = 0;
    virtual void SetPhysicMaterial(physics::PhysicMaterial* material) = 0;
    virtual void Hit() = 0;
    virtual void PrepareToHit() = 0;
    virtual engine::Vector3 GetPosition() const = 0;
};

// What the holder bar drives on an item flying to, resting in or leaving a slot.
class IPlatformableItem {
  public:
    virtual ~IPlatformableItem() = default;
    virtual MergePositionState GetMergePositionState() const = 0;
    virtual void SetMergePositionState(MergePositionState state) = 0;
    virtual std::int32_t GetID() const = 0;
    virtual void Move(engine::Transform* platformPieceTransform,
                      std::function<void()> onMoveDone) = 0;
    virtual void Throw() = 0;
    virtual void Shift(engine::Transform* platformPieceTransform,
                       std::function<void()> onMoveDone) = 0;
    virtual void AddShiftStep(engine::Transform* shiftTransform,
                              std::function<void()> onShiftDone) = 0;
    virtual void AddShift(engine::Transform* shiftTransform,
                          std::function<void()> onAddShiftDone) = 0;
    virtual void Merge(engine::Transform* platformPieceTransform, std::function<void()> onMergeDone,
                       bool playParticle) = 0;
    virtual void Undo(engine::Vector3 spawnPosition, std::function<void()> onUndoDone) = 0;
};

// Where items sent back from the bar land on the board. The level's spawner provides it;
// without one the bar sends items to the origin.
class IItemSpawnPositions {
  public:
    virtual ~IItemSpawnPositions() = default;
    virtual engine::Vector3 GetRandomSpawnPosition() = 0;
    virtual std::vector<engine::Vector3> GetRandomSpawnPositions(int count) = 0;
};

}  // namespace pev
