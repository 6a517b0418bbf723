#include "app/installers/ui/audio_manager_installer.h"

#include "platform/di/container.h"
#include "ui/audio/middleware_audio_controller.h"

namespace pev {

void AudioManagerInstaller::InstallBindings(di::Container& Container) {
    Container.Bind<AudioController>()
        .To<MiddlewareAudioController>()
        .AsSingle()
        .NonLazy()
        .WithArguments(_gameAudio);
    // The same object, so the container unsubscribes it when the project context ends.
    Container.Bind<di::IDisposable>().To<MiddlewareAudioController>().AsSingle();
}

}  // namespace pev
