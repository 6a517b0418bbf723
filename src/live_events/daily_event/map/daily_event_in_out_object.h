#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The counter on a kind's map fly-in object: "+count", shown only for a count above 0.
class DailyEventInOutObject : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventInOutObject";

    engine::Ref<engine::Text> countText;

    void SetCurrentEventTargetInOut(std::int32_t count);
    void UpdateUI();
    void UpdateVisibility() { UpdateUI(); }
    std::int32_t Count() const { return _count; }

  private:
    std::int32_t _count = 0;
};

}  // namespace pev
