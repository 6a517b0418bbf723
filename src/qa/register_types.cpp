/*
 * Registers two QA components through the di registry, each under a string equal to its class
 * name.
 */
#include "qa/register_types.h"

#include "platform/di/injectable_registry.h"
#include "qa/installers/qa_logger_installer.h"
#include "qa/solver/level_solver.h"

namespace pev {

void RegisterQaTypes() {
    di::RegisterComponent<QALoggerInstaller>("QALoggerInstaller");
    di::RegisterComponent<LevelSolver>("LevelSolver");
}

}  // namespace pev
