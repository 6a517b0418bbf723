#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {
namespace engine {
class Toggle;
}

// One of the hidden toggles of the panel's access sequence: each switch to "on" reports its
// index to the panel, when there is one.
class TestPopupToggleButtonListener : public engine::Behaviour {
  public:
    engine::Ref<engine::Toggle> _toggle;
    int _testButtonIndex = 0;

  protected:
    void Awake() override;
    void OnDestroy() override { _listening.Reset(); }

  private:
    void OnValueChanged(bool isOn) const;

    Subscription _listening;
};

}  // namespace pev
