#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/models/settings_data_model.h"
#include "platform/base/event.h"
#include "platform/base/guid.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/audio_middleware.h"
#include "ui/audio/audio_controller.h"
#include "ui/audio/audio_dictionary.h"

namespace pev {

// The sound service over the audio middleware: one-shots at the world origin, looped
// instances remembered per event (two callers share one), and the map and level music on
// their own emitters. It follows the music and sound settings at once and the scene loads;
// it lives in the project context. A running loop is muted while sound is off and audible
// again when it comes back on; that mute is apart from MuteStatus (ads).
class MiddlewareAudioController : public AudioController, public di::IDisposable {
  public:
    static constexpr const char* MainSceneName = "Map";
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* kMapEmitter = "MapEmitter";
    static constexpr const char* kGameEmitter = "GameEmitter";
    static constexpr const char* kListenerObject = "AudioListener";
    static constexpr const char* kMusicDictionary = "BackgroundSounds";
    static constexpr const char* kMapMusic = "mapBackgroundDefaultMusic";
    static constexpr const char* kGameMusic = "gamePlayBackgroundMusic";

    PEV_INJECT(MiddlewareAudioController, engine::Ref<GameAudio> gameAudio,
               std::shared_ptr<di::IInstantiator> diContainer,
               std::shared_ptr<SettingsDataModel> settingsDataModel);
    ~MiddlewareAudioController() override;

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

    void Dispose() override;
    void StopAllEmitters();

    void CreateEmitter(const std::string& emitterName);
    // The emitter of that name, or null (logged).
    sdk::AudioEventEmitter* GetEmitter(const std::string& emitterName) const;
    void CheckSoundsEnabled(const SettingsDataModel& updated, const SettingsDataModel& old);
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);

    // The instance of a remembered loop, or 0.
    sdk::AudioInstanceId LoopedInstance(const std::string& dictionaryName,
                                        const std::string& soundName) const;

  private:
    Guid SoundId(const std::string& dictionaryName, const std::string& soundName) const;
    void SetLoopsMuted(bool muted);
    void StopEmitter(const std::string& emitterName);

    std::shared_ptr<di::IInstantiator> _diContainer;
    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    std::shared_ptr<sdk::IAudioMiddleware> middleware_;
    std::map<std::string, engine::Ref<sdk::AudioEventEmitter>> emitters_;
    engine::Ref<sdk::AudioEventEmitter> _mapMusicEmitter;
    engine::Ref<sdk::AudioEventEmitter> _gameMusicEmitter;
    engine::Ref<sdk::AudioListener> listener_;
    std::map<Guid, sdk::AudioInstanceId> loopedSound;
    bool loopsMuted_ = false;
    Subscription settingsChanged_;
    Subscription sceneLoaded_;
};

}  // namespace pev
