/*
 * Binds the play-on's data model through its provider, and its state through interfaces.
 */
#include "app/installers/levelend/play_on_common_installer.h"

#include "app/installers/binding_idioms.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_common_data_provider.h"
#include "levelend/play_on/play_on_common_state.h"
#include "platform/di/container.h"

namespace pev {

void PlayOnCommonInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindModelFromProvider<PlayOnCommonDataProvider, PlayOnCommonDataModel>(
        Container);
    // Asking for PlayOnCommonState by its own type finds no binding here; it is created on first
    // request.
    Container.BindInterfacesTo<PlayOnCommonState>().AsSingle();
}

}  // namespace pev
