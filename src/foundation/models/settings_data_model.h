#pragma once

#include "foundation/player_data/i_has_on_changed_event.h"
#include "platform/base/event.h"
#include "platform/base/json_fields.h"

namespace pev {

// Audio, vibration and notification settings, file "sts". The plain constructor leaves
// everything at 0/false; a new player's values (100, 100, on, on) come from the handler.
class SettingsDataModel : public IHasOnChangedEvent<SettingsDataModel> {
  public:
    SettingsDataModel() = default;
    SettingsDataModel(const SettingsDataModel& other);
    SettingsDataModel& operator=(const SettingsDataModel&) = delete;
    ~SettingsDataModel() override = default;

    [[nodiscard]] Subscription OnChanged(OnChangeHandler handler) override;

    // Every setter raises OnChanged, also for an unchanged value.
    float Music() const { return _music; }
    void SetMusic(float value);
    float Sound() const { return _sound; }
    void SetSound(float value);
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value);
    bool Notification() const { return _notification; }
    void SetNotification(bool value);

    SettingsDataModel Copy() const { return SettingsDataModel(*this); }

  private:
    template <class V>
    void Assign(V& field, V value) {
        const SettingsDataModel old = Copy();
        field = value;
        onChanged_.Invoke(*this, old);
    }

    float _music = 0.0f;
    float _sound = 0.0f;
    bool _vibration = false;
    bool _notification = false;
    Event<SettingsDataModel&, const SettingsDataModel&> onChanged_;

  public:
    PEV_JSON_FIELDS(SettingsDataModel, _music, _sound, _vibration, _notification)
};

}  // namespace pev
