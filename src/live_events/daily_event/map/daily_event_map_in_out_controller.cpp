/*
 * Plays the fly-in as one coroutine, keeping its handle in _flyIn and its object in _inOutObject
 * so that a skip can stop the first and dispose of the second. CenterToTargetInOut starts the run,
 * which ends by calling StepUp on the manager's controller. A run without an object still waits
 * out its pauses and takes the step. The background fades are separate coroutines that share only
 * the particle toggle and the parameters with it.
 */
#include "live_events/daily_event/map/daily_event_map_in_out_controller.h"

#include <utility>

#include "live_events/daily_event/map/daily_event_in_out_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ui/canvas.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

void DailyEventMapInOutController::Construct(std::shared_ptr<DailyEventManager> dailyEventManager,
                                             std::shared_ptr<di::IInstantiator> container) {
    _dailyEventManager = std::move(dailyEventManager);
    _container = std::move(container);
}

// Takes a pointer to member so that one null check serves each duration: with no parameters set
// the value is 0, and the wait or tween gets a zero length.
float DailyEventMapInOutController::Parameter(float DailyEventInOutParameters::*field) const {
    const DailyEventInOutParameters* parameters = dailyEventInOutParameters.Get();
    return parameters ? parameters->*field : 0.0f;
}

engine::Coroutine DailyEventMapInOutController::CenterToTargetInOut(engine::Vector3 target,
                                                                    const DailyEventType* eventType,
                                                                    std::int32_t count) {
    // Placed before the run starts, because the landing only switches the particle on and does not
    // move it.
    if (engine::GameObject* particle = dailyEventTargetParticle.Get())
        particle->transform()->SetPosition(target);
    _flyIn = StartCoroutine(FlyIn(target, eventType, count));
    return _flyIn;
}

void DailyEventMapInOutController::DailyEventParticleToggle(bool on) {
    if (engine::GameObject* sparkle = dailyEventSparkleParticle.Get()) sparkle->SetActive(on);
    if (engine::GameObject* glow = dailyEventGlowParticle.Get()) glow->SetActive(on);
}

engine::Routine DailyEventMapInOutController::FlyIn(engine::Vector3 target,
                                                    const DailyEventType* eventType,
                                                    std::int32_t count) {
    DailyEventParticleToggle(true);
    const engine::ObjectTemplate* prefab = eventType ? eventType->MapInOutObject.Get() : nullptr;
    engine::GameObject* object = nullptr;
    if (prefab && prefab->root()) {
        object = _container
                     ? _container->InstantiatePrefab(*prefab, inOutParent.Get())
                     : engine::Object::Instantiate(*prefab->root(), inOutParent.Get(), false);
    }
    _inOutObject = engine::Ref<engine::GameObject>(object);
    if (object) {
        if (auto* canvas = object->GetComponent<engine::Canvas>()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(-1);
        }
        // Starts from nothing, so the pop grows the object from 0 to 1.5 in 0.5 s.
        object->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        if (auto* counter = object->GetComponent<DailyEventInOutObject>()) {
            counter->SetCurrentEventTargetInOut(count);
            counter->UpdateUI();
        }
        tween::Tween pop = tween::Scale(object->transform(), kPopScale, kPopDuration);
        if (const DailyEventInOutParameters* parameters = dailyEventInOutParameters.Get())
            pop.SetEase(parameters->scaleCurve);
        co_yield pop.WaitForCompletion();
    }
    co_yield engine::WaitForSeconds(kFixedWait);
    // Counted from the start of the pop this makes 0.5 + 0.2 + mapInOutWaitDuration seconds, so
    // 0.7 s when the parameters are missing.
    co_yield engine::WaitForSeconds(Parameter(&DailyEventInOutParameters::mapInOutWaitDuration));

    if (engine::GameObject* particle = dailyEventTargetParticle.Get()) particle->SetActive(false);
    // The object can go away during a pause, so the rest works through a Ref that is tested again
    // after the next yield and on landing.
    engine::Ref<engine::GameObject> flying(_inOutObject);
    if (flying) {
        // The shrink is not awaited: after a single yield the jump starts, and the two tweens
        // overlap.
        tween::Scale(flying->transform(), kShrinkScale,
                     Parameter(&DailyEventInOutParameters::mapInOutScaleDuration))
            .SetEase(tween::Ease::InQuad);
        co_yield nullptr;
    }
    if (flying) {
        const DailyEventInOutParameters* parameters = dailyEventInOutParameters.Get();
        engine::Ref<engine::GameObject> particle(dailyEventTargetParticle);
        tween::Tween jump =
            tween::Jump(flying->transform(), target, parameters ? parameters->jumpPower : 0.0f, 1,
                        Parameter(&DailyEventInOutParameters::mapInOutDuration))
                .SetEase(parameters ? parameters->mapInOutEase : tween::Ease::Linear)
                .OnComplete([this, flying, particle] {
                    // On landing the object hides at once and the target particle takes its place;
                    // the destroy follows 0.5 s later.
                    if (!flying) return;
                    flying->SetActive(false);
                    if (particle) particle->SetActive(true);
                    DailyEventParticleToggle(false);
                    engine::Object::Destroy(flying.Get(), kDestroyDelay);
                });
        co_yield jump.WaitForCompletion();
    } else {
        // No jump will land, so nothing else in this run would switch the glow and sparkle off.
        DailyEventParticleToggle(false);
    }
    if (_dailyEventManager) _dailyEventManager->DailyEventController().StepUp();
}

engine::Routine DailyEventMapInOutController::OpenBackground() {
    engine::Image* image = background.Get();
    if (image == nullptr) co_return;
    image->gameObject()->SetActive(true);
    co_yield tween::ToAlpha([image] { return image->color(); },
                            [image](engine::Color c) { image->SetColor(c); }, kBackgroundAlpha,
                            Parameter(&DailyEventInOutParameters::mapInOutBackgroundOpenDuration))
        .WaitForCompletion();
    DailyEventParticleToggle(true);
}

engine::Routine DailyEventMapInOutController::CloseBackground() {
    engine::Image* image = background.Get();
    if (image == nullptr) co_return;
    co_yield tween::ToAlpha([image] { return image->color(); },
                            [image](engine::Color c) { image->SetColor(c); }, 0.0f,
                            Parameter(&DailyEventInOutParameters::mapInOutBackgroundCloseDuration))
        .WaitForCompletion();
    // Switched off only after the fade has reached alpha 0, so the image does not vanish while
    // still visible.
    image->gameObject()->SetActive(false);
}

void DailyEventMapInOutController::PlayParticleAndDestroyInOut() {
    if (!_inOutObject) return;
    // Stopped before the object is removed, so the run cannot go on to StepUp for a skipped
    // presentation.
    if (_flyIn && !_flyIn.IsDone()) StopCoroutine(_flyIn);
    DailyEventParticleToggle(false);
    StartCoroutine(DestroyInOut());
}

engine::Routine DailyEventMapInOutController::DestroyInOut() {
    engine::Ref<engine::GameObject> flying(_inOutObject);
    if (!flying) co_return;
    // The burst plays where the object is now, which may be anywhere on its way, and not at the
    // target set by CenterToTargetInOut.
    if (engine::GameObject* particle = dailyEventTargetParticle.Get()) {
        particle->transform()->SetPosition(flying->transform()->position());
        particle->SetActive(true);
    }
    flying->SetActive(false);
    co_yield engine::WaitForSeconds(kKilledDestroyDelay);
    // Tested again, since the object may have gone during the 0.999 s wait.
    if (flying) engine::Object::Destroy(flying.Get());
}

}  // namespace pev
