#pragma once

#include "ui/audio/audio_controller.h"

namespace pev {

// A sound service that only writes what it was asked to the log (no binding uses it; a tool
// or a test can put it in place of the real one).
class NullAudioController : public AudioController {
  public:
    NullAudioController() : AudioController(nullptr) {}

    void PlayOneShot(const std::string& dictionaryName, const std::string& soundName) override;
    void MuteStatus(bool mute) override;
    void PlayLoopedSound(const std::string& dictionaryName, const std::string& soundName) override;
    void StopLoopedSound(const std::string& dictionaryName, const std::string& soundName) override;
    void StartGameSceneSounds() override;
    void StopGameSceneSounds() override;
    void PlayMainSceneMusic() override;
    void PlayGameSceneMusic() override;
    void SetMainSceneMusic() override;
    void SetGameSceneMusic() override;
};

}  // namespace pev
