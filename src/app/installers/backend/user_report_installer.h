#pragma once

#include "platform/di/installer.h"

namespace pev {

// The contact form's report script, one for the app, on this installer's object.
class UserReportInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;

    // For a scene's container: once it is built, the form's popups open on that scene's
    // popup manager.
    static void HandPopupsToScene(di::Container& Container);
};

}  // namespace pev
