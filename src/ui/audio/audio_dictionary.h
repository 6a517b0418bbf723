#pragma once

#include <map>
#include <string>

#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "ui/audio/event_reference.h"

namespace pev {

// A group of named sounds ("UISounds").
class AudioDictionary : public engine::DataAsset {
  public:
    // The sound's event; a missing name is logged and gives the empty reference.
    virtual EventReference GetSound(const std::string& soundName) const = 0;
};

// The dictionary over the audio middleware: sound name to event.
class MiddlewareAudioDictionary : public AudioDictionary {
  public:
    static constexpr const char* kMissingSound =
        "Audio Manager || Sound does not contains in the dictionary ";
    static constexpr const char* kEmptyName = "Sound name cannot be empty";
    static constexpr const char* kEmptyReference = "Event reference cannot be null";

    EventReference GetSound(const std::string& soundName) const override;
    // Editor aid: adds soundName with itemEventReference.
    void AddSoundToDictionary(const std::string& soundName);

    std::map<std::string, EventReference> soundDictionary;
    EventReference itemEventReference;
};

// The sound catalogue: dictionary name to dictionary.
class GameAudio : public engine::DataAsset {
  public:
    static constexpr const char* kMissingDictionary =
        "Audio Manager || Audio dictionary cannot found";

    // The dictionary, or null (logged).
    AudioDictionary* GetAudioDictionary(const std::string& dictionaryName) const;

    std::map<std::string, engine::Ref<AudioDictionary>> audioListDictionary;
};

}  // namespace pev
