/*
 * Hands the editor-set tag to the QA logger under this tick's fixed method name.
 */
#include "ticks/start/tick_qa_logs.h"

#include <utility>

namespace pev {

void TickQALogs::Construct(std::shared_ptr<QALogger> qaLogger) {
    _qaLogger = std::move(qaLogger);
}

engine::Routine TickQALogs::Tick() {
    _qaLogger->CreateQALog(kMethodName, tag);
    co_return;
}

}  // namespace pev
