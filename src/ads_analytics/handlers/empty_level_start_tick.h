#pragma once

#include "gameplay/loop/tick_base.h"

namespace pev::KestrovaGameplayTicks {

// An older level-start step that some level templates still list: it finishes at once and
// sends nothing (the level-start report belongs to the start chain's own step).
class TickSendLevelStartEvent : public TickBase {
  public:
    static constexpr const char* kTypeName =
        "Code.Scripts.KestrovaGameplayTicks.TickSendLevelStartEvent";

    engine::Routine Tick() override;
};

}  // namespace pev::KestrovaGameplayTicks
