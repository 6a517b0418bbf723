/*
 * Adds the popover and feature service installers to the scene context, then creates one lock
 * object carrying the activator, the deactivator and the interaction blocker. The first two are
 * handed to the map UI installer, which must already be on the context for that.
 */
#include "app/scene_builders/map_features_builder.h"

#include "app/installers/ui/map_feature_services_installer.h"
#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/installers/ui/popover_provider_installer.h"
#include "platform/engine/game_object.h"
#include "ui/buttons/map_buttons/map_button.h"

namespace pev {

void MapFeaturesBuilder::Build(engine::GameObject& sceneContext) {
    sceneContext.AddComponent<PopoverProviderInstaller>();
    sceneContext.AddComponent<MapFeatureServicesInstaller>();

    // The feature buttons add themselves to these lists as their features arrive.
    auto* lock = engine::GameObject::Create(kButtonLockName);
    auto* activator = lock->AddComponent<MapButtonsActivator>();
    auto* deactivator = lock->AddComponent<MapButtonDeactivator>();
    lock->AddComponent<ConceptInteractionBlocker>();
    // Without this installer the lock object is still created, but its components are not handed
    // on.
    if (auto* mapUi = sceneContext.GetComponent<MapUIManagerInstaller>()) {
        mapUi->_buttonActivator = activator;
        mapUi->_buttonDeactivator = deactivator;
    }
}

}  // namespace pev
