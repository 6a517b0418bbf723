/*
 * Serves the LoadingToGameManager that already sits on the loading overlay instead of creating
 * one. The factory resolves the overlay's controller and takes the component from the same object.
 */
#include "app/installers/core/loading_to_game_manager_installer.h"

#include "foundation/models/core_data_model.h"
#include "platform/di/container.h"
#include "platform/di/resolve_error.h"
#include "platform/engine/game_object.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/loading/loading_to_game_manager.h"
#include "startup/scenes/scene_loader.h"

namespace pev {

void LoadingToGameManagerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<LoadingToGameManager>()
        .FromMethod([](di::InjectionContext& context) {
            auto overlay = context.Container().Resolve<LoadingScreenController>();
            auto* manager = overlay->GetComponent<LoadingToGameManager>();
            // Throwing makes a wrongly set up overlay fail at the resolve, with a message that
            // names the cause, instead of handing a null manager to its users.
            if (!manager) throw di::ResolveError(kNotOnOverlay);
            return manager;
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
