/*
 * Turns taps on the settings buttons into popup changes, gameplay signals, a user report or a page
 * opened outside the app. Popups go through an injected popup manager, and each handler skips that
 * step when it has none. The in-level button pairs two signals around its popup: pause before it
 * opens, continue only after a coroutine has closed it. Page addresses are looked up again at each
 * tap.
 */
#include "ui/buttons/settings/settings_buttons.h"

#include "foundation/device/app_variables.h"
#include "foundation/routines/wait_for.h"
#include "platform/engine/application.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

const WebAddressSettings& WebAddressSettings::Current() {
    if (auto* asset = engine::AssetLibrary::Instance().Load<WebAddressSettings>(kAssetKey))
        return *asset;
    engine::Debug::LogError(std::string("Web addresses missing: ") + kAssetKey);
    // Static because a reference is returned: a plain local would be gone by the time the caller
    // reads it.
    static const WebAddressSettings empty;
    return empty;
}

void SettingsButtonListener::OnClickListener() {
    if (!_popupManager) return;
    // The in-level screen is tested before the scene, so a tap while it is open closes it wherever
    // the player is. This path fires neither pause nor continue.
    Popup* game = _popupManager->GetPopupWithGiveName(settings_popups::kSettingsGame);
    if (game && _popupManager->IsPopupActive(game)) {
        _popupManager->ClosePopup(game, false);
    } else if (SceneListener::IsActiveSceneMap()) {
        _popupManager->OpenPopup(settings_popups::kSettingsMap, true);
    } else {
        _popupManager->OpenPopup(settings_popups::kSettingsGame, true);
    }
}

void SettingsGameButtonListener::Construct(std::shared_ptr<PopupManager> popupManager,
                                           std::shared_ptr<di::SignalBus> signalBus,
                                           engine::Ref<CoroutineRunner> coroutineRunner) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _coroutineRunner = coroutineRunner;
    if (_signalBus) {
        // The handler captures this, so its subscription is kept in a member beside the state it
        // uses. The button is fetched at each signal and may be null.
        enableSubscription_ = _signalBus->Subscribe<SignalEnableSettingsButton>(
            [this](const SignalEnableSettingsButton& signal) {
                if (auto* button = Button()) button->SetInteractable(signal.enable);
            });
    }
}

void SettingsGameButtonListener::OnClickListener() {
    if (!_popupManager) return;
    Popup* popup = _popupManager->GetPopupWithGiveName(settings_popups::kSettingsGame);
    if (!popup) return;
    if (_popupManager->IsPopupActive(popup)) {
        if (_coroutineRunner) {
            _coroutineRunner->TryStartCoroutine(
                CloseRoutine(_popupManager, _signalBus, engine::Ref<Popup>(popup)));
        }
        // Without this return a closing tap would go on to pause the gameplay and open the popup
        // again.
        return;
    }
    if (_signalBus) _signalBus->Fire<SignalPauseGameplay>();
    _popupManager->OpenPopup(popup, true);
}

// Owns what it uses: it runs on the app-wide runner and outlives the button.
engine::Routine SettingsGameButtonListener::CloseRoutine(std::shared_ptr<PopupManager> popupManager,
                                                         std::shared_ptr<di::SignalBus> signalBus,
                                                         engine::Ref<Popup> popup) {
    // The manager is used unchecked here because OnClickListener returns early when it is null. An
    // empty handle means there is no closing to wait for, but the frame wait below still runs.
    auto close = popupManager->ClosePopup(popup.Get(), false);
    if (close) co_yield close;
    co_yield WaitFor::EndOfFrame();
    // The background goes only after the popup has closed, and the gameplay continues last.
    popupManager->CloseBackground();
    if (signalBus) signalBus->Fire<SignalContinueGameplay>();
}

void GameSettingsScreenOpenContactUsButtonListener::Construct(
    std::shared_ptr<PopupManager> popupManager, di::Optional<IUserReportingScript> userReporting) {
    // The reporting service is optional, so the pointer may be null and the click handler tests
    // it.
    _popupManager = std::move(popupManager);
    _userReporting = std::move(userReporting).Get();
}

void GameSettingsScreenOpenContactUsButtonListener::OnClickListener() {
    // The two steps are independent: with no reporting service the contact popup still opens, and
    // with no popup manager the report is still made.
    if (_userReporting) _userReporting->CreateUserReport();
    if (_popupManager) _popupManager->OpenPopup(settings_popups::kContactUs, true);
}

void SupportButtonListener::Construct(di::Optional<IUserReportingScript> userReporting) {
    _userReporting = std::move(userReporting).Get();
}

void SupportButtonListener::OnClickListener() {
    if (_userReporting) _userReporting->CreateUserReport();
}

void PravicyPolicyButtonListener::OnClickListener() {
    engine::Application::OpenURL(WebAddressSettings::Current().privacyPolicyURL);
}

void TermsOfSeviesButtonListener::OnClickListener() {
    engine::Application::OpenURL(WebAddressSettings::Current().termsOfServiceURL);
}

void SaveProgressButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(settings_popups::kSaveProgress, true);
}

void SettingsGameScreenQuitButtonListener::OnClickListener() {
    if (_popupManager) _popupManager->OpenPopup(settings_popups::kLevelQuit, true);
}

void UpdateButtonListener::OnClickListener() {
    engine::Debug::Log(kPressedLog);
    engine::Application::OpenURL(AppVariables::MarketUri());
}

}  // namespace pev
