#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// A feature's countdown: once a second the text shows the time left, "Finished" at 0 and
// then still; an app pause or resume takes the feature's time again, so time spent away is not
// counted by ticking. Whole days show without padding ("1d 02h"), less than a day as a clock.
class RemainingTimeCountdown : public SlowBehaviour {
  public:
    static constexpr const char* kFinishedKey = "Finished";

    engine::Ref<engine::Text> _timerText;

    void RefreshRemainingTime();
    void UpdateTextInit(std::int64_t remainingTime);
    void UpdateText(std::int64_t remainingTime);
    static std::string GetFormattedTimerString(std::int64_t seconds);

    std::int64_t RemainingTimeLeft() const { return _remainingTime; }

  protected:
    // The feature's time left; none while the feature is not there.
    virtual std::optional<std::int64_t> ReadRemainingTime() const = 0;
    void ListenForPause(std::shared_ptr<di::SignalBus> signalBus);

    void Start() override;
    void SlowLateTick() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::int64_t _remainingTime = -1;
    Subscription pause_;
};

}  // namespace pev
