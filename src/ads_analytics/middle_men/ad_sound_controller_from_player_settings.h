#pragma once

#include <memory>

#include "foundation/models/settings_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/sdk/ad_mediation.h"

namespace pev {

// Keeps the ad SDK muted while the player has the sound off: set when the SDK has initialised
// (at once when it already has) and on every real change of the sound volume.
class AdSoundControllerFromPlayerSettings : public engine::Behaviour {
  public:
    static constexpr const char* kNoSettings = "Player Data is null!";

    void SetAdSound(const sdk::AdSdkConfiguration& config);
    void SetAdSound(SettingsDataModel& updatedData, const SettingsDataModel& oldData);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&AdSoundControllerFromPlayerSettings::_settingsDataModel))

    void ApplyMute(float sound);

    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    Subscription sdkInitialized_;
    Subscription settingsChanged_;
};

}  // namespace pev
