/*
 * Turns the test panel's field texts and stage numbers into direct changes of ad pacing, the first
 * haptic preset and campaign popups. The services are optional: each action checks the ones it
 * uses and logs what is missing instead of failing. Text is parsed before a service is looked at,
 * so a bad number is reported even when the service is absent.
 */
#include "qa/panel/actions/ads_test_actions.h"

#include <utility>

#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "platform/engine/debug.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

AdsTestActions::AdsTestActions(
    di::Optional<GamePlaySessionTimeSpentCounter> gamePlaySessionTimeSpentCounter,
    di::Optional<InterstitialShownModel> interstitialShownModel,
    di::Optional<RemoveAdsCampaignController> removeAdsCampaignController,
    di::Optional<PopupManager> popupManager)
    : _timeSpentCounter(std::move(gamePlaySessionTimeSpentCounter).Get()),
      _interstitialShownModel(std::move(interstitialShownModel).Get()),
      _removeAdsCampaignController(std::move(removeAdsCampaignController).Get()),
      _popupManager(std::move(popupManager).Get()) {}

std::optional<std::string> AdsTestActions::SetGameTimeSpent(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kInterstitialNotANumber);
        return std::nullopt;
    }
    if (!_timeSpentCounter) {
        PanelNumbers::LogMissing("SetGameTimeSpent", "level time counter");
        return std::nullopt;
    }
    _timeSpentCounter->SetTimeSpentLevel(*number);
    // The last-show time goes back to 0 in the same press, so an earlier show does not linger
    // beside the new time spent.
    InterstitialShowPerTime::SetLastAdsShowTime(0);
    return kDone;
}

std::optional<std::string> AdsTestActions::SetShownInterstitialCount(const std::string& text) {
    const auto number = PanelNumbers::WholeNumber(text);
    if (!number) {
        engine::Debug::Log(kInterstitialNotANumber);
        return std::nullopt;
    }
    if (!_interstitialShownModel) {
        PanelNumbers::LogMissing("SetShownInterstitialCount", "interstitial count");
        return std::nullopt;
    }
    _interstitialShownModel->SetShownInterstitialCount(*number);
    return kDone;
}

void AdsTestActions::SetVibrationValues(UIHapticConstantAsset* presets,
                                        const std::string& amplitude, const std::string& frequency,
                                        const std::string& duration) {
    // A null asset and an empty list are both turned away here, because front() below needs at
    // least one element.
    if (!presets || presets->hapticConstants.empty())
        return PanelNumbers::LogMissing("SetVibrationValues", "haptic preset");
    // Held by reference, so the writes below land in the asset's own element and not in a copy.
    HapticConstant& preset = presets->hapticConstants.front();
    // The three fields are judged separately: if only the frequency does not parse, amplitude and
    // duration are still set and the frequency keeps its old value.
    if (auto value = PanelNumbers::DecimalNumber(amplitude)) {
        preset.amplitude = *value;
        engine::Debug::Log(kAmplitudeSet);
    }
    if (auto value = PanelNumbers::DecimalNumber(frequency)) {
        preset.frequency = *value;
        engine::Debug::Log(kFrequencySet);
    }
    if (auto value = PanelNumbers::DecimalNumber(duration)) {
        preset.duration = *value;
        engine::Debug::Log(kDurationSet);
    }
}

void AdsTestActions::OpenRemoveAdsCampaignPopup(int stage) {
    if (!_removeAdsCampaignController || !_popupManager)
        return PanelNumbers::LogMissing("OpenRemoveAdsCampaignPopup", "remove-ads campaign");
    // Stages count from 0 and the popups from 1, so stage 2 opens through TestPopup3. Any other
    // number, such as 4 or -1, is logged and opens nothing.
    switch (stage) {
        case 0:
            return _removeAdsCampaignController->TestPopup1(_popupManager.get());
        case 1:
            return _removeAdsCampaignController->TestPopup2(_popupManager.get());
        case 2:
            return _removeAdsCampaignController->TestPopup3(_popupManager.get());
        case 3:
            return _removeAdsCampaignController->TestPopup4(_popupManager.get());
        default:
            engine::Debug::LogError("TestPopupManager | OpenRemoveAdsCampaignPopup | No stage " +
                                    std::to_string(stage) + ".");
    }
}

}  // namespace pev
