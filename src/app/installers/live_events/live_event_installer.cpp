/*
 * Binds the bundle downloader as a single instance that is made during the container build,
 * without waiting for a request.
 */
#include "app/installers/live_events/live_event_installer.h"

#include "live_events/schedule/live_event_bundle_downloader.h"
#include "platform/di/container.h"

namespace pev {

void LiveEventInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<LiveEventBundleDownloader>().AsSingle().NonLazy();
}

}  // namespace pev
