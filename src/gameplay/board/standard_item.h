#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gameplay/board/item_base.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"

namespace pev {

// The normal collectible: flies into the holder bar, hops along it, merges with two equal
// items and can be sent back to the board.
class StandardItem : public ItemBase, public IPlatformableItem {
  public:
    static constexpr const char* kTypeName = "StandardItem";

    engine::Ref<StandardItemVisualSettings> _standardItemVisualSettings;
    // The item's scale while it sits in the bar.
    engine::Vector3 platformScale{1.0f, 1.0f, 1.0f};
    MergePositionState MergePosition = MergePositionState::Left;

    std::int32_t GetID() const override { return ID; }
    MergePositionState GetMergePositionState() const override { return MergePosition; }
    void SetMergePositionState(MergePositionState state) override { MergePosition = state; }

    void OnSelect() override;
    // The magnet's pull: counted, flown to the point, then deactivated.
    void Move(engine::Vector3 position, std::function<void()> onMoveDone) override;
    void Move(engine::Transform* platformPieceTransform, std::function<void()> onMoveDone) override;
    void Throw() override;
    void Shift(engine::Transform* platformPieceTransform,
               std::function<void()> onMoveDone) override;
    void AddShiftStep(engine::Transform* shiftTransform,
                      std::function<void()> onShiftDone) override;
    void AddShift(engine::Transform* shiftTransform, std::function<void()> onAddShiftDone) override;
    void Merge(engine::Transform* platformPieceTransform, std::function<void()> onMergeDone,
               bool playParticle) override;
    void Undo(engine::Vector3 spawnPosition, std::function<void()> onUndoDone) override;

    // The largest share of a flight flown before it was re-aimed; only ever raised.
    float Percentage() const { return _percentage; }
    bool IsFlying() const { return IsRunning(_moveSequence); }
    bool IsHopping() const { return IsRunning(_shiftSequence) || IsRunning(_addShiftTween); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(std::shared_ptr<PlatformableController> platformableController,
                     std::shared_ptr<ItemHolder> itemHolder,
                     std::shared_ptr<di::SignalBus> signalBus,
                     di::Optional<GameLooperManager> gameLooperManager);

    static bool IsRunning(const tween::Tween& t) { return t.IsActive() && !t.IsComplete(); }
    const StandardItemVisualSettings& Settings() const;
    void StartFlight();
    void FlyTo(engine::Transform* anchor, std::function<void()> onMoveDone);
    void ReAim(engine::Transform* anchor, std::function<void()> onMoveDone);
    void RaisePercentage(float value);
    void CheckMerge();

    tween::Tween _moveSequence;
    tween::Tween _shiftSequence;
    // The single hop of a make-room; kept apart from the queued hops.
    tween::Tween _addShiftTween;
    tween::Tween _mergeSequence;
    std::shared_ptr<PlatformableController> _platformableController;
    std::shared_ptr<ItemHolder> _itemHolderService;
    std::vector<engine::Transform*> _shiftTransforms;
    std::vector<std::function<void()>> _shiftActions;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<GameLooperManager> _gameLooperManager;
    float _percentage = 0.0f;
};

}  // namespace pev
