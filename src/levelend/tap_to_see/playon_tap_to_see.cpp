/*
 * Hides the active popup's window on one tap and brings it back on another. PlayonTapToSee hides
 * the window and fires the TapToSee signal; PlayonTapToSeeAnimation hears it, runs the shader mask
 * to its hidden value and then offers the return button. A tap on that button runs the mask back
 * and shows the window again. The two components are linked by the signal alone, and both switch
 * the window through TapToSeeWindow.
 */
#include "levelend/tap_to_see/playon_tap_to_see.h"

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "startup/signals/ui_signals.h"
#include "ui/popup/popup.h"

namespace pev {

void TapToSeeWindow::SetShown(PopupManager& popups, bool shown, const engine::Object* context) {
    // The window holds the popup's additional objects followed by its own view.
    Popup* popup = popups.ActivePopup();
    engine::GameObject* window = popup ? popup->ObjectInScene.Get() : nullptr;
    engine::GameObject* own = popups.ActivePopupObjectInScene();
    // Both objects must be found before either is switched, so a missing popup leaves nothing half
    // hidden.
    if (window == nullptr || own == nullptr) {
        engine::Debug::LogError("TapToSee | There is no active popup window.", context);
        return;
    }
    own->SetActive(shown);
    engine::Transform* container = window->transform();
    // The popup's own view has been switched by now; a window with fewer than two children only
    // misses the step for the child at index 1.
    if (container->childCount() < 2) {
        engine::Debug::LogError(kNoSecondChild, context);
        return;
    }
    container->GetChild(1)->gameObject()->SetActive(shown);
}

void PlayonTapToSee::Construct(std::shared_ptr<PopupManager> popupManager,
                               std::shared_ptr<di::SignalBus> signalBus,
                               std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                               std::shared_ptr<AudioController> audioController) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
    _audioController = std::move(audioController);
}

void PlayonTapToSee::Awake() {
    if (_tapToseeButton) _click = _tapToseeButton->onClick.Subscribe([this] { SetTapToSee(); });
}

void PlayonTapToSee::Start() {
    // A missing model counts as no offer, which hides the button.
    const bool offered = _playOnCommonDataModel && _playOnCommonDataModel->HasPlayerGetFreePlayOn();
    if (_tapToseeButton) _tapToseeButton->gameObject()->SetActive(offered);
    if (_popupManager) _popupManager->CloseBackground();
}

void PlayonTapToSee::SetTapToSee() {
    if (_popupManager) {
        _popupManager->CloseBackground();
        TapToSeeWindow::SetShown(*_popupManager, false, this);
    }
    if (_audioController) _audioController->PlayOneShot(kSoundDictionary, kOpenSound);
    // Fired last, when the window is already hidden, so the mask animation it starts does not run
    // ahead of that step.
    if (_signalBus) _signalBus->Fire(IPlayOnTapToSee::TapToSee{});
}

void PlayonTapToSeeAnimation::Construct(std::shared_ptr<PopupManager> popupManager,
                                        std::shared_ptr<di::SignalBus> signalBus,
                                        std::shared_ptr<AudioController> audioController) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _audioController = std::move(audioController);
}

void PlayonTapToSeeAnimation::Awake() {
    if (_popupManager) _popupManager->CloseBackground();
    // Brings the material in line with _maskInitValue, the value the first tween starts from.
    WriteMask();
    if (tapToReturn) _returnClick = tapToReturn->onClick.Subscribe([this] { SetReturn(); });
}

void PlayonTapToSeeAnimation::OnEnable() {
    // Stays hidden until the opening tween completes, so the way back cannot be tapped while the
    // mask is still opening.
    if (tapToReturn) tapToReturn->gameObject()->SetActive(false);
    if (_signalBus) {
        _tapToSee = _signalBus->Subscribe<IPlayOnTapToSee::TapToSee>(
            [this](const IPlayOnTapToSee::TapToSee&) { SetMaskValue(); });
    }
}

void PlayonTapToSeeAnimation::OnDisable() {
    _tapToSee.Reset();
}

void PlayonTapToSeeAnimation::OnDestroy() {
    // The tween's callbacks hold a bare this, so it must not outlive the component.
    _maskTween.Kill();
    _returnClick.Reset();
}

void PlayonTapToSeeAnimation::WriteMask() {
    if (customShaderMaterial) customShaderMaterial->SetFloat(MASK, _maskInitValue);
}

void PlayonTapToSeeAnimation::TweenMask(float to, float seconds, bool showReturnAfter) {
    // The running tween is kept by handle: a new one replaces it from the current value.
    _maskTween.Kill();
    _maskTween = tween::To([this] { return _maskInitValue; },
                           [this](float value) {
                               // Despite its name the field follows the current value: a tween
                               // killed at 0.4 leaves 0.4 here, and the next one starts there.
                               _maskInitValue = value;
                               WriteMask();
                           },
                           to, seconds)
                     .SetEase(tween::Ease::Linear)
                     .SetTarget(this);
    if (showReturnAfter) {
        _maskTween.OnComplete([this] {
            if (tapToReturn) tapToReturn->gameObject()->SetActive(true);
        });
    }
}

void PlayonTapToSeeAnimation::SetMaskValue() {
    TweenMask(kHidden, kOpenSeconds, true);
}

void PlayonTapToSeeAnimation::SetReturn() {
    // Hidden at once, so a second tap cannot start the closing again.
    if (tapToReturn) tapToReturn->gameObject()->SetActive(false);
    TweenMask(kShown, kCloseSeconds, false);
    // The window returns as the mask starts to close, not after it; the two overlap for the length
    // of the tween.
    if (_popupManager) TapToSeeWindow::SetShown(*_popupManager, true, this);
    if (_audioController) _audioController->PlayOneShot(kSoundDictionary, kCloseSound);
}

}  // namespace pev
