#pragma once

#include <memory>

#include "foundation/models/settings_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/toggle.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// A settings button that switches its setting and shows a strike-through line while the
// setting is off; the line follows the model when enabled and after every click.
class StrikeThroughSettingButton : public AbstractButtonListener {
  public:
    engine::Ref<engine::GameObject> lineObject;

    void RefreshLine();

  protected:
    void OnEnable() override { RefreshLine(); }
    void OnClickListener() override;
    virtual void SwitchSetting(SettingsDataModel& model) = 0;
    virtual bool IsSettingOn(const SettingsDataModel& model) const = 0;

    std::shared_ptr<SettingsDataModel> _settingsDataModel;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&StrikeThroughSettingButton::_audioController),
                      di::Field(&StrikeThroughSettingButton::_settingsDataModel))
};

// Volumes: exactly 100 goes to 0, anything else to 100.
class GameSettingsMusicButtonListener : public StrikeThroughSettingButton {
  protected:
    void SwitchSetting(SettingsDataModel& model) override;
    bool IsSettingOn(const SettingsDataModel& model) const override;
};
class GameSettingsSoundButtonListener : public StrikeThroughSettingButton {
  protected:
    void SwitchSetting(SettingsDataModel& model) override;
    bool IsSettingOn(const SettingsDataModel& model) const override;
};
class GameSettingsVibrationButtonListener : public StrikeThroughSettingButton {
  protected:
    void SwitchSetting(SettingsDataModel& model) override;
    bool IsSettingOn(const SettingsDataModel& model) const override;
};
class GameSettingsNotificationButtonListener : public StrikeThroughSettingButton {
  protected:
    void SwitchSetting(SettingsDataModel& model) override;
    bool IsSettingOn(const SettingsDataModel& model) const override;
};

// One settings row: its value as on/off and whether the row applies here. When it starts,
// its parent object is shown or hidden by the open condition.
class SettingsElementBase : public engine::Behaviour {
  public:
    virtual bool GetSettingValue() = 0;
    virtual void SetSettingValue(bool status) = 0;
    virtual bool GetOpenCondition() { return true; }

    std::shared_ptr<SettingsDataModel> SettingsDataModelRef() const { return _settingsDataModel; }

  protected:
    void Start() override;

    std::shared_ptr<SettingsDataModel> _settingsDataModel;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&SettingsElementBase::_settingsDataModel))
};

class SettingsElementMusic : public SettingsElementBase {
  public:
    bool GetSettingValue() override;
    void SetSettingValue(bool status) override;
};
class SettingsElementSound : public SettingsElementBase {
  public:
    bool GetSettingValue() override;
    void SetSettingValue(bool status) override;
};
class SettingsElementVibration : public SettingsElementBase {
  public:
    bool GetSettingValue() override;
    void SetSettingValue(bool status) override;
};
// Notifications are scheduled from the map only, so the row shows only there.
class SettingsElementNotification : public SettingsElementBase {
  public:
    bool GetSettingValue() override;
    void SetSettingValue(bool status) override;
    bool GetOpenCondition() override;
};

// The sliding toggle of a settings row, on the same object as the row and the toggle.
class SettingsToggleUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> handlerObject;
    engine::Ref<engine::GameObject> selectedBackground;
    engine::Ref<engine::Transform> offTargetPosition;
    engine::Ref<engine::Transform> onTargetPosition;
    float slideAnimationDuration = 0.2f;

    void InitialUIChanged();
    void OnSwitch(bool status);
    void ChangeUI(bool status);
    void SetBackground(bool status);

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<SettingsElementBase> _settingsElement;
    Subscription switchSubscription_;
};

}  // namespace pev
