/*
 * Holds what the flying reward items share: timing, sounds, picture copies, bursts, removal and
 * the float animation. A default flight resolves its target point, enables the item, registers its
 * tweens through KeepFlightTween and yields until they end. An interruption goes through
 * KillFlightTweens, which also sets the flag that the successive routines test after each yield.
 * The item may be destroyed during a yield, so routines keep a Ref to themselves and test it
 * before touching members again.
 */
#include "economy/inout/items/consumable_item_in_out.h"

#include <algorithm>

#include "foundation/routines/wait_for.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "ui/audio/audio_controller.h"

namespace pev {
namespace {

constexpr float kFloatImageAlpha = 0.9f;

// The Ref is taken by value so the coroutine keeps its own handle across the delay. When two
// removals are queued for one item, the earlier one destroys it and the later one finds the Ref
// empty.
tasks::FrameTask<> RemoveAfter(engine::Ref<ConsumableItemInOut> item, int milliseconds,
                               std::function<void(ConsumableItemInOut&)> after) {
    co_await tasks::FrameTasks::Delay(milliseconds);
    // An item removed meanwhile (an interruption, its scene) is left alone.
    if (!item) co_return;
    engine::Object::Destroy(item->gameObject());
    if (after) after(*item);
}

}  // namespace

// Longer flights take less time, because moveDuration is divided by the distance. With
// moveDuration 6, minDuration 0.5 and maxDuration 2, a distance of 4 gives 1.5, a distance of 20
// gives 0.3 raised to 0.5, and a distance of 2 gives 3 cut to 2.
float ConsumableItemInOut::FlightTime(engine::Vector3 from, engine::Vector3 to) const {
    const auto& values = Values();
    const float distance = engine::Vector3::Distance(from, to);
    if (distance <= 0.0f) return values.maxDuration;
    // std::clamp needs an upper bound that is not below the lower one, so a maximum tuned under
    // the minimum yields the minimum here.
    return std::clamp(values.moveDuration / distance, values.minDuration,
                      std::max(values.minDuration, values.maxDuration));
}

const InOutAnimationValues& ConsumableItemInOut::Values() const {
    if (animationValues) return *animationValues;
    // Built on first use and then kept by the item, so references that routines hold across yields
    // stay valid while it lives.
    if (!_startValues) _startValues = std::make_unique<InOutAnimationValues>();
    return *_startValues;
}

tween::Ease ConsumableItemInOut::MoveEase() const {
    return tween::EaseFromCode(Values().moveType);
}

tween::Ease ConsumableItemInOut::SuccessiveMoveEase() const {
    return tween::EaseFromCode(Values().successiveMoveType);
}

// Called from the subclasses' OnEnable, so the amount must be set before the item is enabled.
void ConsumableItemInOut::ShowAmountAndPlaySpawnSound() {
    if (inoutText) inoutText->SetText("+" + AmountText());
    PlaySound(kSpawnSound);
}

void ConsumableItemInOut::PlaySound(const char* soundName) const {
    if (_audioController) _audioController->PlayOneShot(kSounds, soundName);
}

void ConsumableItemInOut::SetTextVisible(bool visible) {
    if (inoutText) inoutText->gameObject()->SetActive(visible);
}

void ConsumableItemInOut::SetTextureVisible(bool visible) {
    if (inoutTexture) inoutTexture->SetActive(visible);
}

// A count of zero or less gives an empty list without logging. The copies are parented to the
// item, so destroying it removes them too.
std::vector<engine::GameObject*> ConsumableItemInOut::CopyTexture(std::int64_t count,
                                                                  engine::Vector3 position) {
    std::vector<engine::GameObject*> copies;
    if (!inoutTexture) {
        if (count > 0) engine::Debug::LogError(std::string(kLogPrefix) + "no picture to copy");
        return copies;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        auto* copy = engine::Object::Instantiate(*inoutTexture, transform());
        copy->transform()->SetPositionAndRotation(position, engine::Quaternion::identity());
        copy->SetActive(false);
        copies.push_back(copy);
    }
    return copies;
}

// The new instance is a child of the item, so its burst lasts no longer than the item does.
void ConsumableItemInOut::BurstEffectAt(engine::Vector3 position) {
    if (!uiEffect) return;
    uiEffect->transform()->SetPosition(position);
    auto* burst = engine::Object::Instantiate(*uiEffect->gameObject(), transform());
    burst->transform()->SetPositionAndRotation(position, engine::Quaternion::identity());
    burst->SetActive(true);
    if (auto* system = burst->GetComponent<engine::ParticleSystem>()) system->Play();
}

float ConsumableItemInOut::ParticleDuration() const {
    return particle ? particle->main().duration : 0.0f;
}

void ConsumableItemInOut::RemoveLater(int milliseconds,
                                      std::function<void(ConsumableItemInOut&)> after) {
    RemoveAfter(engine::Ref<ConsumableItemInOut>(this), milliseconds, std::move(after)).Forget();
}

void ConsumableItemInOut::KillFlightTweens() {
    // Set before the kills, so a routine that wakes once its tween has ended already sees Killed()
    // and stops. Nothing resets it: an interrupted item cannot fly again.
    _killed = true;
    for (auto& flight : _flightTweens) flight.Kill();
    _flightTweens.clear();
}

void ConsumableItemInOut::KillWithBurstAt(engine::Vector3 burstPosition) {
    SetIsMoving(false);
    KillFlightTweens();
    SetTextureVisible(false);
    if (uiEffect) uiEffect->transform()->SetPosition(burstPosition);
    if (particle) particle->Play();
    RemoveLater(kKillRemovalDelayMilliseconds);
}

// An explicit target wins over the item's own one. On false the callback has already run and the
// item is being destroyed, so the caller must return at once without touching point.
bool ConsumableItemInOut::ResolveTargetPoint(engine::Transform* target, IInOutTarget* ownTarget,
                                             const Callback& callback, engine::Vector3& point) {
    if (target || ownTarget) {
        point = target ? target->position() : ownTarget->Target();
        return true;
    }
    engine::Debug::LogError(std::string(kLogPrefix) + "'" + gameObject()->name() +
                            "' has no target to fly to; its share is counted where it stands");
    if (callback) callback();
    engine::Object::Destroy(gameObject());
    return false;
}

// Enabling comes first because it triggers OnEnable: the spawn sound still plays, and the amount
// it fills in is hidden right after.
void ConsumableItemInOut::BeginSuccessiveFlight() {
    Enable();
    SetTextureVisible(false);
    SetTextVisible(false);
}

void ConsumableItemInOut::EndDefaultFlight() {
    SetIsMoving(false);
    RemoveLater(kRemovalDelayMilliseconds);
}

engine::Routine ConsumableItemInOut::PlayFloatAnimation(Callback callback) {
    engine::Ref<ConsumableItemInOut> self(this);
    // The item may still be disabled here, so inactive children are searched as well.
    auto* image = gameObject()->GetComponentInChildren<engine::Image>(true);
    // Both alphas are zeroed before Enable(), so the item does not show at full strength before
    // the fade begins.
    if (inoutText) inoutText->SetAlpha(0.0f);
    if (image) image->SetColor(engine::Color::white().WithAlpha(0.0f));
    Enable();
    const auto& values = Values();
    auto fadeIn = tween::CreateSequence();
    if (image)
        fadeIn.Join(tween::ToAlpha(image, &engine::Image::color, &engine::Image::SetColor,
                                   kFloatImageAlpha, values.floatFadeDuration));
    if (inoutText)
        fadeIn.Join(tween::ToAlpha(inoutText.Get(), &engine::Text::color, &engine::Text::SetColor,
                                   1.0f, values.floatFadeDuration));
    KeepFlightTween(fadeIn);
    co_yield fadeIn.WaitForCompletion();
    if (!self) co_return;

    auto rise = tween::CreateSequence();
    // The height is added to the position held after the fade-in. Rise and fade start together,
    // and the sequence lasts as long as the longer one: a 1.0 s move with a 0.4 s fade ends at 1.0
    // s.
    rise.Join(tween::Move(transform(), transform()->position() + engine::Vector3{0, kRiseHeight, 0},
                          values.floatMoveDuration)
                  .SetEase(tween::Ease::Linear));
    if (image)
        rise.Join(tween::ToAlpha(image, &engine::Image::color, &engine::Image::SetColor, 0.0f,
                                 values.floatFadeDuration));
    if (inoutText)
        rise.Join(tween::ToAlpha(inoutText.Get(), &engine::Text::color, &engine::Text::SetColor,
                                 0.0f, values.floatFadeDuration));
    // The share is counted before the removal, and self is tested afterwards because the callback
    // may itself have removed the item.
    rise.OnComplete([self, callback] {
        if (callback) callback();
        if (self) engine::Object::Destroy(self->gameObject());
    });
    KeepFlightTween(rise);
    co_yield rise.WaitForCompletion();
}

}  // namespace pev
