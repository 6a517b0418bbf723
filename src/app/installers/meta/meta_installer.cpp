/*
 * Publishes objects that already exist in the map scene to its container, and adds two services
 * that the container makes itself. Each object goes through the same two steps: it is bound as an
 * instance, then queued so that its own dependencies are injected. Both steps sit under one check
 * of the field, so no empty reference is bound or queued here.
 */
#include "app/installers/meta/meta_installer.h"

#include "app/installers/meta/room_photo_capture.h"
#include "economy/inout/targets/in_out_targets.h"
#include "levelend/level_play/open_level_play_popup_button_listener.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/concept_player_input_listener.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "ui/audio/audio_controller.h"
#include "ui/views/concept_references.h"

namespace pev {

void MetaInstaller::InstallBindings(di::Container& Container) {
    if (_conceptLoader) {
        Container.BindInterfacesAndSelfTo<ConceptLoader>().FromInstance(_conceptLoader);
        Container.QueueForInject(_conceptLoader);
    }
    if (_conceptQuestParticleTargetProvider) {
        Container.BindInterfacesAndSelfTo<ConceptQuestParticleTargetProvider>()
            .FromInstance(_conceptQuestParticleTargetProvider)
            .AsSingle();
        Container.QueueForInject(_conceptQuestParticleTargetProvider);
    }
    if (openLevelPlayPopupButton) {
        Container.BindInterfacesAndSelfTo<OpenLevelPlayPopupButtonListener>()
            .FromInstance(openLevelPlayPopupButton)
            .AsSingle();
        Container.QueueForInject(openLevelPlayPopupButton);
    }
    // The only field whose absence is logged; the other four are skipped silently.
    if (_metaLevelButtonTarget) {
        Container.BindInterfacesAndSelfTo<BossterInOutTarget>()
            .FromInstance(_metaLevelButtonTarget)
            .AsSingle();
        Container.QueueForInject(_metaLevelButtonTarget);
    } else {
        engine::Debug::LogError(kNoLevelButtonTarget);
    }
    // Users ask for IRoomPhotoCapture, so they need not know that the photo comes from the main
    // camera.
    Container.Bind<IRoomPhotoCapture>().To<MainCameraRoomPhotoCapture>().AsSingle();
    Container.Bind<ConceptPlayerInputListener>().AsCached();
    // Bound under its own type only, so unlike the instances above it cannot be requested through
    // an interface.
    if (_conceptReferenceHolder) {
        Container.Bind<ConceptReferenceHolder>()
            .FromInstance(_conceptReferenceHolder)
            .AsSingle()
            .NonLazy();
        Container.QueueForInject(_conceptReferenceHolder);
    }
}

}  // namespace pev
