#pragma once

#include <cstdint>
#include <functional>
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

// The answers every pre-level descriptor gives about its pair of consumables in the saved
// model: a counted one and a timed unlimited one.
namespace power_up_answers {
std::int64_t Count(const PlayerData* data, const std::string& name);
bool Locked(const CoreDataModel* core, std::int32_t openLevel);
bool Unlimited(const PlayerData* data, const std::string& unlimitedName);
}  // namespace power_up_answers

// Raises a descriptor's unlimited-finished notification from its timer's updates only when
// the period has just ended (it ran at the previous update and no longer does): the timers
// update often, and every notification sends the button through Default, which would drop a
// running selection.
class UnlimitedEndWatch {
  public:
    void Watch(MPPowerUpTimer* timer, std::function<bool()> isUnlimited,
               std::function<void()> finished);
    void Reset() { update_.Reset(); }

  private:
    Subscription update_;
    bool wasUnlimited_ = false;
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

  private:
    std::string powerUpName_;
    std::string powerUpUnlimitedName_;
};

// Rocket and hourglass: their timers raise the unlimited-finished notification.
class TimedPowerUp : public PowerUpBase {
  protected:
    void Start() override;
    void OnDestroy() override { watch_.Reset(); }
    virtual MPPowerUpTimer* Timer() const = 0;

  private:
    UnlimitedEndWatch watch_;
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

// The match-3 power-ups: fixed consumables, their own opening levels and spawn types the
// level's spawner does not know; no button of the game carries them.
class Match3PowerUpType : public AbstractMenuPlayPowerUpType {
  public:
    std::int64_t GetBoosterCount() override;
    bool IsBoosterLocked() override;
    bool IsHaveConsumableBooster() override { return GetBoosterCount() > 0; }
    bool IsHaveUnlimitedBooster() override;
    bool IsTutorialActive() override { return false; }
    std::pair<std::string, std::string> GetPowerUpType() override { return {ballType_, "Normal"}; }

  protected:
    Match3PowerUpType(const char* name, const char* unlimitedName, const char* ballType)
        : name_(name), unlimitedName_(unlimitedName), ballType_(ballType) {}
    void Start() override;
    void OnDestroy() override { watch_.Reset(); }
    virtual MPPowerUpTimer* Timer() const = 0;

  private:
    const char* name_;
    const char* unlimitedName_;
    const char* ballType_;
    UnlimitedEndWatch watch_;
};

class PowerUpRocket : public Match3PowerUpType {
  public:
    static constexpr const char* kTypeName = "PowerUpRocket";
    engine::Ref<MPPowerUp1Timer> _timer;
    PowerUpRocket() : Match3PowerUpType("MPPowerUp1", "MPPowerUpUnlimited1", "LinedBomb") {}
    std::int32_t GetBoosterOpenLevel() override { return BoosterManager::RocketOpenLevel; }

  protected:
    MPPowerUpTimer* Timer() const override { return _timer.Get(); }
};

class PowerUpCrossRocket : public Match3PowerUpType {
  public:
    static constexpr const char* kTypeName = "PowerUpCrossRocket";
    engine::Ref<MPPowerUp2Timer> _timer;
    PowerUpCrossRocket() : Match3PowerUpType("MPPowerUp2", "MPPowerUpUnlimited2", "Bomb") {}
    std::int32_t GetBoosterOpenLevel() override { return BoosterManager::CrossRocketOpenLevel; }

  protected:
    MPPowerUpTimer* Timer() const override { return _timer.Get(); }
};

class PowerUpBomb : public Match3PowerUpType {
  public:
    static constexpr const char* kTypeName = "PowerUpBomb";
    engine::Ref<MPPowerUp3Timer> _timer;
    PowerUpBomb() : Match3PowerUpType("MPPowerUp3", "MPPowerUpUnlimited3", "NodeBomb") {}
    std::int32_t GetBoosterOpenLevel() override { return BoosterManager::BombOpenLevel; }

  protected:
    MPPowerUpTimer* Timer() const override { return _timer.Get(); }
};

}  // namespace pev
