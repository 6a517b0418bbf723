#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/persistent_call.h"
#include "platform/engine/ui/selectable.h"

namespace pev::engine {

class ToggleGroup;

// An on/off control. A click flips it (when interactable); in a group, turning one on turns
// the others off, and the last one on can only be turned off when the group allows it.
// `onValueChanged` carries the new state; `graphic` (the check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state and, when it changed, raises onValueChanged.
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    PersistentCalls& onValueChangedCalls() { return calls_; }
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiTypes();
    friend class ToggleGroup;
    void Set(bool v, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
    PersistentCalls calls_;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Behaviour {
  public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);

  private:
    friend void RegisterUiTypes();
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace pev::engine
