/*
 * Moves a collectible item through its life with tweens: from the board into a bar slot, along the
 * bar, into a merge, or back to the board. OnSelect hands the item to the platformable controller,
 * and the movement methods take the target and a callback to run on arrival. The move, shift and
 * add-shift tweens are shared state: each method first checks, completes or kills those still
 * running, so that two of them do not drive the same transform. Arrivals and queued hops with an
 * action end in CheckMerge, which asks the controller to look for a match.
 */
#include "gameplay/board/standard_item.h"

#include <algorithm>
#include <exception>

#include "gameplay/board/item_holder.h"
#include "gameplay/board/platformable_controller.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/base/random.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_types.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

namespace {
// Stands in when an item has no settings asset. Being static, it can be returned by reference.
const StandardItemVisualSettings& DefaultSettings() {
    static const StandardItemVisualSettings settings;
    return settings;
}

// A failing listener must not strand the item: its slot is already reserved.
template <class F>
void Guarded(const char* what, F&& f) {
    // Only exceptions derived from std::exception are caught and logged; others pass through.
    try {
        f();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("StandardItem | ") + what + " failed: " + e.what());
    }
}
}  // namespace

void StandardItem::Constructor(std::shared_ptr<PlatformableController> platformableController,
                               std::shared_ptr<ItemHolder> itemHolder,
                               std::shared_ptr<di::SignalBus> signalBus,
                               di::Optional<GameLooperManager> gameLooperManager) {
    _platformableController = std::move(platformableController);
    _itemHolderService = std::move(itemHolder);
    // The raw pointer stays valid because the shared pointer beside it keeps the holder alive.
    _itemHolder = _itemHolderService.get();
    _signalBus = std::move(signalBus);
    _gameLooperManager = engine::Ref<GameLooperManager>(gameLooperManager.Get().get());
}

const StandardItemVisualSettings& StandardItem::Settings() const {
    const StandardItemVisualSettings* s = _standardItemVisualSettings.Get();
    return s ? *s : DefaultSettings();
}

void StandardItem::OnEnable() {
    ItemBase::OnEnable();
    JoinItemHolder();
}

// An item that has flown already left the holder in StartFlight, so LeaveItemHolder is reached
// again when it is deactivated after a merge.
void StandardItem::OnDisable() {
    LeaveItemHolder();
}

void StandardItem::CheckMerge() {
    if (_platformableController) _platformableController->CheckMerge();
}

// Starts no tween itself. The signal fires after TryAddItem whatever that call did with the item.
void StandardItem::OnSelect() {
    if (_platformableController) _platformableController->TryAddItem(this);
    transform()->SetParent(nullptr, true);
    if (_signalBus) _signalBus->Fire<PevSignalStandardItemSelected>();
}

// Common start of both Move overloads. ReAim goes straight to FlyTo instead, so changing the
// target in mid-flight does not count the item as collected a second time.
void StandardItem::StartFlight() {
    PlaySound("ItemMoveSound");
    if (_signalBus) {
        Guarded("OnItemCollected", [&] { _signalBus->Fire(IGoalEvents::OnItemCollected{ID}); });
    }
    if (GameLooperManager* looper = _gameLooperManager.Get()) {
        Guarded("StartMainGameLoop", [&] { looper->StartMainGameLoop(); });
    }
    // Takes the item out of physics so that the tweens alone place it; Undo reverses both settings
    // on landing.
    if (physics::Collider* collider = Collider.Get()) collider->SetEnabled(false);
    if (physics::Rigidbody* body = Rigidbody.Get()) body->SetIsKinematic(true);
    LeaveItemHolder();
}

void StandardItem::Move(engine::Transform* platformPieceTransform,
                        std::function<void()> onMoveDone) {
    StartFlight();
    FlyTo(platformPieceTransform, std::move(onMoveDone));
}

void StandardItem::FlyTo(engine::Transform* anchor, std::function<void()> onMoveDone) {
    const StandardItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    // An item re-aimed after more than half of a flight goes straight to its new slot instead of
    // arcing again.
    const float height = _percentage > 0.5f ? 0.0f : s.MoveJumpPower;
    const engine::Vector3 from = t->position();
    const engine::Vector3 to = anchor ? anchor->position() : from;
    // The path bends through a raised midpoint: from (0,0,0) to (4,0,0) with a height of 2, it
    // passes (2,2,0). With no anchor, the item ends where it started.
    const engine::Vector3 middle = (from + to) * 0.5f + engine::Vector3::up() * height;
    // Resets the rotation so that the turn to PlatformLookingRotation begins from the same pose on
    // each flight or re-aim.
    t->SetRotation(engine::Quaternion::identity());
    tween::Tween scale = tween::Scale(t, platformScale, s.MoveSpeed);
    if (s.scaleCurve.length() > 0) scale.SetEase(s.scaleCurve);
    _moveSequence =
        tween::CreateSequence()
            .Append(tween::Path(t, {from, middle, to}, s.MoveSpeed,
                                tween::PathOptions{tween::PathType::CatmullRom, 10})
                        .SetEase(tween::Ease::InQuad))
            .Join(tween::Rotate(t, s.PlatformLookingRotation, 0.3f).SetEase(tween::Ease::OutQuart))
            .Join(scale)
            .OnComplete([this, onMoveDone = std::move(onMoveDone)] {
                // The callback runs before CheckMerge, so the check sees whatever the arrival
                // changed. The signal comes last.
                if (onMoveDone) onMoveDone();
                CheckMerge();
                if (_signalBus) _signalBus->Fire<PevSignalStandardItemMoveDone>();
            });
}

void StandardItem::Move(engine::Vector3 position, std::function<void()> onMoveDone) {
    StartFlight();
    const StandardItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    const engine::Vector3 from = t->position();
    const engine::Vector3 middle =
        (from + position) * 0.5f + engine::Vector3::up() * s.MoveJumpPower;
    // Runs a quarter of a second longer than a flight to the bar: a MoveSpeed of 0.5 gives 0.75.
    // Path, scale and rotation all share this duration.
    const float duration = s.MoveSpeed + 0.25f;
    engine::Ref<engine::GameObject> object(gameObject());
    _moveSequence = tween::CreateSequence()
                        .Append(tween::Path(t, {from, middle, position}, duration,
                                            tween::PathOptions{tween::PathType::CatmullRom, 10}))
                        .Join(tween::Scale(t, platformScale, duration))
                        .Join(tween::Rotate(t, s.PlatformLookingRotation, duration))
                        .OnComplete([object, onMoveDone = std::move(onMoveDone)] {
                            if (onMoveDone) onMoveDone();
                            // Looks the object up again after the callback, which may have
                            // destroyed it. No merge check follows, since this item does not enter
                            // the bar.
                            if (engine::GameObject* go = object.Get()) go->SetActive(false);
                        });
}

void StandardItem::Throw() {
    engine::Vector3 n = Random::InsideUnitSphere<engine::Vector3>();
    const float length = n.magnitude();
    // Avoids dividing by a length near zero; the item is then thrown straight up.
    n = length > 1e-5f ? n / length : engine::Vector3::zero();
    const float f = static_cast<float>(Random::Range(15, 30));
    if (physics::Rigidbody* body = Rigidbody.Get()) {
        // The upward part is always the full strength, while the random direction only tilts the
        // throw. With f at 20 and n at (0.6, 0, 0.8), the result is (12, 20, 16).
        body->AddForce({n.x * f, f, n.z * f}, physics::ForceMode::VelocityChange);
    }
}

void StandardItem::RaisePercentage(float value) {
    _percentage = std::max(_percentage, value);
}

void StandardItem::ReAim(engine::Transform* anchor, std::function<void()> onMoveDone) {
    // The progress must be read before Kill ends the flight. A flight cut at 0.6 makes the next
    // one flat, and a later cut at 0.2 leaves the stored value at 0.6. The new callback takes the
    // place of the old flight's.
    RaisePercentage(_moveSequence.ElapsedPercentage());
    _moveSequence.Kill();
    FlyTo(anchor, std::move(onMoveDone));
}

// Plays the hops collected by AddShiftStep. A flying item skips them and is re-aimed at the final
// slot, so the queued actions are dropped in that case.
void StandardItem::Shift(engine::Transform* platformPieceTransform,
                         std::function<void()> onMoveDone) {
    if (IsRunning(_moveSequence)) {
        ReAim(platformPieceTransform, std::move(onMoveDone));
    } else if (_shiftTransforms.empty()) {
        // Nothing to hop: hops still running keep going to their slot.
        if (onMoveDone) tween::CreateSequence().OnComplete(std::move(onMoveDone));
    } else {
        const StandardItemVisualSettings& s = Settings();
        engine::Transform* t = transform();
        // A newer hop list replaces the old one, so the old one's writes never show again.
        _shiftSequence.Kill();
        _addShiftTween.Kill();
        tween::Sequence sequence = tween::CreateSequence();
        for (std::size_t i = 0; i < _shiftTransforms.size(); ++i) {
            engine::Transform* step = _shiftTransforms[i];
            // End points are read now, while the list is built, so a slot that moves later is not
            // followed. A null step hops on the spot.
            const engine::Vector3 end = step ? step->position() : t->position();
            sequence.Append(
                tween::Jump(t, end, s.ShiftJumpPower, s.ShiftJumpCount, s.ShiftDuration));
            if (std::function<void()> action = _shiftActions[i]) {
                // Each hop's action runs as that hop lands, followed by a merge check, without
                // waiting for the remaining hops.
                sequence.AppendCallback([this, action = std::move(action)] {
                    action();
                    CheckMerge();
                });
            }
        }
        if (onMoveDone) sequence.OnComplete(std::move(onMoveDone));
        _shiftSequence = sequence;
    }
    // Cleared on every path, so steps belong to one Shift call and cannot leak into the next.
    _shiftTransforms.clear();
    _shiftActions.clear();
}

// The two lists grow together, because Shift pairs them by index; an empty action still takes a
// place.
void StandardItem::AddShiftStep(engine::Transform* shiftTransform,
                                std::function<void()> onShiftDone) {
    _shiftTransforms.push_back(shiftTransform);
    _shiftActions.push_back(std::move(onShiftDone));
}

void StandardItem::AddShift(engine::Transform* shiftTransform,
                            std::function<void()> onAddShiftDone) {
    if (IsRunning(_moveSequence)) {
        ReAim(shiftTransform, std::move(onAddShiftDone));
        return;
    }
    // The single hop replaces any hops in progress. Its target is the slot given here, not the one
    // they were heading for.
    _shiftSequence.Kill();
    _addShiftTween.Kill();
    const StandardItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    const engine::Vector3 end = shiftTransform ? shiftTransform->position() : t->position();
    _addShiftTween = tween::Jump(t, end, s.ShiftJumpPower, s.ShiftJumpCount, s.ShiftDuration);
    if (onAddShiftDone) _addShiftTween.OnComplete(std::move(onAddShiftDone));
}

void StandardItem::Merge(engine::Transform* platformPieceTransform,
                         std::function<void()> onMergeDone, bool playParticle) {
    // Running movement is completed, not just killed as in Undo, so the item stands at its
    // destination when the merge path reads its starting position below.
    if (IsRunning(_shiftSequence)) {
        _shiftSequence.Pause();
        _shiftSequence.Complete();
        _shiftSequence.Kill();
    }
    if (IsRunning(_addShiftTween)) {
        _addShiftTween.Complete();
        _addShiftTween.Kill();
    }
    if (IsRunning(_moveSequence)) {
        _moveSequence.Complete();
        _moveSequence.Kill();
    }
    const StandardItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    const engine::Vector3 from = t->position();
    // Left is the fallback; the two tests below replace it for the other positions. From (1,0,0)
    // with an offset of (0,1,0), the item first goes to (1,1,0) and then to the centre.
    engine::Vector3 offset = s.MergePathLeftItemOffset;
    if (MergePosition == MergePositionState::Middle) offset = s.MergePathMiddleOffset;
    if (MergePosition == MergePositionState::Right) offset = s.MergePathRightOffset;
    // Without a target piece, the item merges around its own position.
    const engine::Vector3 center =
        (platformPieceTransform ? platformPieceTransform->position() : from) + s.MergeCenterOffset;
    // Copied so that the completion callback does not depend on the settings object.
    engine::Ref<engine::ObjectTemplate> particle = s.MergeParticlePrefab;
    _mergeSequence =
        tween::CreateSequence()
            .Append(tween::Path(t, {from, from + offset, center}, s.MergeJumpDuration,
                                tween::PathOptions{tween::PathType::Linear, 10}))
            .Append(tween::Scale(t, s.MergeScaleEndValue, s.MergeScaleDownDuration)
                        .SetEase(s.MergeScaleEase))
            .OnComplete([this, playParticle, particle, onMergeDone = std::move(onMergeDone)] {
                // The caller decides which item shows the effect, so merging items need not each
                // spawn one.
                if (playParticle) {
                    if (const engine::ObjectTemplate* effect = particle.Get()) {
                        effect->Instantiate(transform()->position(),
                                            engine::Quaternion::identity());
                    }
                }
                gameObject()->SetActive(false);
                PlaySound("ItemMerge");
                PlayHaptic("ItemMerge");
                // Runs last, when the item is already inactive and its sound and haptic have been
                // requested.
                if (onMergeDone) onMergeDone();
            });
}

void StandardItem::Undo(engine::Vector3 spawnPosition, std::function<void()> onUndoDone) {
    // A flight or hop still running belongs to a slot the bar has emptied: drop it unfinished.
    _moveSequence.Kill();
    _shiftSequence.Kill();
    _addShiftTween.Kill();
    _shiftTransforms.clear();
    _shiftActions.clear();
    if (_signalBus) {
        // Reverses the OnItemCollected sent by StartFlight, and is sent as the return begins, not
        // when it lands.
        Guarded("OnItemUnCollected", [&] { _signalBus->Fire(IGoalEvents::OnItemUnCollected{ID}); });
    }
    const StandardItemVisualSettings& s = Settings();
    engine::Transform* t = transform();
    // Stored as the move sequence, so IsFlying is true during the return as well.
    _moveSequence =
        tween::CreateSequence()
            .Append(tween::Jump(t, spawnPosition, s.MoveJumpPower, s.MoveJumpCount, 1.0f))
            .Join(tween::Scale(t, _startScale, 1.0f))
            .OnComplete([this, onUndoDone = std::move(onUndoDone)] {
                // Physics comes back only on landing; enabled earlier, it would work against the
                // jump. The item then rejoins the holder before the caller is told.
                if (physics::Collider* collider = Collider.Get()) collider->SetEnabled(true);
                if (physics::Rigidbody* body = Rigidbody.Get()) body->SetIsKinematic(false);
                JoinItemHolder();
                if (onUndoDone) onUndoDone();
            });
}

}  // namespace pev
