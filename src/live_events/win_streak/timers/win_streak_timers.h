#pragma once

#include <cstdint>
#include <memory>

#include "foundation/behaviours/slow_behaviour.h"
#include "foundation/models/win_streak_data_model.h"
#include "platform/engine/ref.h"

namespace pev {

class WinStreakSystemController;
namespace engine {
class Text;
}

// A once-a-second countdown of the win streak. It fetches its time whenever it is enabled and
// whenever the app resumes, so time spent paused or hidden is not counted by ticking.
class WinStreakAbstractTimerBase : public SlowBehaviour {
  public:
    std::int64_t RemainingTime = -1;

  protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void SlowLateTick() override;

    virtual void GetValues() = 0;
    virtual void UpdateText(std::int64_t remainingTime) = 0;
    virtual void OnTimerFinishActions() = 0;
};

// The time left of the open run on a win-streak screen; "Finished" or "Completed" once it
// has ended, and the end of its time reported to the rules.
class WinStreakWhileActiveDurationTimer : public WinStreakAbstractTimerBase {
  public:
    static constexpr const char* kFinishedKey = "Finished";
    static constexpr const char* kCompletedKey = "Completed";

    engine::Ref<engine::Text> _timerText;

    void Construct(std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel);

  protected:
    void GetValues() override;
    void UpdateText(std::int64_t remainingTime) override;
    void OnTimerFinishActions() override;

  private:
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
};

}  // namespace pev
