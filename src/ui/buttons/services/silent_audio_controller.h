#pragma once

#include <string>

#include "ui/audio/audio_controller.h"

namespace pev {

// Plays nothing: the stand-in a scene binds while the app has no sound service, so its
// buttons and pager still work.
class SilentAudioController : public AudioController {
  public:
    SilentAudioController() : AudioController(nullptr) {}
    void PlayOneShot(const std::string&, const std::string&) override {}
    void MuteStatus(bool) override {}
    void PlayLoopedSound(const std::string&, const std::string&) override {}
    void StopLoopedSound(const std::string&, const std::string&) override {}
    void StartGameSceneSounds() override {}
    void StopGameSceneSounds() override {}
    void PlayMainSceneMusic() override {}
    void PlayGameSceneMusic() override {}
    void SetMainSceneMusic() override {}
    void SetGameSceneMusic() override {}
};

}  // namespace pev
