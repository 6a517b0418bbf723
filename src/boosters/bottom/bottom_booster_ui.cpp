/*
 * Drives the booster buttons from injection to tap. Construct stores the optional services; each
 * concrete Constructor then calls Create, which keeps the controller and model, subscribes to the
 * enable signals and runs OnCreated. A tap goes to Select, which either uses an owned unit through
 * the controller or opens the buy popup and waits for a purchase. The count label is refreshed
 * from the model on spend, purchase and popup signals.
 */
#include "boosters/bottom/bottom_booster_ui.h"

#include "boosters/bottom/bottom_booster_controller.h"
#include "boosters/bottom/bottom_booster_model.h"
#include "boosters/buy/buy_booster_popup_continue_button_abstract.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/particle_system.h"
#include "startup/signals/match3d_signals.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {

void BottomBoosterUI::Construct(di::Optional<ITutorialController> tutorialController,
                                di::Optional<PopupManager> popupManager,
                                di::Optional<di::SignalBus> signalBus,
                                di::Optional<GameStateManager> gameStateManager) {
    _tutorialController = tutorialController.Get();
    _popupManager = popupManager.Get();
    _signalBus = signalBus.Get();
    _gameStateManager = gameStateManager.Get();
}

// Construct must have run before this, since a null _signalBus here means the count is not
// refreshed by spend or purchase signals.
void BottomBoosterUI::OnCreated() {
    if (_signalBus) {
        // The signal's booster name is not checked, so a spend attempt for any booster refreshes
        // this button too.
        tryDecrement_ =
            _signalBus->Subscribe<PevSignalGPBoosterTryDecrement>([this] { UpdateUISet(); });
        purchaseComplete_ =
            _signalBus->Subscribe<PevSignalPurchaseCompleteEvent>([this] { UpdateUISet(); });
    }
    if (button) click_ = button->onClick.Subscribe([this] { Select(); });
    TryUnlockBooster();
    UpdateUISet();
}

// The callbacks capture this, so the subscriptions are dropped before the button goes away.
void BottomBoosterUI::OnDestroy() {
    tryDecrement_.Reset();
    purchaseComplete_.Reset();
    enableAll_.Reset();
    enableOwn_.Reset();
    bought_.Reset();
    popupClosed_.Reset();
    click_.Reset();
}

std::string BottomBoosterUI::BoosterName() const {
    return _bottomBoosterController ? ToString(_bottomBoosterController->BoosterType())
                                    : std::string();
}

void BottomBoosterUI::UpdateUISet() {
    if (!boosterCount || !_bottomBoosterModel) return;
    boosterCount->SetText(std::to_string(_bottomBoosterModel->GetBoosterCount(BoosterName())));
}

const ITutorialDefinition* BottomBoosterUI::UnlockTutorial() const {
    // An asset of another kind casts to null, which the model treats as having no tutorial, so the
    // booster is open.
    return dynamic_cast<const ITutorialDefinition*>(tutorial.Get());
}

void BottomBoosterUI::TryUnlockBooster() {
    // Without a model the button is shown as locked.
    const bool unlocked =
        _bottomBoosterModel && _bottomBoosterModel->CanUnLockBooster(UnlockTutorial());
    if (lockObject) lockObject->SetActive(!unlocked);
    if (countGroup) countGroup->SetActive(unlocked);
    if (boosterImage) boosterImage->SetActive(unlocked);
}

void BottomBoosterUI::EnableFreeBanner(bool enable) {
    // TryUnlockBooster also sets countGroup, so whichever of the two runs last decides whether the
    // count is visible.
    if (countGroup) countGroup->SetActive(!enable);
    if (freeGroup) freeGroup->SetActive(enable);
}

void BottomBoosterUI::Select() {
    if (!_bottomBoosterController || !_bottomBoosterModel) return;
    const ITutorialDefinition* pending =
        _tutorialController ? _tutorialController->WillShowTutorial(TutorialKind::MultiStepsHard)
                            : nullptr;
    // A tap during a running use is dropped here, before it can open the popup or reach the
    // controller.
    if (_bottomBoosterController->IsRunning()) return;
    const bool owned = _bottomBoosterModel->HasBooster(BoosterName());
    // While another booster's unlock tutorial is due, only that booster may open its popup.
    const ITutorialDefinition* own = UnlockTutorial();
    // Tutorials are compared by name, not by pointer. An owned booster passes this check, and so
    // does a button with no tutorial of its own.
    if (!owned && pending != nullptr && own != nullptr &&
        own->TutorialName() != pending->TutorialName()) {
        return;
    }
    if (!owned) {
        if (_popupManager && boosterBuyPopup) _popupManager->OpenPopup(boosterBuyPopup.Get(), true);
        if (_signalBus) _signalBus->Fire<SignalPauseGameplay>();
        // The purchase event is static and shared by the buy buttons, so this button listens only
        // from opening its popup until the first purchase or that popup's closing.
        bought_ = BuyBoosterPopupContinueButtonAbstract::OnBoosterBought().Subscribe(
            [this] { OnBoosterBought(); });
        if (_popupManager) {
            popupClosed_ =
                _popupManager->PopupClosed().Subscribe([this](Popup* p) { OnPopupClosed(p); });
        }
        UpdateUISet();
        return;
    }
    // Asked before the controller's Select, which requests the spend, so a refused tap costs no
    // unit.
    if (!LastSelectCheck()) return;
    _bottomBoosterController->Select();
    if (boosterAnimator) boosterAnimator->SetTrigger(kHitTrigger);
    if (boosterParticle) boosterParticle->Play();
}

void BottomBoosterUI::OnBoosterBought() {
    UpdateUISet();
    bought_.Reset();
}

void BottomBoosterUI::OnPopupClosed(Popup* popup) {
    // The event reports other popups as well, so the closed one is matched by name and the rest
    // leave the subscriptions in place.
    if (popup == nullptr || !boosterBuyPopup || popup->name() != boosterBuyPopup->name()) return;
    bought_.Reset();
    popupClosed_.Reset();
}

void UndoUI::Constructor(std::shared_ptr<UndoController> controller,
                         std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                         std::shared_ptr<di::SignalBus> signalBus,
                         di::Optional<PlatformController> platformController) {
    // Stored before Create, which hooks up the click that leads to LastSelectCheck.
    _platformController = platformController.Get();
    Create(std::move(controller), std::move(bottomBoosterModel), std::move(signalBus));
}

bool UndoUI::LastSelectCheck() {
    // Without a platform controller, undo is refused.
    return _platformController && _platformController->AnyPlatformPieceHasItem();
}

void MagnetUI::Constructor(std::shared_ptr<MagnetController> controller,
                           std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                           std::shared_ptr<di::SignalBus> signalBus) {
    Create(std::move(controller), std::move(bottomBoosterModel), std::move(signalBus));
}

engine::Vector3 MagnetUI::GetUIPosition() const {
    // An unset transform gives the zero vector.
    return _collectRectTransform ? _collectRectTransform->position() : engine::Vector3{};
}

void FreezeUI::Constructor(std::shared_ptr<FreezeController> controller,
                           std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                           std::shared_ptr<di::SignalBus> signalBus) {
    // The controller's type also selects the enable signal this button obeys, beside the one
    // addressed to all boosters.
    Create(std::move(controller), std::move(bottomBoosterModel), std::move(signalBus));
}

void MixUI::Constructor(std::shared_ptr<MixController> controller,
                        std::shared_ptr<BottomBoosterModel> bottomBoosterModel,
                        std::shared_ptr<di::SignalBus> signalBus) {
    Create(std::move(controller), std::move(bottomBoosterModel), std::move(signalBus));
}

}  // namespace pev
