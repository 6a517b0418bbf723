#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ui/audio/audio_dictionary.h"

namespace pev {

// The sound service of the whole run, made when the project container is built, over the
// editor-set catalogue.
class AudioManagerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultGameAudio = "audio/GameAudio";

    void InstallBindings(di::Container& Container) override;

    engine::Ref<GameAudio> _gameAudio;
};

}  // namespace pev
