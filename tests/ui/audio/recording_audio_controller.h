#pragma once

#include <string>
#include <vector>

#include "ui/audio/audio_controller.h"

namespace pev::test {

// A sound service that keeps every one-shot asked for ("UISounds/buttonSound"), in order,
// in its own list and, when given, in a journal shared with other recorders.
class RecordingAudioController : public AudioController {
  public:
    explicit RecordingAudioController(std::vector<std::string>* journal = nullptr)
        : AudioController(nullptr), journal_(journal) {}

    void PlayOneShot(const std::string& dictionaryName, const std::string& soundName) override {
        played.push_back(dictionaryName + "/" + soundName);
        if (journal_) journal_->push_back(played.back());
    }
    void MuteStatus(bool) override {}
    void PlayLoopedSound(const std::string&, const std::string&) override {}
    void StopLoopedSound(const std::string&, const std::string&) override {}
    void StartGameSceneSounds() override {}
    void StopGameSceneSounds() override {}
    void PlayMainSceneMusic() override {}
    void PlayGameSceneMusic() override {}
    void SetMainSceneMusic() override {}
    void SetGameSceneMusic() override {}

    std::vector<std::string> played;

  private:
    std::vector<std::string>* journal_;
};

}  // namespace pev::test
