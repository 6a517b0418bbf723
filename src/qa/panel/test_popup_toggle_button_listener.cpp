/*
 * Subscribes to a toggle's value changes on waking and passes the configured index to the test
 * panel at each switch to on; without a toggle it stays idle.
 */
#include "qa/panel/test_popup_toggle_button_listener.h"

#include "platform/engine/ui/toggle.h"
#include "qa/test_panel/test_popup_manager.h"

namespace pev {

void TestPopupToggleButtonListener::Awake() {
    if (!_toggle) return;
    _listening = _toggle->onValueChanged.Subscribe([this](bool isOn) { OnValueChanged(isOn); });
}

void TestPopupToggleButtonListener::OnValueChanged(bool isOn) const {
    if (!isOn) return;
    if (auto* panel = TestPopupManager::Instance()) panel->PressTestButton(_testButtonIndex);
}

}  // namespace pev
