/*
 * Answers each sound request with one log line that carries the sound name or mute value where
 * there is one. Nothing is played and nothing is remembered, so a stop is logged whether or not a
 * start came before it.
 */
#include "ui/audio/null_audio_controller.h"

#include "platform/engine/debug.h"

namespace pev {

using engine::Debug;

// The dictionary name is not logged, so equal sound names from two dictionaries give the same
// line.
void NullAudioController::PlayOneShot(const std::string&, const std::string& soundName) {
    Debug::Log("Play sound : " + soundName);
}
void NullAudioController::MuteStatus(bool mute) {
    // The value is only printed; MusicMuted and SoundMuted stay false.
    Debug::Log(std::string("Set Muted :") + (mute ? "True" : "False"));
}
void NullAudioController::PlayLoopedSound(const std::string&, const std::string& soundName) {
    Debug::Log("Play looped sound : " + soundName);
}
void NullAudioController::StopLoopedSound(const std::string&, const std::string& soundName) {
    Debug::Log("Stop looped sound : " + soundName);
}
void NullAudioController::StartGameSceneSounds() {
    Debug::Log("Start game scene sounds ");
}
void NullAudioController::StopGameSceneSounds() {
    Debug::Log("Stop game scene sounds ");
}
void NullAudioController::PlayMainSceneMusic() {
    Debug::Log("Play Main scene music");
}
void NullAudioController::PlayGameSceneMusic() {
    Debug::Log("Play Game scene music");
}
void NullAudioController::SetMainSceneMusic() {
    Debug::Log("Set Main scene music");
}
void NullAudioController::SetGameSceneMusic() {
    Debug::Log("Set Game scene music");
}

}  // namespace pev
