/*
 * Gives game code one interface for sounds and music, and holds the two mute flags for its
 * implementations. Both flags start false and change only through the protected setters; the base
 * stores them but does not act on them, so each implementation has to test them before it plays.
 */
#pragma once

#include <memory>
#include <string>

namespace pev {

class GameAudio;

// The one sound service. Callers name a sound by its dictionary ("UISounds") and its name
// in it ("buttonSound"); music and sound follow the player's settings.
class AudioController {
  public:
    // A null catalogue is accepted, and NullAudioController passes one, so code that reads
    // _gameAudio checks it first.
    explicit AudioController(std::shared_ptr<GameAudio> gameAudio)
        : _gameAudio(std::move(gameAudio)) {}
    virtual ~AudioController() = default;

    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    bool MusicMuted() const { return _musicMuted; }
    bool SoundMuted() const { return _soundMuted; }

    virtual void PlayOneShot(const std::string& dictionaryName, const std::string& soundName) = 0;
    virtual void MuteStatus(bool mute) = 0;
    virtual void PlayLoopedSound(const std::string& dictionaryName,
                                 const std::string& soundName) = 0;
    virtual void StopLoopedSound(const std::string& dictionaryName,
                                 const std::string& soundName) = 0;
    virtual void StartGameSceneSounds() = 0;
    virtual void StopGameSceneSounds() = 0;
    virtual void PlayMainSceneMusic() = 0;
    virtual void PlayGameSceneMusic() = 0;
    virtual void SetMainSceneMusic() = 0;
    virtual void SetGameSceneMusic() = 0;

  protected:
    void SetMusicMuted(bool value) { _musicMuted = value; }
    void SetSoundMuted(bool value) { _soundMuted = value; }

    // Shared by type only: the pointer may be a borrowed one that does not keep the catalogue
    // alive.
    std::shared_ptr<GameAudio> _gameAudio;

  private:
    bool _musicMuted = false;
    bool _soundMuted = false;
};

}  // namespace pev
