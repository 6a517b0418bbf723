/*
 * Connects two kinds of settings control to one shared settings model. Strike-through buttons flip
 * the stored value and then redraw their line from it, while a sliding toggle reads its row's
 * value in Awake and writes it back at each switch. Music and sound are stored as volumes but are
 * written here only as 0 or 100; vibration and notification are plain booleans. Neither kind
 * subscribes to the model, so a change made elsewhere shows only at the next read.
 */
#include "ui/buttons/settings/settings_switches.h"

#include "platform/engine/debug.h"
#include "platform/tween/transform_tweens.h"
#include "startup/scenes/scene_listener.h"

namespace pev {

namespace {
constexpr float kVolumeOn = 100.0f;
constexpr float kVolumeOff = 0.0f;

float SwitchedVolume(float volume) {
    // A partial volume counts as off: 100 gives 0, 0 gives 100, and 40 also gives 100. The exact
    // comparison works because the switches store the same constant.
    return volume == kVolumeOn ? kVolumeOff : kVolumeOn;
}
}  // namespace

void StrikeThroughSettingButton::RefreshLine() {
    if (!lineObject || !_settingsDataModel) return;
    // The line means "off", so it is the inverse of the setting.
    lineObject->SetActive(!IsSettingOn(*_settingsDataModel));
}

void StrikeThroughSettingButton::OnClickListener() {
    if (!_settingsDataModel) {
        engine::Debug::LogError("Settings button without settings model");
        return;
    }
    SwitchSetting(*_settingsDataModel);
    // Reads the model back instead of assuming the flip, so the line shows what is really stored.
    RefreshLine();
}

void GameSettingsMusicButtonListener::SwitchSetting(SettingsDataModel& model) {
    model.SetMusic(SwitchedVolume(model.Music()));
}
bool GameSettingsMusicButtonListener::IsSettingOn(const SettingsDataModel& model) const {
    return model.Music() == kVolumeOn;
}
void GameSettingsSoundButtonListener::SwitchSetting(SettingsDataModel& model) {
    model.SetSound(SwitchedVolume(model.Sound()));
}
bool GameSettingsSoundButtonListener::IsSettingOn(const SettingsDataModel& model) const {
    return model.Sound() == kVolumeOn;
}
void GameSettingsVibrationButtonListener::SwitchSetting(SettingsDataModel& model) {
    model.SetVibration(!model.Vibration());
}
bool GameSettingsVibrationButtonListener::IsSettingOn(const SettingsDataModel& model) const {
    return model.Vibration();
}
void GameSettingsNotificationButtonListener::SwitchSetting(SettingsDataModel& model) {
    model.SetNotification(!model.Notification());
}
bool GameSettingsNotificationButtonListener::IsSettingOn(const SettingsDataModel& model) const {
    return model.Notification();
}

void SettingsElementBase::Start() {
    // Acts on the parent, so whatever else sits under it is shown or hidden with the row. A row
    // without a parent is left alone.
    if (auto* parent = transform()->parent()) parent->gameObject()->SetActive(GetOpenCondition());
}

bool SettingsElementMusic::GetSettingValue() {
    // Anything below 100 reads as off, so a stored 40 shows the toggle off. Without a model the
    // row reads as off too.
    return _settingsDataModel && _settingsDataModel->Music() >= kVolumeOn;
}
void SettingsElementMusic::SetSettingValue(bool status) {
    // The old volume is not remembered: 40 switched on becomes 100, and switched off and on again
    // it is still 100.
    if (_settingsDataModel) _settingsDataModel->SetMusic(status ? kVolumeOn : kVolumeOff);
}
bool SettingsElementSound::GetSettingValue() {
    return _settingsDataModel && _settingsDataModel->Sound() >= kVolumeOn;
}
void SettingsElementSound::SetSettingValue(bool status) {
    if (_settingsDataModel) _settingsDataModel->SetSound(status ? kVolumeOn : kVolumeOff);
}
bool SettingsElementVibration::GetSettingValue() {
    return _settingsDataModel && _settingsDataModel->Vibration();
}
void SettingsElementVibration::SetSettingValue(bool status) {
    if (_settingsDataModel) _settingsDataModel->SetVibration(status);
}
bool SettingsElementNotification::GetSettingValue() {
    return _settingsDataModel && _settingsDataModel->Notification();
}
void SettingsElementNotification::SetSettingValue(bool status) {
    if (_settingsDataModel) _settingsDataModel->SetNotification(status);
}
bool SettingsElementNotification::GetOpenCondition() {
    return SceneListener::IsActiveSceneMap();
}

void SettingsToggleUI::Awake() {
    _settingsElement = engine::Ref<SettingsElementBase>(GetComponent<SettingsElementBase>());
    _toggle = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>());
    // With either part missing the toggle stays unsubscribed. InitialUIChanged relies on this
    // check, as it uses both without testing them.
    if (!_settingsElement || !_toggle) {
        engine::Debug::LogError("SettingsToggleUI needs a settings row and a toggle on its object");
        return;
    }
    InitialUIChanged();
    // After the initial value, so setting it raises no switch.
    switchSubscription_ = _toggle->onValueChanged.Subscribe([this](bool on) { OnSwitch(on); });
}

void SettingsToggleUI::InitialUIChanged() {
    const bool on = _settingsElement->GetSettingValue();
    // Jumps to the on position without a tween. For an off setting the handle stays where the
    // scene placed it, so that place must be the off position.
    if (on && handlerObject && onTargetPosition)
        handlerObject->SetPosition(onTargetPosition->position());
    SetBackground(on);
    _toggle->SetIsOnWithoutNotify(on);
}

void SettingsToggleUI::OnSwitch(bool status) {
    ChangeUI(status);
}

void SettingsToggleUI::ChangeUI(bool status) {
    const auto& target = status ? onTargetPosition : offTargetPosition;
    if (handlerObject && target)
        tween::Move(handlerObject.Get(), target->position(), slideAnimationDuration);
    SetBackground(status);
    // Written in the same call that starts the slide, so the model does not wait for the animation
    // to end.
    if (_settingsElement) _settingsElement->SetSettingValue(status);
}

void SettingsToggleUI::SetBackground(bool status) {
    if (selectedBackground) selectedBackground->SetActive(status);
}

}  // namespace pev
