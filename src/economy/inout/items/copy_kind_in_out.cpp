/*
 * Flies lives, boosters and their unlimited forms with two shared routines, while small virtual
 * hooks supply the sound, the callback order, the copy count and the interval. A default flight
 * moves the whole item to one point and does its landing work in the tween's completion. A
 * successive flight launches hidden copies of the picture at intervals and counts the share when
 * the last one lands. The item must outlive its tweens, so the routines wait for them before they
 * remove it.
 */
#include "economy/inout/items/copy_kind_in_out.h"

#include <memory>

#include "foundation/date/timer_formatter.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

engine::Routine CopyKindInOut::PlayDefaultAnimation(Callback callback, engine::Transform* target) {
    engine::Ref<CopyKindInOut> self(this);
    IInOutTarget* ownTarget = InOutTarget();
    engine::Vector3 point;
    // Resolved before Enable(), so an item without a target neither appears nor plays its spawn
    // sound.
    if (!ResolveTargetPoint(target, ownTarget, callback, point)) {
        co_return;
    }
    Enable();
    RaiseMoveStart();
    const float duration = FlightTime(transform()->position(), point);
    SetIsMoving(true);
    // The item's own target reacts even when the flight went to an explicit one; the Ref skips it
    // if it was destroyed meanwhile.
    engine::Ref<IInOutTarget> reacting(ownTarget);
    auto move = tween::Move(transform(), point, duration)
                    .SetEase(MoveEase())
                    .OnComplete([this, point, callback, reacting] {
                        if (particle) {
                            particle->transform()->SetPosition(point);
                            particle->Play();
                        }
                        PlaySound(LandingSound());
                        SetTextureVisible(false);
                        SetTextVisible(false);
                        // The two opposite tests make the callback run once per landing. For
                        // EnergyInOut the order is callback, finish event, target reaction; for
                        // boosters it is finish event, target reaction, callback.
                        if (CallbackBeforeTarget() && callback) callback();
                        RaiseMoveFinish();
                        if (reacting) reacting->InOutActions();
                        if (!CallbackBeforeTarget() && callback) callback();
                    });
    KeepFlightTween(move);
    co_yield move.WaitForCompletion();
    if (!self) co_return;
    EndDefaultFlight();
}

engine::Routine CopyKindInOut::PlaySuccessiveAnimation(Callback callback, std::int64_t count,
                                                       engine::Vector3 target) {
    engine::Ref<CopyKindInOut> self(this);
    BeginSuccessiveFlight();
    auto copies = CopyTexture(CopyCount(count), transform()->position());
    const auto& values = Values();
    tween::Tween lastMove;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        engine::Ref<engine::GameObject> copy(copies[i]);
        if (!copy) continue;
        copy->SetActive(true);
        // With a count of 3, only index 2 is the last, so the callback runs once for the whole
        // share and not once per copy.
        const bool last = i + 1 == copies.size();
        lastMove = tween::Move(copy->transform(), target, values.successiveMoveDuration)
                       .SetEase(SuccessiveMoveEase())
                       .OnComplete([copy, last, callback] {
                           if (copy) copy->SetActive(false);
                           if (last && callback) callback();
                       });
        KeepFlightTween(lastMove);
        co_yield nullptr;
        if (!self || Killed()) co_return;
        // Launches do not wait for landings. With an interval of 1 s and a move of 1.5 s, the
        // second copy leaves while the first is still in the air.
        co_yield WaitFor::Seconds(CopyInterval());
        if (!self || Killed()) co_return;
    }
    // A move longer than the wait would be cut off in the air and its share never counted.
    co_yield lastMove.WaitForCompletion();
    if (!self || Killed()) co_return;
    engine::Object::Destroy(gameObject());
}

// The holder is an optional injection. Without it there is no own target, and a default flight
// then depends on the one passed in.
IInOutTarget* EnergyInOut::InOutTarget() {
    return _inOutMapTargetReferenceHolder ? _inOutMapTargetReferenceHolder->energyInOutTarget.Get()
                                          : nullptr;
}

IInOutTarget* UnlimitedLifeInOut::InOutTarget() {
    return _inOutMapTargetReferenceHolder ? _inOutMapTargetReferenceHolder->energyInOutTarget.Get()
                                          : nullptr;
}

// The seconds are narrowed to 32 bits, so the amount has to stay within 2,147,483,647.
std::string UnlimitedLifeInOut::AmountText() const {
    return TimerFormatter::GetFormattedTimeForReward(static_cast<std::int32_t>(amount));
}

std::string UnlimitedBoosterInOut::AmountText() const {
    return TimerFormatter::GetFormattedTimeForReward(static_cast<std::int32_t>(amount));
}

}  // namespace pev
