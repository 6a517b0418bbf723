#pragma once

#include <functional>
#include <utility>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Image;
}

// A bar drawn as an image's fill amount (0 to 1).
class FillBarController : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> fillBar;

    // Raised when an animated change has finished.
    EventSink<> FillBarAmountChanged() { return fillBarAmountChanged_.AsSink(); }

    // Adds `progress` to the current amount over `time` seconds.
    void ChangeFillBarAmount(float progress, float time);
    void SetFillBarAmount(float progress);
    void SetFillBarAmount(float progress, float time);

  private:
    void TweenTo(float amount, float time);

    Event<> fillBarAmountChanged_;
};

}  // namespace pev
