/*
 * Declares panel actions that take raw field text, a preset asset or a stage number and apply them
 * through services injected once by the constructor. The class keeps those services and no other
 * state of its own, so no action has to be called before another.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "foundation/time_spent/game_play_session_time_spent_counter.h"
#include "platform/di/injection.h"
#include "purchases/remove_ads/remove_ads_campaign_controller.h"
#include "ui/haptics/haptic_constant_asset.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The panel's ad pacing, remove-ads campaign and vibration actions.
class AdsTestActions {
  public:
    // Shared by the level-time field and the shown-count field.
    static constexpr const char* kInterstitialNotANumber =
        "Interstitial time value couldn't parse check value";
    static constexpr const char* kAmplitudeSet = "Test Panel | vibration is set.";
    static constexpr const char* kFrequencySet = "Test Panel | frequency is set.";
    static constexpr const char* kDurationSet = "Test Panel | duration is set.";
    static constexpr const char* kDone = "Done";

    PEV_INJECT(AdsTestActions,
               di::Optional<GamePlaySessionTimeSpentCounter> gamePlaySessionTimeSpentCounter,
               di::Optional<InterstitialShownModel> interstitialShownModel,
               di::Optional<RemoveAdsCampaignController> removeAdsCampaignController,
               di::Optional<PopupManager> popupManager);

    // Answers kDone once the value is set; nullopt means that the text was not a whole number or
    // the service is absent, and then nothing has changed.
    std::optional<std::string> SetGameTimeSpent(const std::string& text);
    std::optional<std::string> SetShownInterstitialCount(const std::string& text);
    // Each field that holds a decimal sets its value of the first preset, in memory only.
    void SetVibrationValues(UIHapticConstantAsset* presets, const std::string& amplitude,
                            const std::string& frequency, const std::string& duration);
    // Campaign stage 0 to 3 and its popup.
    void OpenRemoveAdsCampaignPopup(int stage);

  private:
    // Each of these may be null, as the dependencies are optional; an action checks the ones it
    // uses before its first write.
    std::shared_ptr<GamePlaySessionTimeSpentCounter> _timeSpentCounter;
    std::shared_ptr<InterstitialShownModel> _interstitialShownModel;
    std::shared_ptr<RemoveAdsCampaignController> _removeAdsCampaignController;
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
