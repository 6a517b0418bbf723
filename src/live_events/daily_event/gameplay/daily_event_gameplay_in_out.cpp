/*
 * Credits an amount to the running event and shows it as a short animated label. The controller
 * asks the current kind to take the amount, and only if it does copies the kind's pop-up template
 * to the given place. The copy then animates itself from Start: the move and both fades are joined
 * in one sequence, which destroys the object on completion.
 */
#include "live_events/daily_event/gameplay/daily_event_gameplay_in_out.h"

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {

void DailyEventGameplayInOut::Start() {
    const DailyEventInOutParameters* parameters = dailyEventInOutParameters.Get();
    // Without the parameters asset all three values are zero: no duration, no rise, and a fade to
    // fully transparent.
    const float duration = parameters ? parameters->gameInOutDuration : 0.0f;
    const float rise = parameters ? parameters->gameInOutOffSetY : 0.0f;
    const float alpha = parameters ? parameters->gameInOutFadeValue : 0.0f;
    engine::Transform* self = transform();
    engine::Vector3 end = self->position();
    // The rise is relative to where the object stands when Start runs: from y 5 with an offset of
    // 2 it ends at 7.
    end.y += rise;
    end.z = 0.0f;
    _sequence = tween::CreateSequence();
    _sequence.Join(tween::Move(self, end, duration));
    if (auto* picture = spriteRenderer.Get()) {
        _sequence.Join(tween::ToAlpha([picture] { return picture->color(); },
                                      [picture](engine::Color c) { picture->SetColor(c); }, alpha,
                                      duration));
    }
    if (auto* label = text.Get()) {
        _sequence.Join(tween::ToAlpha([label] { return label->color(); },
                                      [label](engine::Color c) { label->SetColor(c); }, alpha,
                                      duration));
    }
    // The completion callback checks this reference first, since the object may already be gone by
    // then.
    engine::Ref<engine::GameObject> object(gameObject());
    _sequence.OnComplete([object] {
        if (object) engine::Object::Destroy(object.Get());
    });
}

void DailyEventGameplayInOut::OnDestroy() {
    // The fades hold bare pointers to the picture and the label, so the sequence must stop when
    // the object is destroyed.
    _sequence.Kill();
}

void DailyEventGamePlayController::Construct(
    std::shared_ptr<di::SignalBus> signalBus, di::Optional<IDailyEventManager> dailyEventManager,
    di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder) {
    _signalBus = std::move(signalBus);
    _dailyEventManager = std::move(dailyEventManager).Get();
    _dailyEventTypesPlaceHolder = std::move(dailyEventTypesPlaceHolder).Get();
}

bool DailyEventGamePlayController::InstantiateEventInOut(const DailyEventType* colorObj, float x,
                                                         float y, std::int32_t amount) {
    IDailyEventController* controller =
        _dailyEventManager ? _dailyEventManager->Controller() : nullptr;
    const DailyEventType* current = controller ? controller->CurrentEventType() : nullptr;
    if (current == nullptr || colorObj == nullptr) return false;
    // This call does the crediting, so everything after it is display only, and a kind without a
    // pop-up still returns true.
    if (!current->TryIncreaseProgress(colorObj, _dailyEventManager.get(), amount)) return false;
    const engine::ObjectTemplate* popup = colorObj->GameplayInOutObject.Get();
    if (popup == nullptr || popup->root() == nullptr) return true;
    if (auto* inOut = popup->root()->GetComponent<DailyEventGameplayInOut>()) {
        // The text is written on the shared template before the copy is made, so an amount of 3 is
        // copied as "+3"; the template keeps it until the next call overwrites it.
        if (auto* label = inOut->GetText()) label->SetText("+" + std::to_string(amount));
    }
    engine::GameObject* copy = engine::Object::Instantiate(*popup->root(), transform(), false);
    // Must be set before the copy's Start runs, because Start takes its end point from the current
    // position.
    if (copy) copy->transform()->SetPosition(engine::Vector3{x, y, 0.0f});
    return true;
}

}  // namespace pev
