#pragma once

#include <memory>
#include <string>

#include "foundation/logging/qa_logger.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"

namespace pev {

// Writes a QA block with the tag and the player-data dump to the log.
class TickQALogs : public TickBase {
  public:
    static constexpr const char* kMethodName = "TickQALogs";

    // Editor-set.
    std::string tag;

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<QALogger> qaLogger);

    std::shared_ptr<QALogger> _qaLogger;
};

}  // namespace pev
