/*
 * Turns the player's sound volume into the ad SDK's mute switch. Start applies the current volume
 * once the SDK is initialised and follows later changes of the settings model; both routes end in
 * ApplyMute. The two subscriptions last until OnDestroy.
 */
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"

#include "platform/engine/debug.h"
#include "platform/engine/math/mathf.h"

namespace pev {

void AdSoundControllerFromPlayerSettings::Start() {
    if (!_settingsDataModel) {
        engine::Debug::LogError(kNoSettings, this);
        return;
    }
    auto ads = sdk::IAdMediation::Instance();
    // An SDK that is already up is handled directly, since its initialised event may have fired
    // before this object could subscribe.
    if (ads->IsInitialized()) {
        SetAdSound(ads->SdkConfiguration());
    } else {
        sdkInitialized_ = ads->SdkInitialized().Subscribe(
            [this](const sdk::AdSdkConfiguration& config) { SetAdSound(config); });
    }
    settingsChanged_ = _settingsDataModel->OnChanged(
        [this](SettingsDataModel& updated, const SettingsDataModel& old) {
            SetAdSound(updated, old);
        });
}

void AdSoundControllerFromPlayerSettings::OnDestroy() {
    // Both handlers capture a raw this, so they must be dropped before the object goes.
    sdkInitialized_.Reset();
    settingsChanged_.Reset();
}

void AdSoundControllerFromPlayerSettings::SetAdSound(const sdk::AdSdkConfiguration&) {
    if (_settingsDataModel) ApplyMute(_settingsDataModel->Sound());
}

void AdSoundControllerFromPlayerSettings::SetAdSound(SettingsDataModel& updatedData,
                                                     const SettingsDataModel& oldData) {
    // The same volume set again changes nothing.
    if (engine::Mathf::Approximately(updatedData.Sound(), oldData.Sound())) return;
    ApplyMute(updatedData.Sound());
}

void AdSoundControllerFromPlayerSettings::ApplyMute(float sound) {
    // Only zero or below mutes: a volume of 0.01 passes false.
    sdk::IAdMediation::Instance()->SetMuted(sound <= 0);
}

}  // namespace pev
