/*
 * Resolves a sound in two steps: GameAudio finds the dictionary, then the dictionary finds the
 * event. A miss in either step is logged and returned as null or as an empty reference, not
 * thrown, so callers test the result.
 */
#include "ui/audio/audio_dictionary.h"

#include "platform/engine/debug.h"

namespace pev {

EventReference MiddlewareAudioDictionary::GetSound(const std::string& soundName) const {
    const auto it = soundDictionary.find(soundName);
    if (it == soundDictionary.end()) {
        engine::Debug::LogError(std::string(kMissingSound) + soundName);
        return {};
    }
    return it->second;
}

void MiddlewareAudioDictionary::AddSoundToDictionary(const std::string& soundName) {
    if (soundName.empty()) {
        engine::Debug::LogError(kEmptyName);
        return;
    }
    // Text that does not parse as a guid is refused here too, as IsNull goes by the parsed id.
    if (itemEventReference.IsNull()) {
        engine::Debug::LogError(kEmptyReference);
        return;
    }
    soundDictionary[soundName] = itemEventReference;
}

AudioDictionary* GameAudio::GetAudioDictionary(const std::string& dictionaryName) const {
    const auto it = audioListDictionary.find(dictionaryName);
    if (it == audioListDictionary.end() || !it->second) {
        engine::Debug::LogError(kMissingDictionary);
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace pev
