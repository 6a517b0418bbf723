/*
 * Records middleware calls as text and imitates their effect on a small table of instances,
 * without producing sound. Commands pass through Record, which both writes the line and tells the
 * caller whether to go on, so in failing mode the lines still appear while the state stays
 * unchanged. Queries read the state and leave no line. Instance state and the global mute, pause
 * and suspend flags are kept apart and meet only in IsAudible.
 */
#include "platform/sdk/audio_middleware_recording.h"

namespace pev::sdk {
namespace {
const char* Flag(bool value) {
    return value ? "true" : "false";
}
}  // namespace

// Falls back to the guid both for an event missing from the bank and for one listed without a
// name.
std::string RecordingAudioMiddleware::NameOf(const Guid& eventId) const {
    const auto* info = bank_.Find(eventId);
    return info && !info->name.empty() ? info->name : eventId.ToString();
}

// Returns false in failing mode, and callers must then leave their state as it was.
bool RecordingAudioMiddleware::Record(std::string line) {
    if (failing_) line += " failed";
    calls_.push_back(std::move(line));
    return !failing_;
}

RecordingAudioMiddleware::Instance* RecordingAudioMiddleware::Find(AudioInstanceId instance) {
    const auto it = instances_.find(instance);
    return it == instances_.end() ? nullptr : &it->second;
}

bool RecordingAudioMiddleware::PlayOneShot(const Guid& eventId) {
    if (!Record("PlayOneShot " + NameOf(eventId))) return false;
    oneShots_.push_back(eventId);
    return true;
}

AudioInstanceId RecordingAudioMiddleware::CreateInstance(const Guid& eventId) {
    // Failing is handled apart because a success line carries the new id: "CreateInstance x -> 1"
    // against "CreateInstance x failed". No id is used up by a failure. The bank is asked only for
    // the name, so an unlisted event gets an instance too.
    if (failing_) {
        Record("CreateInstance " + NameOf(eventId));
        return 0;
    }
    const AudioInstanceId id = nextId_++;
    instances_[id] = Instance{eventId};
    Record("CreateInstance " + NameOf(eventId) + " -> " + std::to_string(id));
    return id;
}

bool RecordingAudioMiddleware::Start(AudioInstanceId instance) {
    if (!Record("Start " + std::to_string(instance))) return false;
    auto* i = Find(instance);
    // An unknown id answers false, yet its line has no " failed", since that suffix marks only the
    // failing mode.
    if (i == nullptr) return false;
    i->playing = true;
    return true;
}

bool RecordingAudioMiddleware::Stop(AudioInstanceId instance, bool allowFadeOut) {
    if (!Record("Stop " + std::to_string(instance) + (allowFadeOut ? " fade" : " now")))
        return false;
    auto* i = Find(instance);
    if (i == nullptr) return false;
    i->playing = false;
    return true;
}

void RecordingAudioMiddleware::Release(AudioInstanceId instance) {
    // Erases the entry whether or not it is playing; a failing release keeps it.
    if (Record("Release " + std::to_string(instance))) instances_.erase(instance);
}

bool RecordingAudioMiddleware::SetInstanceMuted(AudioInstanceId instance, bool muted) {
    if (!Record("SetInstanceMuted " + std::to_string(instance) + " " + Flag(muted))) return false;
    auto* i = Find(instance);
    if (i == nullptr) return false;
    i->muted = muted;
    return true;
}

bool RecordingAudioMiddleware::IsInstanceMuted(AudioInstanceId instance) const {
    const auto it = instances_.find(instance);
    return it != instances_.end() && it->second.muted;
}

bool RecordingAudioMiddleware::IsPlaying(AudioInstanceId instance) const {
    const auto it = instances_.find(instance);
    return it != instances_.end() && it->second.playing;
}

// Beyond the instance's own state, the pause of all events and a suspended mixer also make it
// inaudible.
bool RecordingAudioMiddleware::IsAudible(AudioInstanceId instance) const {
    return IsPlaying(instance) && !IsInstanceMuted(instance) && !allMuted_ && !allPaused_ &&
           !suspended_;
}

void RecordingAudioMiddleware::MuteAllEvents(bool muted) {
    // The instances' own mute flags stay untouched, so lifting the global mute leaves individually
    // muted ones silent.
    if (Record(std::string("MuteAllEvents ") + Flag(muted))) allMuted_ = muted;
}

void RecordingAudioMiddleware::PauseAllEvents(bool paused) {
    if (Record(std::string("PauseAllEvents ") + Flag(paused))) allPaused_ = paused;
}

void RecordingAudioMiddleware::MixerSuspend() {
    if (Record("MixerSuspend")) suspended_ = true;
}

void RecordingAudioMiddleware::MixerResume() {
    if (Record("MixerResume")) suspended_ = false;
}

// The map is ordered by id and ids only grow, so the result is in order of creation.
std::vector<AudioInstanceId> RecordingAudioMiddleware::InstancesOf(const Guid& eventId) const {
    std::vector<AudioInstanceId> ids;
    for (const auto& [id, i] : instances_)
        if (i.eventId == eventId) ids.push_back(id);
    return ids;
}

std::vector<AudioInstanceId> RecordingAudioMiddleware::PlayingInstancesOf(
    const Guid& eventId) const {
    std::vector<AudioInstanceId> ids;
    for (const auto& [id, i] : instances_)
        if (i.eventId == eventId && i.playing) ids.push_back(id);
    return ids;
}

}  // namespace pev::sdk
