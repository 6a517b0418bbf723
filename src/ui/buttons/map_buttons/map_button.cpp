/*
 * Animates icons landing on map buttons, fills their bars, sets the button container's top margin,
 * and locks or unlocks the map. MapButton hands the flight to an optional MapButtonInOut, and a
 * callback returns control to the caller, at once where that part is missing. The deactivator and
 * activator each switch the slider's canSlide together with their own button list, either as an
 * element of a sequence or when ConceptInteractionBlocker hears a quest inspection start or
 * complete. canSlide is a plain flag, so locks do not nest: one unlock ends several.
 */
#include "ui/buttons/map_buttons/map_button.h"

#include <algorithm>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "startup/signals/meta_signals.h"
#include "startup/signals/ui_signals.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// --- MapButtonInOut

float MapButtonInOut::GetInOutTime() const {
    // Longer than the sequence itself; callers wait this, not the tweens.
    return jumpDuration / 3.0f + jumpDuration + 2.0f * stretchDuration + 0.2f + 0.1f;
}

void MapButtonInOut::PlaySound(const char* sound) {
    if (_audioController) _audioController->PlayOneShot(kSoundDictionary, sound);
}

void MapButtonInOut::StartInOut(std::function<void()> callBack) {
    StartCoroutine(InOutRoutine(std::move(callBack)));
}

engine::Routine MapButtonInOut::InOutRoutine(std::function<void()> callBack) {
    auto* icon = _inOutObjectTransform.Get();
    // Without an icon the callback still runs, so whoever waits for the landing is not left
    // hanging.
    if (!icon) {
        engine::Debug::LogError("MapButtonInOut | The in/out icon is not set.", this);
        if (callBack) callBack();
        co_return;
    }
    icon->gameObject()->SetActive(true);
    PlaySound(kPopSound);

    const float half = stretchDuration / 2.0f;
    auto sequence = tween::CreateSequence();
    if (auto* image = _inOutObjectImage.Get())
        sequence.Append(
            tween::ToAlpha(image, &engine::Image::color, &engine::Image::SetColor, 1.0f, 0.2f));
    sequence.Join(tween::ScaleY(icon, stretchYValue, half).SetEase(tween::Ease::OutQuad));
    sequence.Join(tween::ScaleY(icon, 1.0f, half).SetEase(tween::Ease::Linear));
    sequence.AppendInterval(0.1f);
    sequence.Append(tween::ScaleY(icon, stretchYValue, half).SetEase(tween::Ease::OutQuad));
    // The tween callbacks outlive this statement, so they hold a checked reference and do nothing
    // once the button part is gone.
    engine::Ref<MapButtonInOut> self(this);
    sequence.Append(
        tween::ScaleY(icon, 1.0f, half).SetEase(tween::Ease::OutQuart).OnComplete([self] {
            if (self) self->PlaySound(kJumpSound);
        }));
    sequence.Append(tween::ScaleX(icon, 0.9f, jumpDuration / 3.0f));
    // The landing point is read here, while the sequence is being built; a button that moves
    // during the flight does not redirect the icon.
    sequence.Join(tween::Jump(icon, transform()->position(), jumpPower, 1, jumpDuration)
                      .SetEase(tween::Ease::InOutSine));
    sequence.OnComplete([self, iconRef = engine::Ref<engine::Transform>(icon)] {
        if (!self) return;
        if (auto* particle = self->_particle.Get()) particle->Play();
        self->PlaySound(kTouchSound);
        if (iconRef) iconRef->gameObject()->SetActive(false);
    });
    sequence.Play();
    // The callback waits for the whole sequence plus a short pause, so by then the icon is hidden
    // and the particle has been started.
    co_yield sequence.WaitForCompletion();
    co_yield engine::WaitForSeconds(0.15f);
    if (callBack) callBack();
}

// --- MapButton

float MapButton::GetInOutTime() {
    return _mapButtonInOut ? _mapButtonInOut->GetInOutTime() : 0.0f;
}

// The base drops the callback without calling it; a caller that gets false must go on by itself.
bool MapButton::CheckInOut(std::function<void()>) {
    return false;
}

// Without an in/out part `landed` runs before this returns, so callers must have their state ready
// first.
void MapButton::PlayInOutThen(std::function<void()> landed) {
    if (auto* inOut = _mapButtonInOut.Get()) {
        inOut->StartInOut(std::move(landed));
    } else if (landed) {
        landed();
    }
}

void MapButton::FillBarTo(engine::Image* bar, float fraction, float seconds,
                          std::function<void()> done) {
    if (!bar) {
        if (done) done();
        return;
    }
    // The target is clamped, so progress of 12 out of 10 (1.2) fills the bar to 1.0 and no
    // further.
    tween::To(bar, &engine::Image::fillAmount, &engine::Image::SetFillAmount,
              std::clamp(fraction, 0.0f, 1.0f), seconds)
        .SetEase(tween::Ease::Linear)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

// --- MapCanvasBarController

void MapCanvasBarController::Start() {
    auto* container = mapButtonsContainer.Get();
    if (!container) return;
    // The bar's own flag: a bar under an inactive parent still counts as shown.
    const bool hasBar = barContainer && barContainer->activeSelf();
    auto offset = container->offsetMax();
    // The offsets are positive distances, negated here: a value of 200 gives offsetMax.y = -200,
    // while x keeps its authored value.
    offset.y = hasBar ? -hasBarOffset : -normalOffset;
    container->SetOffsetMax(offset);
}

// --- Activator and deactivator

void MapButtonsActivator::ActivateButtons() {
    if (_sliderMenuController) _sliderMenuController->canSlide = true;
    for (auto& button : mapButtons)
        if (button) button->TryActivateButton();
    engine::Debug::Log(kLog);
}

void MapButtonsActivator::StartElementSequence() {
    ActivateButtons();
    OnSequenceElementCompleted();
}

// Unlocks without reporting the element as completed, unlike StartElementSequence.
void MapButtonsActivator::KillSequence(CoroutineRunner*) {
    // A killed chain must not leave the map locked.
    ActivateButtons();
}

void MapButtonsActivator::Construct(di::Optional<di::SignalBus> signalBus) {
    _signalBus = signalBus.Get();
    // Injection comes after the first enable of a scene object.
    if (isActiveAndEnabled()) SubscribeToSignal();
}

// Does nothing on an enable that precedes injection, as the bus is still null; Construct then
// subscribes.
void MapButtonsActivator::OnEnable() {
    SubscribeToSignal();
}

void MapButtonsActivator::OnDisable() {
    activateSubscription_ = {};
}

void MapButtonsActivator::SubscribeToSignal() {
    if (!_signalBus || !_signalBus->IsDeclared<IButtonActivateEvents::MapButtonActivate>()) return;
    // Both Construct and OnEnable can get here; one member holds the subscription, so the later
    // one takes the earlier one's place.
    activateSubscription_ = _signalBus->Subscribe<IButtonActivateEvents::MapButtonActivate>(
        [this] { ActivateButtons(); });
}

void MapButtonDeactivator::DeactivateButtons() {
    if (_sliderMenuController) _sliderMenuController->canSlide = false;
    for (auto& button : mapButtons)
        if (button) button->TryDeActivateButton();
    engine::Debug::Log(kLog);
}

void MapButtonDeactivator::StartElementSequence() {
    DeactivateButtons();
    OnSequenceElementCompleted();
}

// --- ConceptInteractionBlocker

void ConceptInteractionBlocker::Construct(engine::Ref<MapButtonsActivator> buttonsActivator,
                                          engine::Ref<MapButtonDeactivator> buttonDeactivator,
                                          std::shared_ptr<di::SignalBus> signalBus) {
    // Both references are stored before subscribing, so a handler finds them set.
    _buttonsActivator = buttonsActivator;
    _buttonDeactivator = buttonDeactivator;
    _signalBus = std::move(signalBus);
    started_ =
        _signalBus->Subscribe<IConceptEvents::QuestInspectStarted>([this] { DisableButtons(); });
    completed_ =
        _signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>([this] { EnableButtons(); });
}

void ConceptInteractionBlocker::EnableButtons() {
    if (_buttonsActivator) _buttonsActivator->ActivateButtons();
}

void ConceptInteractionBlocker::DisableButtons() {
    if (_buttonDeactivator) _buttonDeactivator->DeactivateButtons();
}

// The handlers capture `this`, so they must not outlive the object; until then they work even
// while it is disabled.
void ConceptInteractionBlocker::OnDestroy() {
    started_ = {};
    completed_ = {};
}

}  // namespace pev
