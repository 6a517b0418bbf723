#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

class EndlessTreasureSystemController;
namespace engine {
class Text;
}

// The treasure's countdown text: the shared countdown with days.
struct EndlessTreasureExtensions {
    static std::string GetFormattedTimerStringWithDays(std::int64_t secs);
};

// A once-a-second countdown of the treasure. It reads its time whenever it is enabled and
// whenever the app resumes, so time spent paused or hidden is caught up there, not by
// ticking. -1: not running.
class EndlessTreasureAbstractTimerBase : public SlowBehaviour {
  public:
    std::int64_t RemainingTime = -1;

  protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    // Shows the value; counts down; at 0 finishes and stops.
    void SlowLateTick() override;

    virtual void GetValues() = 0;
    virtual void UpdateText(std::int64_t text) = 0;
    virtual void OnTimerFinishActions() = 0;

    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;

  public:
    void Construct(
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);
};

// The wait of the current rewarded step; its end switches the step views to their watch
// button.
class RewardedEndlessTreasureTimer : public EndlessTreasureAbstractTimerBase {
  public:
    static constexpr const char* kTypeName = "RewardedEndlessTreasureTimer";

    engine::Ref<engine::Text> _timerText;

  protected:
    void GetValues() override;
    void UpdateText(std::int64_t text) override;
    void OnTimerFinishActions() override;
};

// The active time of the treasure, broadcast once a second; its end closes the treasure's
// popups and sets up the next treasure.
class EndlessTreasureWhileActiveDurationTimer : public EndlessTreasureAbstractTimerBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureWhileActiveDurationTimer";

  protected:
    void GetValues() override;
    void UpdateText(std::int64_t text) override;
    void OnTimerFinishActions() override;
};

// A text of the active time that never counts itself: it shows what the running countdown
// broadcasts.
class EndlessTreasureTimer : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureTimer";

    engine::Ref<engine::Text> _timerText;

    void InitTimer();
    void UpdateText(const std::string& timerText);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  public:
    void Construct(
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

  private:
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    Subscription changed_;
};

}  // namespace pev
