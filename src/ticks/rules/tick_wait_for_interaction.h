#pragma once

#include <memory>
#include <string>

#include "foundation/time/i_date_time_now_provider.h"
#include "gameplay/loop/interaction_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// Holds its pass until the interaction group is empty (tested once per frame). It runs as a
// routine of its own, so a newer pass that stops this one leaves the wait running to its
// finish line.
class TickWaitForInteraction : public TickBase {
  public:
    static constexpr const char* kName = "TickWaitForInteraction";
    static constexpr const char* kStarting =
        "Starting to wait {0} for interaction '{1}'   |   ({2})";
    static constexpr const char* kFinished =
        "Finished waiting {0} for interaction '{1}'   |   ({2})   |   (Total Duration: {3})";

    // Editor-set.
    std::string interactionString;
    bool log = true;

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    // The clock only dates the log lines; without one they carry an empty date.
    void Construct(engine::Ref<InteractionManager> interactionManager,
                   di::Optional<IDateTimeNowProvider> dateTimeNowProvider);
    std::string LocalNowText() const;

    engine::Ref<InteractionManager> _interactionManager;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
};

}  // namespace pev
