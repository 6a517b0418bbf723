#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "platform/di/installer.h"
#include "qa/qa_build.h"

namespace pev {

// Only a build with the QA panel has test users. Elsewhere a saved test-user flag (an edited
// save) is cleared as the game starts, before the server pair or the content path read it.
class TestUserGuard {
  public:
    static constexpr const char* kClearedWarning =
        "TestUserGuard | This build has no QA panel; the saved test-user flag is cleared.";

    PEV_INJECT(TestUserGuard, std::shared_ptr<CoreDataModel> coreDataModel);

    // Clears the flag unless the panel is built; answers whether it cleared it.
    static bool ClearUnlessPanelBuilt(CoreDataModel& model, bool panelBuilt = kQaPanelBuilt);
};

// Binds the guard, created at once; goes right after the player's models.
class TestUserGuardInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& container) override;
};

}  // namespace pev
