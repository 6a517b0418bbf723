/*
 * Plays sounds and music through the audio middleware, and keeps them in step with the player's
 * settings and the active scene. One-shots and loops go from names to an event id through SoundId
 * and are dropped when that id is empty. Music runs on two emitters that survive scene loads: a
 * scene load picks one and stops the other, while a settings change stops both or restarts the one
 * that fits the active scene. The mute flags of the base class are refreshed in
 * CheckSoundsEnabled, and the play methods read them from there.
 */
#include "ui/audio/middleware_audio_controller.h"

#include "foundation/scenes/level_scene_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/runtime.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

// The asset stays owned by the asset library; the base only reads it.
std::shared_ptr<GameAudio> Borrowed(const engine::Ref<GameAudio>& gameAudio) {
    // The deleter does nothing, so this pointer never frees the asset and does not keep it alive
    // either. An unset reference gives a pointer that tests false, which SoundId checks for.
    return std::shared_ptr<GameAudio>(gameAudio.Get(), [](GameAudio*) {});
}

std::string ActiveSceneName() {
    auto* runtime = engine::Runtime::Current();
    return runtime ? runtime->Scenes().GetActiveScene().name() : std::string();
}

}  // namespace

MiddlewareAudioController::MiddlewareAudioController(
    engine::Ref<GameAudio> gameAudio, std::shared_ptr<di::IInstantiator> diContainer,
    std::shared_ptr<SettingsDataModel> settingsDataModel)
    : AudioController(Borrowed(gameAudio)),
      _diContainer(std::move(diContainer)),
      _settingsDataModel(std::move(settingsDataModel)),
      middleware_(sdk::IAudioMiddleware::Instance()) {
    // The emitters come first because CheckSoundsEnabled and the scene handler below look them up
    // by name.
    CreateEmitter(kMapEmitter);
    CreateEmitter(kGameEmitter);
    _mapMusicEmitter = emitters_[kMapEmitter];
    _gameMusicEmitter = emitters_[kGameEmitter];
    auto* listenerObject = engine::GameObject::Create(kListenerObject);
    engine::Object::KeepAcrossSceneLoads(listenerObject);
    listener_ = engine::Ref<sdk::AudioListener>(
        _diContainer->InstantiateComponent<sdk::AudioListener>(*listenerObject));
    if (_settingsDataModel) {
        // There is no earlier state at start, so the model stands for both arguments; the second
        // one is not read.
        CheckSoundsEnabled(*_settingsDataModel, *_settingsDataModel);
        settingsChanged_ = _settingsDataModel->OnChanged(
            [this](SettingsDataModel& updated, const SettingsDataModel& old) {
                CheckSoundsEnabled(updated, old);
            });
    }
    if (auto* runtime = engine::Runtime::Current())
        sceneLoaded_ = runtime->Scenes().SceneLoaded().Subscribe(
            [this](engine::Scene scene, engine::LoadSceneMode mode) {
                OnSceneLoaded(scene, mode);
            });
}

MiddlewareAudioController::~MiddlewareAudioController() {
    Dispose();
}

void MiddlewareAudioController::Dispose() {
    // Both handlers capture this, so they have to be gone before the object is; the destructor
    // calls Dispose for that reason.
    settingsChanged_.Reset();
    sceneLoaded_.Reset();
}

// Each failed lookup ends in the empty id, which callers take as nothing to play.
Guid MiddlewareAudioController::SoundId(const std::string& dictionaryName,
                                        const std::string& soundName) const {
    if (!_gameAudio) {
        engine::Debug::LogError(GameAudio::kMissingDictionary);
        return Guid::Empty();
    }
    auto* dictionary = _gameAudio->GetAudioDictionary(dictionaryName);
    if (dictionary == nullptr) return Guid::Empty();
    return dictionary->GetSound(soundName).Id();
}

void MiddlewareAudioController::PlayOneShot(const std::string& dictionaryName,
                                            const std::string& soundName) {
    // Tested before the lookup, so a missing sound is not logged while sound is off.
    if (SoundMuted()) return;
    const Guid id = SoundId(dictionaryName, soundName);
    if (!id.IsEmpty()) middleware_->PlayOneShot(id);
}

void MiddlewareAudioController::MuteStatus(bool mute) {
    if (MusicMuted() && SoundMuted()) return;
    middleware_->MuteAllEvents(mute);
}

void MiddlewareAudioController::PlayLoopedSound(const std::string& dictionaryName,
                                                const std::string& soundName) {
    // A loop asked for while sound is off is neither started nor remembered. Only loops already
    // running come back when sound is switched on.
    if (SoundMuted()) return;
    const Guid id = SoundId(dictionaryName, soundName);
    if (id.IsEmpty()) return;
    auto it = loopedSound.find(id);
    if (it == loopedSound.end()) {
        const auto instance = middleware_->CreateInstance(id);
        // Zero means that no instance was made. Nothing is remembered then, so the next call tries
        // again.
        if (instance == 0) return;
        it = loopedSound.emplace(id, instance).first;
    }
    middleware_->Start(it->second);
}

void MiddlewareAudioController::StopLoopedSound(const std::string& dictionaryName,
                                                const std::string& soundName) {
    // There is no mute test here, as a loop silenced by the settings must still be stopped and
    // released. An empty id finds nothing, because PlayLoopedSound never stores one.
    const Guid id = SoundId(dictionaryName, soundName);
    const auto it = loopedSound.find(id);
    if (it == loopedSound.end()) return;
    middleware_->Stop(it->second, true);
    middleware_->Release(it->second);
    // The entry goes with its released instance, so the next PlayLoopedSound creates a fresh one.
    // Callers share the instance, so one stop ends the loop for all of them.
    loopedSound.erase(it);
}

sdk::AudioInstanceId MiddlewareAudioController::LoopedInstance(const std::string& dictionaryName,
                                                               const std::string& soundName) const {
    const auto it = loopedSound.find(SoundId(dictionaryName, soundName));
    return it == loopedSound.end() ? 0 : it->second;
}

void MiddlewareAudioController::StartGameSceneSounds() {
    PlayGameSceneMusic();
}

void MiddlewareAudioController::StopGameSceneSounds() {
    StopEmitter(kGameEmitter);
}

void MiddlewareAudioController::PlayMainSceneMusic() {
    // The level music is stopped before the map music starts, so the two do not play together.
    StopEmitter(kGameEmitter);
    if (MusicMuted()) StopEmitter(kMapEmitter);
    SetMainSceneMusic();
}

void MiddlewareAudioController::PlayGameSceneMusic() {
    StopEmitter(kMapEmitter);
    if (MusicMuted()) StopEmitter(kGameEmitter);
    SetGameSceneMusic();
}

void MiddlewareAudioController::SetMainSceneMusic() {
    auto* emitter = GetEmitter(kMapEmitter);
    if (emitter == nullptr) return;
    // The event is set even while music is off. CheckSoundsEnabled can then start this emitter
    // when music is switched on, as it plays only an emitter that has an event.
    emitter->SetEvent(SoundId(kMusicDictionary, kMapMusic));
    if (!MusicMuted() && emitter->HasEvent()) emitter->Play();
}

void MiddlewareAudioController::SetGameSceneMusic() {
    auto* emitter = GetEmitter(kGameEmitter);
    if (emitter == nullptr) return;
    emitter->SetEvent(SoundId(kMusicDictionary, kGameMusic));
    if (!MusicMuted() && emitter->HasEvent()) emitter->Play();
}

void MiddlewareAudioController::StopAllEmitters() {
    for (auto& [name, emitter] : emitters_)
        if (emitter && emitter->HasEvent()) emitter->Stop();
}

void MiddlewareAudioController::StopEmitter(const std::string& emitterName) {
    if (auto* emitter = GetEmitter(emitterName)) emitter->Stop();
}

void MiddlewareAudioController::CreateEmitter(const std::string& emitterName) {
    // A second request for the same name keeps the first emitter, so its object is not orphaned
    // and its music is not cut.
    if (emitters_.contains(emitterName)) {
        engine::Debug::LogError("Audio Manager || " + emitterName + " Emitter already exist");
        return;
    }
    auto* object = engine::GameObject::Create(emitterName);
    // Made while some scene is active: kept, so a scene change does not take the music.
    engine::Object::KeepAcrossSceneLoads(object);
    emitters_[emitterName] = engine::Ref<sdk::AudioEventEmitter>(
        _diContainer->InstantiateComponent<sdk::AudioEventEmitter>(*object));
}

sdk::AudioEventEmitter* MiddlewareAudioController::GetEmitter(
    const std::string& emitterName) const {
    const auto it = emitters_.find(emitterName);
    if (it == emitters_.end() || !it->second) {
        engine::Debug::LogError("Audio Manager || " + emitterName +
                                " Emitter not exist returning null");
        return nullptr;
    }
    return it->second.Get();
}

void MiddlewareAudioController::SetLoopsMuted(bool muted) {
    // CheckSoundsEnabled compares this with the sound switch, so instances are touched only when
    // the switch flips. Loops created later need no mute, as PlayLoopedSound starts none while
    // sound is off.
    loopsMuted_ = muted;
    for (const auto& [id, instance] : loopedSound) middleware_->SetInstanceMuted(instance, muted);
}

void MiddlewareAudioController::CheckSoundsEnabled(const SettingsDataModel& updated,
                                                   const SettingsDataModel&) {
    // Only a volume of exactly zero counts as off: with music 0 and sound 0.5, music is muted and
    // sounds still play.
    SetMusicMuted(updated.Music() == 0.0f);
    SetSoundMuted(updated.Sound() == 0.0f);
    // Running loops follow the sound switch (they are sound, not music).
    if (SoundMuted() != loopsMuted_) SetLoopsMuted(SoundMuted());

    if (MusicMuted()) {
        StopEmitter(kMapEmitter);
        StopEmitter(kGameEmitter);
        return;
    }
    const std::string active = ActiveSceneName();
    sdk::AudioEventEmitter* emitter = nullptr;
    if (active == SceneNames::Map)
        emitter = GetEmitter(kMapEmitter);
    else if (LevelSceneNames::IsLevelScene(active))
        emitter = GetEmitter(kGameEmitter);
    // The IsPlaying test keeps a change of some other setting, such as the sound volume, from
    // restarting music that is already running.
    if (emitter != nullptr && emitter->HasEvent() && !emitter->IsPlaying()) emitter->Play();
}

void MiddlewareAudioController::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode) {
    // A scene that is neither the map nor a level leaves the music as it was.
    if (scene.name() == SceneNames::Map)
        PlayMainSceneMusic();
    else if (LevelSceneNames::IsLevelScene(scene.name()))
        PlayGameSceneMusic();
}

}  // namespace pev
