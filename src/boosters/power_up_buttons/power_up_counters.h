/*
 * Writes numbers from a power-up's state machine into text components: the owned count and the
 * opening level. Each component finds its text on its own object and its machine by walking up the
 * parents in Awake, then writes in OnEnable. The booster variant also rewrites the count when the
 * saved consumables change. A missing text or machine leaves the label untouched.
 */
#pragma once

#include <memory>
#include <string>

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The owned count, written each time the text is shown (so at each entry of Count).
template <class T>
class AbstractPowerUpCounter : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> CountText;
    // The machine is looked up by its base type, so T decides which family of buttons a counter
    // can belong to: pre-level power-ups or in-level boosters.
    engine::Ref<ConsumableUIStateContextAbstract<T>> PowerUpContext;

  protected:
    void Awake() override {
        if (!CountText) CountText = gameObject()->template GetComponent<engine::Text>();
        if (!PowerUpContext) {
            // Starts at this object and stops at the first match, so the nearest machine up the
            // hierarchy wins; a reference that is already set is kept.
            for (auto* t = transform(); t != nullptr && !PowerUpContext; t = t->parent()) {
                PowerUpContext =
                    t->gameObject()->template GetComponent<ConsumableUIStateContextAbstract<T>>();
            }
        }
    }
    void OnEnable() override { WriteCount(); }
    // Reads through the machine to its descriptor; with a machine but no descriptor the count is 0
    // and the text becomes "0".
    void WriteCount() {
        if (CountText && PowerUpContext) {
            CountText->SetText(std::to_string(PowerUpContext->GetPowerUpCount()));
        }
    }
};

// Refreshed in OnEnable alone, so a count that changes while the text is shown appears the next
// time it is enabled.
class PowerUpCounter : public AbstractPowerUpCounter<AbstractMenuPlayPowerUpType> {
  public:
    static constexpr const char* kTypeName = "PowerUpCounter";
};

// The count text of an in-level booster button: unlike the power-up counter it follows every
// change of the saved consumables.
class BoosterCounter : public AbstractPowerUpCounter<AbstractBoosterType> {
  public:
    static constexpr const char* kTypeName = "BoosterCounter";
    // Both arguments are ignored: the count is read again from the machine, so the two sources
    // cannot disagree.
    void UpdateText(const ConsumableData&, const ConsumableData&) { WriteCount(); }

  protected:
    void OnDestroy() override { dataChanged_.Reset(); }

  private:
    friend struct pev::di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData) {
        _playerData = std::move(playerData);
        // Without the saved model there is nothing to follow, and the text is written in OnEnable
        // only.
        if (!_playerData) return;
        dataChanged_ = _playerData->ConsumableData().OnChanged(
            [this](ConsumableData& updated, const ConsumableData& old) {
                UpdateText(updated, old);
            });
    }
    std::shared_ptr<PlayerData> _playerData;
    Subscription dataChanged_;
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
        // Searches for the pre-level machine only; a badge under an in-level booster machine finds
        // no match and keeps its text.
        for (auto* t = transform(); t != nullptr && !_powerUpContext; t = t->parent()) {
            _powerUpContext = t->gameObject()->GetComponent<PowerUpUIStateContext>();
        }
    }
    void OnEnable() override {
        if (_lockLevelText && _powerUpContext) {
            // The level comes from the descriptor: with an opening level of 7 the badge reads "7",
            // and without a descriptor "0".
            _lockLevelText->SetText(std::to_string(_powerUpContext->GetPowerUpOpenLevel()));
        }
    }
};

}  // namespace pev
