/*
 * Runs the flag check from the constructor of an eagerly created singleton, so binding the guard
 * is enough and no other code has to call it; without a model the check is skipped.
 */
#include "qa/installers/test_user_guard_installer.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"

namespace pev {

TestUserGuard::TestUserGuard(std::shared_ptr<CoreDataModel> coreDataModel) {
    if (coreDataModel) ClearUnlessPanelBuilt(*coreDataModel);
}

bool TestUserGuard::ClearUnlessPanelBuilt(CoreDataModel& model, bool panelBuilt) {
    if (panelBuilt || !model.IsTestUser()) return false;
    engine::Debug::LogWarning(kClearedWarning);
    model.SetIsTestUser(false);
    return true;
}

void TestUserGuardInstaller::InstallBindings(di::Container& container) {
    container.Bind<TestUserGuard>().AsSingle().NonLazy();
}

}  // namespace pev
