/*
 * Puts the report script on the installer's own object, and separately passes a scene's popup
 * manager to the middle man when that scene's container is built.
 */
#include "app/installers/backend/user_report_installer.h"

#include <memory>

#include "backend/contact/user_reporting_middle_men.h"
#include "backend/contact/user_reporting_script.h"
#include "platform/di/container.h"

namespace pev {

namespace {

// Made once per scene container; it exists only to hand the scene's popups over.
struct ContactPopupsHandOver {};

}  // namespace

void UserReportInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<UserReportingScript>()
        .FromNewComponentOn(gameObject())
        .AsSingle()
        .NonLazy();
}

void UserReportInstaller::HandPopupsToScene(di::Container& Container) {
    // Nothing needs the bound object itself: NonLazy makes the factory run at build time, after
    // the scene's bindings are in place.
    Container.Bind<ContactPopupsHandOver>()
        .FromMethod([](di::InjectionContext& context) {
            auto& container = context.Container();
            auto middleMan = container.TryResolve<UserReportingAndPopupManagerMiddleMan>();
            auto popups = container.TryResolve<PopupManager>();
            // If either one is missing the hand-over is skipped, and the marker is still returned.
            if (middleMan && popups) middleMan->UsePopupManager(popups);
            return std::make_shared<ContactPopupsHandOver>();
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
