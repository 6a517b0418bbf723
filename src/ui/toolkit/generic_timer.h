#pragma once

#include "foundation/behaviours/slow_behaviour.h"
#include "platform/base/time_span.h"
#include "platform/engine/ref.h"

namespace pev {

class TimeSpanProviderBehaviour;
namespace engine {
class Text;
}

// A countdown text fed by a time-span source, refreshed when enabled and after every slow
// tick. It keeps its own enable handler, so it is not aligned with the other slow
// components: its first tick follows on the first frame.
class GenericTimer : public SlowBehaviour {
  public:
    engine::Ref<TimeSpanProviderBehaviour> source;
    engine::Ref<engine::Text> textTimer;

    // The source's time, an elapsed one as zero.
    TimeSpan RemainingTime() const;
    void UpdateText();
    void UpdateTimer(TimeSpan remainingTime);

  protected:
    void OnEnable() override;
    void SlowLateTick() override;
};

}  // namespace pev
