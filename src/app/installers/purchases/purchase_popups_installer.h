#pragma once

#include "platform/di/installer.h"

namespace pev {

// The purchase popup router of a scene, beside its popup manager: the popup stack belongs to
// the UI subsystem, which may not name purchases, so the composition root adds this row.
class PurchasePopupsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
