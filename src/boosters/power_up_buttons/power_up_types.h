#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "boosters/power_up_buttons/power_up_ui_state.h"
#include "economy/timers/mp_power_up_timer.h"
#include "platform/base/event.h"
#include "platform/engine/ref.h"

namespace pev {

struct BoosterManager {
    static inline std::int32_t RocketOpenLevel = 7;
    static inline std::int32_t CrossRocketOpenLevel = 7;
    static inline std::int32_t BombOpenLevel = 7;
};

// A pre-level power-up as a counted consumable and a timed unlimited one.
class PowerUpBase : public AbstractMenuPlayPowerUpType {
  public:
    virtual std::string PowerUpName() const { return powerUpName_; }
    virtual void SetPowerUpName(std::string v) { powerUpName_ = std::move(v); }
    virtual std::string PowerUpUnlimitedName() const { return powerUpUnlimitedName_; }
    virtual void SetPowerUpUnlimitedName(std::string v) { powerUpUnlimitedName_ = std::move(v); }

    std::int64_t GetBoosterCount() override;
    std::int32_t GetBoosterOpenLevel() override { return BoosterManager::RocketOpenLevel; }
    bool IsBoosterLocked() override;
    bool IsHaveConsumableBooster() override { return GetBoosterCount() > 0; }
    bool IsHaveUnlimitedBooster() override;
    bool IsTutorialActive() override { return false; }
    std::pair<std::string, std::string> GetPowerUpType() override { return {}; }
    void IsUnlimitedFinished();

  private:
    std::string powerUpName_;
    std::string powerUpUnlimitedName_;
};

// Rocket and hourglass: their timers' updates raise the unlimited-finished notification only
// when the period has just ended, so a running selection is never reset by a timer tick.
class TimedPowerUp : public PowerUpBase {
  protected:
    void Start() override;
    void OnDestroy() override { timerUpdate_.Reset(); }
    virtual MPPowerUpTimer* Timer() const = 0;

  private:
    void OnTimerUpdate();
    Subscription timerUpdate_;
    bool wasUnlimited_ = false;
};

class RocketPowerUp : public TimedPowerUp {
  public:
    static constexpr const char* kTypeName = "RocketPowerUp";
    engine::Ref<MPPowerUp1Timer> timer;
    std::string PowerUpName() const override { return "MPPowerUp1"; }
    std::string PowerUpUnlimitedName() const override { return "MPPowerUpUnlimited1"; }
    std::pair<std::string, std::string> GetPowerUpType() override { return {"Rocket", "Normal"}; }

  protected:
    MPPowerUpTimer* Timer() const override { return timer.Get(); }
};

class HourglassPowerUp : public TimedPowerUp {
  public:
    static constexpr const char* kTypeName = "HourglassPowerUp";
    engine::Ref<MPPowerUp2Timer> timer;
    std::string PowerUpName() const override { return "MPPowerUp2"; }
    std::string PowerUpUnlimitedName() const override { return "MPPowerUpUnlimited2"; }
    std::pair<std::string, std::string> GetPowerUpType() override {
        return {"Hourglass", "Normal"};
    }

  protected:
    MPPowerUpTimer* Timer() const override { return timer.Get(); }
};

}  // namespace pev
