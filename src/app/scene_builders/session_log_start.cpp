#include "app/scene_builders/session_log_start.h"

#include "backend/contact/user_reporting_script.h"
#include "foundation/logging/session_logger.h"
#include "platform/di/container.h"
#include "platform/di/project_context.h"
#include "platform/engine/debug.h"
#include "qa/installers/qa_logger_installer.h"

namespace pev {

void OpenSessionLog() {
    QALoggerInstaller::Initialize();
    const auto& logger = QALoggerInstaller::Logger();
    if (!logger) {
        engine::Debug::LogWarning(kNoSessionLogWarning);
        return;
    }
    auto* project = di::ProjectContext::Instance();
    if (!project || !project->GetContainer()) return;
    // A late binding: it is created with the next lookup or frame of the container.
    auto container = project->GetContainer();
    container->BindInterfacesAndSelfTo<SessionLogger>().FromInstance(logger).AsSingle().NonLazy();
    // The contact form's script was made with the project, before the log opened.
    if (auto script = container->TryResolve<UserReportingScript>())
        script->UseSessionLogger(logger);
}

}  // namespace pev
