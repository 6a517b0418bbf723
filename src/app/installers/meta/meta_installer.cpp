#include "app/installers/meta/meta_installer.h"

#include "economy/inout/targets/in_out_targets.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "meta/room/concept_player_input_listener.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void MetaInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<ConceptPlayerInputListener>().AsCached();
    if (openLevelPlayPopupButton) {
        Container.BindInterfacesAndSelfTo<OpenLevelPlayPopupButtonListener>()
            .FromInstance(openLevelPlayPopupButton)
            .AsSingle();
        Container.QueueForInject(openLevelPlayPopupButton);
    }
    if (!_metaLevelButtonTarget) {
        engine::Debug::LogError("MetaInstaller | the level button's flight target is not set");
        return;
    }
    Container.BindInterfacesAndSelfTo<BossterInOutTarget>()
        .FromInstance(_metaLevelButtonTarget)
        .AsSingle();
    Container.QueueForInject(_metaLevelButtonTarget);
}

}  // namespace pev
