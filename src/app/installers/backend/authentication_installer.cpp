/*
 * Binds three account-provider connections, one shared instance each, resolvable by the class
 * itself or by its interfaces.
 */
#include "app/installers/backend/authentication_installer.h"

#include "backend/providers/apple_connection.h"
#include "backend/providers/facebook_connection.h"
#include "backend/providers/google_connection.h"
#include "platform/di/container.h"

namespace pev {

void AuthenticationInstaller::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<FacebookConnection>().AsSingle();
    // This and the next are created with the container, while the Facebook connection waits until
    // something first resolves it.
    Container.BindInterfacesAndSelfTo<GoogleConnection>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<AppleConnection>().AsSingle().NonLazy();
}

}  // namespace pev
