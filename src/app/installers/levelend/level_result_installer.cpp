/*
 * Binds the level-result model, which comes from its data provider, and the recorder, each shared
 * through the container.
 */
#include "app/installers/levelend/level_result_installer.h"

#include "app/installers/binding_idioms.h"
#include "levelend/results/level_result_data_model.h"
#include "levelend/results/level_result_data_provider.h"
#include "levelend/results/level_result_recorder.h"
#include "platform/di/container.h"

namespace pev {

void LevelResultInstaller::InstallBindings(di::Container& Container) {
    BindingIdioms::BindModelFromProvider<LevelResultDataProvider, LevelResultDataModel>(Container);
    // Bound by its interfaces only, so a request for LevelResultRecorder itself is not served by
    // this binding.
    Container.BindInterfacesTo<LevelResultRecorder>().AsSingle();
}

}  // namespace pev
