/*
 * Offers the preview scene's controller to its container, if one is set, and binds the tap
 * listener.
 */
#include "app/installers/meta/concept_preview_installer.h"

#include "meta/preview/concept_preview_controller.h"
#include "meta/room/concept_player_input_listener.h"
#include "platform/di/container.h"

namespace pev {

void ConceptPreviewInstaller::InstallBindings(di::Container& Container) {
    // With the field empty both rows are skipped, and the listener below is still bound.
    if (_conceptPreviewController) {
        Container.Bind<ConceptPreviewController>().FromInstance(_conceptPreviewController);
        Container.QueueForInject(_conceptPreviewController);
    }
    Container.Bind<ConceptPlayerInputListener>().AsCached();
}

}  // namespace pev
