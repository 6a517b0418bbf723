/*
 * Implements the settings' setters, each of which hands its field to Assign so that listeners
 * receive the new state and a snapshot of the old one.
 */
#include "foundation/models/settings_data_model.h"

#include <utility>

namespace pev {

// Leaves onChanged_ out, so the snapshot Assign takes for every change carries no listeners.
SettingsDataModel::SettingsDataModel(const SettingsDataModel& other)
    : IHasOnChangedEvent<SettingsDataModel>(),
      _music(other._music),
      _sound(other._sound),
      _vibration(other._vibration),
      _notification(other._notification) {}

Subscription SettingsDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

void SettingsDataModel::SetMusic(float value) {
    Assign(_music, value);
}
void SettingsDataModel::SetSound(float value) {
    Assign(_sound, value);
}
void SettingsDataModel::SetVibration(bool value) {
    Assign(_vibration, value);
}
void SettingsDataModel::SetNotification(bool value) {
    Assign(_notification, value);
}

}  // namespace pev
