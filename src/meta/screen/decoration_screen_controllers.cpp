/*
 * Ties three parts of the decoration screen to concept signals: a bar, an image that catches taps
 * and a button. Each component subscribes to the bus and changes its own object or image in the
 * handlers. The handlers capture the component, so the subscriptions are dropped in OnDisable or
 * OnDestroy. The bar subscribes in Start and the other two in Construct, so the bar needs its
 * Construct call before Start to react to signals.
 */
#include "meta/screen/decoration_screen_controllers.h"

#include "startup/signals/meta_signals.h"

namespace pev {

// ---- Top bar ---------------------------------------------------------------------------------

void DecorationTopBarController::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
}

void DecorationTopBarController::Start() {
    if (_signalBus) {
        subscriptions_.Add(
            _signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>([this] { OpenBar(); }));
        subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectCompleted>(
            [this] { CloseBar(); }));
        subscriptions_.Add(
            _signalBus->Subscribe<IConceptEvents::QuestInspectStarted>([this] { OpenBar(); }));
    }
    // The bar starts closed whatever state the scene gave it, and also when there is no bus.
    CloseBar();
}

// Subscribing happens in Start, so enabling the object again does not bring the listeners back.
void DecorationTopBarController::OnDisable() {
    subscriptions_.Clear();
}

void DecorationTopBarController::OpenBar() {
    if (barParent) barParent->SetActive(true);
}

void DecorationTopBarController::CloseBar() {
    if (barParent) barParent->SetActive(false);
}

// ---- Blockers --------------------------------------------------------------------------------

void BlockerRaycastSwitch::Start() {
    if (!_image) _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void BlockerRaycastSwitch::SetRaycast(bool on) {
    if (!_image) _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    // On an object without an Image the switch has no effect.
    if (_image) _image->SetRaycastTarget(on);
}

void DecorationBlockerRaycastController::Construct(std::shared_ptr<di::SignalBus> signalBus) {
    _signalBus = std::move(signalBus);
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(
        [this] { EnableRaycast(); }));
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectCompleted>(
        [this] { DisableRaycast(); }));
    // The end of a quest inspection clears the flag without waiting for the signal that ends
    // inspect mode.
    subscriptions_.Add(
        _signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>([this] { DisableRaycast(); }));
}

void DecorationBlockerRaycastController::OnDestroy() {
    subscriptions_.Clear();
}

// ---- New-room button -------------------------------------------------------------------------

void DecorationNewRoomButtonController::Construct(
    std::shared_ptr<ConceptDataModel> conceptDataModel, engine::Ref<ConceptLoader> conceptLoader,
    std::shared_ptr<di::SignalBus> signalBus) {
    _conceptDataModel = std::move(conceptDataModel);
    _conceptLoader = conceptLoader;
    _signalBus = std::move(signalBus);
    _conceptStarted =
        _signalBus->Subscribe<IConceptEvents::ConceptStarted>([this] { CheckButtonState(); });
}

void DecorationNewRoomButtonController::OnDestroy() {
    _conceptStarted.Reset();
}

void DecorationNewRoomButtonController::CheckButtonState() {
    if (!_conceptLoader || !_conceptDataModel || !_buttonObject) return;
    // Showing room 2 while the model stands at room 4 counts as older, and the reward flag is then
    // not needed.
    const bool olderRoom =
        _conceptLoader->CurrentConceptIndex() < _conceptDataModel->CurrentConcept();
    // This method only shows the button; when the condition fails, its state stays as it was.
    if ((_conceptDataModel->RewardClaimed() || olderRoom) && !_conceptLoader->IsLastConcept())
        _buttonObject->SetActive(true);
}

}  // namespace pev
