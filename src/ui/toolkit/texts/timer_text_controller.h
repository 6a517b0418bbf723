#pragma once

#include "platform/base/time_span.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Text;
}

// Shows a time span as hours, minutes and seconds; whole days are left out.
class TimerTextController : public engine::Behaviour {
  public:
    static constexpr const char* kFormat = "{0:hh\\:mm\\:ss}";

    engine::Ref<engine::Text> timerText;

    void UpdateTimer(TimeSpan span);
};

// "Version: " and the application's version, set at creation.
class VersionText : public engine::Behaviour {
  public:
    static constexpr const char* kPrefix = "Version: ";

    engine::Ref<engine::Text> verisonText;

  protected:
    void Awake() override;
};

}  // namespace pev
