#include "app/installers/ui/ui_neighbour_services_installer.h"

#include "app/installers/backend/user_report_installer.h"
#include "economy/inout/local_in_out_controller.h"
#include "platform/di/container.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/services/silent_audio_controller.h"

namespace pev {

void UiNeighbourServicesInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<InOutController<ConsumableData>>()
        .To<LocalConsumableInOutController>()
        .AsSingle()
        .IfNotBound();
    // The contact form's script is the project's; its popups open in this scene.
    UserReportInstaller::HandPopupsToScene(Container);
    // The app's sound service, when there is one, is the project's; never shadow it.
    if (!Container.HasBinding<AudioController>())
        Container.Bind<AudioController>().To<SilentAudioController>().AsSingle();
}

}  // namespace pev
