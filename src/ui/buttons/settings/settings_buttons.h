#pragma once

#include <memory>
#include <string>

#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The pages the settings link to, one data asset ("settings/WebAddresses").
class WebAddressSettings : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "settings/WebAddresses";

    std::string privacyPolicyURL;
    std::string termsOfServiceURL;
    std::string FacebookURL;
    std::string InstagramURL;

    // The shipped asset; an empty set (logged once per call) when it is missing.
    static const WebAddressSettings& Current();
};

namespace settings_popups {
inline constexpr const char* kSettingsMap = "Popup_SettingsMap";
inline constexpr const char* kSettingsGame = "Screen_SettingsGame";
inline constexpr const char* kContactUs = "Popup_ContactUs";
inline constexpr const char* kSaveProgress = "Popup_SaveProgress";
inline constexpr const char* kLevelQuit = "Popup_LevelQuit";
}  // namespace settings_popups

// A button handler that needs only the popup manager.
class PopupButtonListener : public AbstractButtonListener {
  protected:
    std::shared_ptr<PopupManager> _popupManager;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&PopupButtonListener::_audioController),
                      di::Field(&PopupButtonListener::_popupManager))
};

// The map's and the level's settings button: closes the in-level settings when they are on
// top, else opens the settings of the scene.
class SettingsButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

// The in-level settings button: pauses the gameplay and opens the settings; a second tap
// closes them and continues the gameplay once the close and its frame are over.
class SettingsGameButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<CoroutineRunner> coroutineRunner);
    static engine::Routine CloseRoutine(std::shared_ptr<PopupManager> popupManager,
                                        std::shared_ptr<di::SignalBus> signalBus,
                                        engine::Ref<Popup> popup);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    Subscription enableSubscription_;
};

class GameSettingsScreenOpenContactUsButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   di::Optional<IUserReportingScript> userReporting);
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<IUserReportingScript> _userReporting;
};

class SupportButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IUserReportingScript> userReporting);
    std::shared_ptr<IUserReportingScript> _userReporting;
};

class PravicyPolicyButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;
};

class TermsOfSeviesButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;
};

class SaveProgressButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

class SettingsGameScreenQuitButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

class UpdateButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kPressedLog = "Update Button presssed";

  protected:
    void OnClickListener() override;
};

}  // namespace pev
