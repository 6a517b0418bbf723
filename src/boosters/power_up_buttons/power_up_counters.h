#pragma once

#include <string>

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The owned count, written each time the text is shown (so at each entry of Count).
template <class T>
class AbstractPowerUpCounter : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> CountText;
    engine::Ref<ConsumableUIStateContextAbstract<T>> PowerUpContext;

  protected:
    void Awake() override {
        if (!CountText) CountText = gameObject()->template GetComponent<engine::Text>();
        if (!PowerUpContext) {
            for (auto* t = transform(); t != nullptr && !PowerUpContext; t = t->parent()) {
                PowerUpContext =
                    t->gameObject()->template GetComponent<ConsumableUIStateContextAbstract<T>>();
            }
        }
    }
    void OnEnable() override {
        if (CountText && PowerUpContext) {
            CountText->SetText(std::to_string(PowerUpContext->GetPowerUpCount()));
        }
    }
};

class PowerUpCounter : public AbstractPowerUpCounter<AbstractMenuPlayPowerUpType> {
  public:
    static constexpr const char* kTypeName = "PowerUpCounter";
};

// The opening level on the lock badge, written each time it is shown.
class PowerUpLockLevel : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PowerUpLockLevel";
    engine::Ref<engine::Text> _lockLevelText;
    engine::Ref<PowerUpUIStateContext> _powerUpContext;

  protected:
    void Awake() override {
        if (!_lockLevelText) _lockLevelText = gameObject()->GetComponent<engine::Text>();
        for (auto* t = transform(); t != nullptr && !_powerUpContext; t = t->parent()) {
            _powerUpContext = t->gameObject()->GetComponent<PowerUpUIStateContext>();
        }
    }
    void OnEnable() override {
        if (_lockLevelText && _powerUpContext) {
            _lockLevelText->SetText(std::to_string(_powerUpContext->GetPowerUpOpenLevel()));
        }
    }
};

}  // namespace pev
