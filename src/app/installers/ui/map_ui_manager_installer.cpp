/*
 * Publishes the map scene's existing UI objects to the container, so that other code can ask for
 * them by type. Each reference is optional: an unset one is skipped without a log and its type
 * gets no binding here. InOutControllerReferences is the exception, since the container creates it
 * and it is bound in every case.
 */
#include "app/installers/ui/map_ui_manager_installer.h"

#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "platform/di/container.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/map_buttons/map_button.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/toolkit/i_concept_loader.h"
#include "ui/toolkit/state_modifiers/concept_slide_listed_items.h"
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"

namespace pev {

void MapUIManagerInstaller::InstallBindings(di::Container& Container) {
    if (_sliderMenuController) {
        Container.Bind<SliderMenuController>().FromInstance(_sliderMenuController).NonLazy();
        // FromInstance hands over an object the container did not build, so its injection is
        // requested separately. Queuing it, rather than injecting at once, lets it depend on
        // bindings made later in the installation.
        Container.QueueForInject(_sliderMenuController);
    }
    // The two meta button slides are bound only; unlike the other objects here, they are not
    // queued for injection.
    if (_slideInMetaButtons)
        Container.Bind<SlideInMetaButtons>().FromInstance(_slideInMetaButtons).NonLazy();
    if (_slideOutMetaButtons)
        Container.Bind<SlideOutMetaButtons>().FromInstance(_slideOutMetaButtons).NonLazy();
    if (_slideListed) {
        Container.Bind<ConceptSlideListedItems>().FromInstance(_slideListed).NonLazy();
        Container.QueueForInject(_slideListed);
    }
    Container.Bind<InOutControllerReferences>().AsSingle().NonLazy().OnInstantiated(
        [holder = _inOutMapTargetReferenceHolder](InOutControllerReferences& references) {
            // Runs when the references object is created. The lambda holds its own copy of the
            // holder reference, taken at installation, and passes it on even if it is unset, so
            // readers must expect an empty InOutReferenceHolder.
            references.InOutReferenceHolder = holder;
        });
    if (_inOutMapTargetReferenceHolder) {
        Container.Bind<InOutMapTargetReferenceHolder>()
            .FromInstance(_inOutMapTargetReferenceHolder)
            .AsTransient()
            .NonLazy();
        Container.QueueForInject(_inOutMapTargetReferenceHolder);
    }
    if (_buttonDeactivator) {
        Container.Bind<MapButtonDeactivator>().FromInstance(_buttonDeactivator).NonLazy();
        Container.QueueForInject(_buttonDeactivator);
    }
    if (_buttonActivator) {
        Container.Bind<MapButtonsActivator>().FromInstance(_buttonActivator).NonLazy();
        Container.QueueForInject(_buttonActivator);
    }
    if (_levelButtonActivator) {
        Container.Bind<LevelButtonActivator>().FromInstance(_levelButtonActivator).NonLazy();
        Container.QueueForInject(_levelButtonActivator);
    }
}

}  // namespace pev
