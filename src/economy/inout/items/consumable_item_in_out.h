#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/inout/targets/in_out_target_actions.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "ui/catalogue/consumable_item_data_helper.h"

namespace pev {

class AudioController;

// One flying item of a reward flight: created disabled by a flight controller from the
// catalogue's template, given its amount, then flown in one of three modes. It never changes
// a balance: the controller's callback commits the share to the display copy.
class ConsumableItemInOut : public engine::Behaviour {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* kSounds = "InOutSounds";
    static constexpr const char* kSpawnSound = "inoutSpawnSound";
    static constexpr const char* kLogPrefix = "InOut | ";
    // Game time between the end of a default flight and the item's removal.
    static constexpr int kRemovalDelayMilliseconds = 1000;
    static constexpr int kKillRemovalDelayMilliseconds = 999;
    // The float and the amount text rise by this much.
    static constexpr float kRiseHeight = 1.5f;

    // A settable target no flight reads; each kind reports its own through InOutTarget().
    virtual IInOutTarget* InOutTarget() { return _inOutTarget.Get(); }
    void SetInOutTarget(IInOutTarget* target) { _inOutTarget = target; }

    engine::Ref<engine::Text> inoutText;
    engine::Ref<engine::GameObject> inoutTexture;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::ParticleSystem> uiEffect;
    std::int64_t amount = 0;
    engine::Ref<InOutAnimationValues> animationValues;

    std::shared_ptr<AudioController> _audioController;

    // Raised by default flights only: once when the item starts flying, at each landing.
    EventSink<> OnInOutMoveStart() { return onMoveStart_.AsSink(); }
    EventSink<> OnInOutMoveFinish() { return onMoveFinish_.AsSink(); }

    // Flies to `target`, or to the kind's own target when none is given. The routine ends
    // when everything has landed; the item removes itself 1000 ms later.
    virtual engine::Routine PlayDefaultAnimation(Callback callback, engine::Transform* target) = 0;
    // Fades in, rises and fades out where it is; removes itself at the end.
    virtual engine::Routine PlayFloatAnimation(Callback callback);
    // Several copies fly one after another to `target`; removes itself at the end.
    virtual engine::Routine PlaySuccessiveAnimation(Callback callback, std::int64_t amount,
                                                    engine::Vector3 target) = 0;
    virtual bool IsMoving() const { return _isMoving; }
    virtual void SetIsMoving(bool moving) { _isMoving = moving; }
    // Interrupts the item wherever it is: a burst, then removal 999 ms later.
    virtual void KillInOut() = 0;

    // The main move time: moveDuration over the distance, clamped to [min, max]; a
    // distance of 0 takes the maximum.
    float FlightTime(engine::Vector3 from, engine::Vector3 to) const;
    // The tunings in use: the assigned asset, else a new asset's values.
    const InOutAnimationValues& Values() const;
    tween::Ease MoveEase() const;
    tween::Ease SuccessiveMoveEase() const;
    // The digits of the amount; the unlimited kinds show a reward time.
    virtual std::string AmountText() const { return std::to_string(amount); }

  protected:
    // What every kind does when enabled: the amount text and the spawn sound.
    void ShowAmountAndPlaySpawnSound();
    void PlaySound(const char* soundName) const;
    void RaiseMoveStart() { onMoveStart_.Invoke(); }
    void RaiseMoveFinish() { onMoveFinish_.Invoke(); }
    void Enable() { gameObject()->SetActive(true); }
    void SetTextVisible(bool visible);
    void SetTextureVisible(bool visible);
    // Copies of the picture at `position`, children of the item, hidden.
    std::vector<engine::GameObject*> CopyTexture(std::int64_t count, engine::Vector3 position);
    // Moves uiEffect's node to `position` and plays a new instance of it there.
    void BurstEffectAt(engine::Vector3 position);
    float ParticleDuration() const;
    // Removes the item after `milliseconds` of game time unless it is already gone; `after`
    // runs right after the removal was asked.
    void RemoveLater(int milliseconds, std::function<void(ConsumableItemInOut&)> after = {});
    // The flight's tweens, killed by an interruption (tween::Kill reaches top-level ones
    // only).
    void KeepFlightTween(const tween::Tween& flight) { _flightTweens.push_back(flight); }
    void KillFlightTweens();
    // True once the item was interrupted: its successive flight stops where it is.
    bool Killed() const { return _killed; }
    // The five non-coin kinds: clear the flag, hide the picture, burst and remove.
    void KillWithBurstAt(engine::Vector3 burstPosition);
    // The point a default flight goes to: `target`'s, else the own target's. Without
    // either it logs, counts the share where the item stands and removes the item.
    bool ResolveTargetPoint(engine::Transform* target, IInOutTarget* ownTarget,
                            const Callback& callback, engine::Vector3& point);
    // The start of every successive flight: enabled, picture and amount hidden.
    void BeginSuccessiveFlight();
    // The end of a default flight that has landed.
    void EndDefaultFlight();

  private:
    engine::Ref<IInOutTarget> _inOutTarget;
    bool _isMoving = false;
    bool _killed = false;
    Event<> onMoveStart_;
    Event<> onMoveFinish_;
    std::vector<tween::Tween> _flightTweens;
    mutable std::unique_ptr<InOutAnimationValues> _startValues;
};

}  // namespace pev
