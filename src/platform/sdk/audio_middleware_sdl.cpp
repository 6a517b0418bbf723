/*
 * Plays bank events through SDL_mixer, one mixer channel per sounding instance or one-shot.
 * Starting an instance loads its file on first use, takes a free channel and notes it; when the
 * channel finishes, SDL's callback posts to the main thread, where the instance is marked stopped
 * and, if released, erased. Only one middleware can hold the device at a time, and the registered
 * callback target tells which. Without the device the others keep their instance state but play
 * nothing. The bookkeeping belongs to the main thread; the audio thread touches only the Shared
 * block.
 */
#include "platform/sdk/audio_middleware_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/base/file_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/tasks/synchronization_context.h"

namespace pev::sdk {

namespace {
// Also the limit on simultaneous sounds: with all 32 channels busy, a further play fails and is
// logged.
constexpr int kChannels = 32;
constexpr int kFrequency = 22050;
}  // namespace

// What SDL's audio thread may touch: per-channel play counters (so a late "finished" of an
// earlier sound on a reused channel is told apart), the output peak and the way back to the
// owner on the main thread.
struct SdlAudioMiddleware::Shared {
    std::array<std::atomic<unsigned>, kChannels> generation{};
    std::atomic<int> peak{0};
    std::mutex ownerMutex;
    SdlAudioMiddleware* owner = nullptr;
    std::shared_ptr<tasks::SynchronizationContext> mainContext;
};

struct SdlAudioMiddleware::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

namespace {

// SDL_mixer's callbacks are plain functions: they find the open middleware through this.
// Never destroyed: the default middleware may close its device during static destruction.
std::mutex& CallbackMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::weak_ptr<SdlAudioMiddleware::Shared>& CallbackTarget() {
    static auto* target = new std::weak_ptr<SdlAudioMiddleware::Shared>;
    return *target;
}

}  // namespace

// Runs on SDL's audio thread (or inside a halt call on the main thread).
static void ChannelFinishedCallback(int channel) {
    std::shared_ptr<SdlAudioMiddleware::Shared> shared;
    {
        // The lock covers only the copy of the pointer. The main thread must not hold it while
        // calling into the mixer, since a halt runs this callback on the calling thread and would
        // lock the same mutex again.
        std::lock_guard lock(CallbackMutex());
        shared = CallbackTarget().lock();
    }
    if (!shared || channel < 0 || channel >= kChannels) return;
    // The count is taken now, not on delivery, so the main thread can tell whether the channel has
    // been given a new sound in between.
    const unsigned generation = shared->generation[channel].load();
    std::weak_ptr<SdlAudioMiddleware::Shared> weak = shared;
    auto deliver = [weak, channel, generation] {
        auto s = weak.lock();
        if (!s) return;
        // Held during the call, so the destructor cannot clear the owner halfway through it.
        std::lock_guard lock(s->ownerMutex);
        if (s->owner != nullptr) s->owner->OnChannelFinishedOnMain(channel, generation);
    };
    if (shared->mainContext && shared->mainContext->Post(deliver)) return;
}

static void PostMixCallback(void* userData, Uint8* stream, int length) {
    auto* shared = static_cast<SdlAudioMiddleware::Shared*>(userData);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int peak = shared->peak.load();
    // The length is in bytes and the samples are 16-bit, hence the halving. Negating -32768 gives
    // 32768, which the final store caps at 32767.
    for (int i = 0; i < length / 2; ++i) {
        const int v = samples[i] < 0 ? -static_cast<int>(samples[i]) : samples[i];
        if (v > peak) peak = v;
    }
    shared->peak.store(peak > 32767 ? 32767 : peak);
}

SdlAudioMiddleware::SdlAudioMiddleware(AudioBank bank)
    : bank_(std::move(bank)), shared_(std::make_shared<Shared>()) {
    // Owner and context must be in place before OpenDevice, which makes the block visible to the
    // audio thread.
    shared_->owner = this;
    shared_->mainContext = tasks::SynchronizationContext::Main();
    OpenDevice();
}

SdlAudioMiddleware::~SdlAudioMiddleware() {
    {
        std::lock_guard lock(shared_->ownerMutex);
        // Cut first, so that finish messages already posted find no owner.
        shared_->owner = nullptr;
    }
    if (DeviceOpen()) {
        // The order matters: callbacks are unhooked before halting so that no new messages arise,
        // and the chunks are freed while the mixer is still open, not later with the members. The
        // target is reset last because DeviceOpen relies on it; after that another middleware may
        // open the device.
        Mix_ChannelFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(CallbackMutex());
        CallbackTarget().reset();
    }
}

bool SdlAudioMiddleware::DeviceOpen() const {
    std::lock_guard lock(CallbackMutex());
    // An empty target locks to null, which never equals shared_, so this is true only for the
    // middleware that opened the device.
    return CallbackTarget().lock() == shared_;
}

void SdlAudioMiddleware::OpenDevice() {
    {
        std::lock_guard lock(CallbackMutex());
        if (!CallbackTarget().expired()) {
            engine::Debug::LogWarning(
                "Audio | The audio device is held by another middleware: this one is silent");
            return;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("Audio | No audio device (") + SDL_GetError() +
                                  "): the game plays silently");
        return;
    }
    // Asks for signed 16-bit samples, the format PostMixCallback reads, in blocks of 512 frames,
    // about 23 ms at 22050 Hz.
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 512) != 0) {
        engine::Debug::LogWarning(std::string("Audio | The audio device cannot be opened (") +
                                  Mix_GetError() + "): the game plays silently");
        // Balances the SDL_InitSubSystem above; the destructor skips its own quit when the device
        // never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    {
        std::lock_guard lock(CallbackMutex());
        CallbackTarget() = shared_;
    }
    Mix_ChannelFinished(&ChannelFinishedCallback);
    Mix_SetPostMix(&PostMixCallback, shared_.get());
}

SdlAudioMiddleware::Chunk* SdlAudioMiddleware::ChunkFor(const AudioEventInfo& info) {
    auto it = chunks_.find(info.id);
    // Failed loads are cached too, so an unreadable file is logged once and then quietly answers
    // null. The key is the event id, so two events naming the same file each load their own copy.
    if (it != chunks_.end()) return it->second->chunk ? it->second.get() : nullptr;
    auto chunk = std::make_unique<Chunk>();
    const std::string path = Path::Combine(engine::Resources::AssetsDirectory(), info.file);
    chunk->chunk = Mix_LoadWAV(path.c_str());
    if (chunk->chunk == nullptr)
        engine::Debug::LogError("Audio | Sound file '" + info.file + "' of event " +
                                info.id.ToString() + " cannot be read: " + Mix_GetError());
    auto* raw = chunk.get();
    chunks_[info.id] = std::move(chunk);
    return raw->chunk ? raw : nullptr;
}

void SdlAudioMiddleware::ApplyVolume(int channel, bool muted) const {
    // Either mute is enough for silence: unmuting an instance while all events are muted leaves
    // its channel at 0. A channel of -1, meaning no sound, is skipped.
    if (channel >= 0) Mix_Volume(channel, muted || allMuted_ ? 0 : MIX_MAX_VOLUME);
}

int SdlAudioMiddleware::PlayOnChannel(const AudioEventInfo& info, bool muted) {
    if (!DeviceOpen()) return -1;
    auto* chunk = ChunkFor(info);
    if (chunk == nullptr) return -1;
    // The first -1 asks for any free channel; as the loop count, -1 repeats endlessly and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk->chunk, info.loop ? -1 : 0);
    if (channel < 0) {
        engine::Debug::LogWarning(std::string("Audio | No free channel: ") + Mix_GetError());
        return -1;
    }
    // Marks a new use of the channel, so a finish message from its previous sound no longer
    // matches.
    ++shared_->generation[channel];
    // A channel keeps its volume from earlier use, so it is set on every play.
    ApplyVolume(channel, muted);
    // Pausing all events reaches only channels that were playing then; a sound started later has
    // to be paused by itself.
    if (allPaused_) Mix_Pause(channel);
    return channel;
}

bool SdlAudioMiddleware::PlayOneShot(const Guid& eventId) {
    const auto* info = bank_.Find(eventId);
    if (info == nullptr) {
        engine::Debug::LogError("Audio | Event " + eventId.ToString() + " is not in the bank");
        return false;
    }
    // Missing hardware is not a failure: a known event counts as played.
    if (!DeviceOpen()) return true;
    AudioEventInfo once = *info;
    // A one-shot has no instance through which it could be stopped, so an event marked as looping
    // is played once from a copy.
    once.loop = false;
    return PlayOnChannel(once, false) >= 0;
}

AudioInstanceId SdlAudioMiddleware::CreateInstance(const Guid& eventId) {
    // Start and Stop use their bank lookup without a null check and rely on this test.
    if (bank_.Find(eventId) == nullptr) {
        engine::Debug::LogError("Audio | Event " + eventId.ToString() + " is not in the bank");
        return 0;
    }
    const AudioInstanceId id = nextId_++;
    instances_[id] = Instance{eventId};
    return id;
}

bool SdlAudioMiddleware::Start(AudioInstanceId instance) {
    auto it = instances_.find(instance);
    if (it == instances_.end() || it->second.released) return false;
    auto& i = it->second;
    if (i.channel >= 0) {
        const int old = i.channel;
        // Detached before the halt, so the old sound's finish message cannot stop the restarted
        // one. If the new sound lands on the same channel, its generation has moved on, say from 4
        // to 5, and the message carrying 4 is dropped; on another channel, no instance claims the
        // old one.
        i.channel = -1;
        Mix_HaltChannel(old);
    }
    const auto* info = bank_.Find(i.eventId);
    if (!DeviceOpen()) {
        // Silent: a loop counts as playing until stopped, a single sound ends at once.
        i.playing = info->loop;
        return true;
    }
    i.channel = PlayOnChannel(*info, i.muted);
    // With no free channel or an unreadable file the instance stays known but stopped, and may be
    // started again.
    i.playing = i.channel >= 0;
    return i.playing;
}

bool SdlAudioMiddleware::Stop(AudioInstanceId instance, bool allowFadeOut) {
    auto it = instances_.find(instance);
    if (it == instances_.end()) return false;
    auto& i = it->second;
    if (i.channel < 0) {
        // No channel means never started, already ended, or a loop running silently without a
        // device, which ends here.
        i.playing = false;
    } else {
        const auto* info = bank_.Find(i.eventId);
        // During a fade the instance keeps its channel and still counts as playing until the
        // finish message arrives. Paused channels do not advance a fade, so those are halted at
        // once instead.
        if (allowFadeOut && info->fadeOutMs > 0 && !allPaused_ && !suspended_) {
            Mix_FadeOutChannel(i.channel, info->fadeOutMs);
        } else {
            const int channel = i.channel;
            i.channel = -1;
            i.playing = false;
            Mix_HaltChannel(channel);
        }
    }
    // A released instance halted here has given up its channel, so the finish message would not
    // find it; it must be erased now.
    if (i.released && !i.playing) instances_.erase(it);
    return true;
}

void SdlAudioMiddleware::Release(AudioInstanceId instance) {
    auto it = instances_.find(instance);
    if (it == instances_.end()) return;
    if (!it->second.playing) {
        instances_.erase(it);
        return;
    }
    // Still sounding, so the entry stays until the sound ends or Stop halts it. Start refuses it
    // from here on.
    it->second.released = true;
}

bool SdlAudioMiddleware::SetInstanceMuted(AudioInstanceId instance, bool muted) {
    auto it = instances_.find(instance);
    if (it == instances_.end()) return false;
    it->second.muted = muted;
    // Without a channel this changes nothing audible, but the stored flag is applied at the next
    // Start.
    ApplyVolume(it->second.channel, muted);
    return true;
}

bool SdlAudioMiddleware::IsInstanceMuted(AudioInstanceId instance) const {
    const auto it = instances_.find(instance);
    return it != instances_.end() && it->second.muted;
}

bool SdlAudioMiddleware::IsPlaying(AudioInstanceId instance) const {
    const auto it = instances_.find(instance);
    return it != instances_.end() && it->second.playing;
}

void SdlAudioMiddleware::OnChannelFinishedOnMain(int channel, unsigned generation) {
    if (shared_->generation[channel].load() != generation) return;
    for (auto it = instances_.begin(); it != instances_.end(); ++it) {
        // One-shots match no instance and fall through. At most one instance holds a channel, so
        // the search ends at the first match, which also avoids using the iterator after the
        // erase.
        if (it->second.channel != channel) continue;
        it->second.channel = -1;
        it->second.playing = false;
        if (it->second.released) instances_.erase(it);
        return;
    }
}

void SdlAudioMiddleware::MuteAllEvents(bool muted) {
    allMuted_ = muted;
    if (!DeviceOpen()) return;
    // Walks the channels, not the instances, so that one-shots are covered too. When the global
    // mute is lifted, a channel whose instance is muted on its own stays at 0 and the rest return
    // to full volume.
    for (int c = 0; c < kChannels; ++c) {
        bool instanceMuted = false;
        for (const auto& [id, i] : instances_)
            if (i.channel == c) instanceMuted = i.muted;
        ApplyVolume(c, instanceMuted);
    }
}

void SdlAudioMiddleware::PauseAllEvents(bool paused) {
    // Stored even without a device, as are the mute and suspend flags, so the queries answer
    // consistently.
    allPaused_ = paused;
    if (!DeviceOpen()) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudioMiddleware::MixerSuspend() {
    suspended_ = true;
    if (DeviceOpen()) SDL_PauseAudio(1);
}

void SdlAudioMiddleware::MixerResume() {
    suspended_ = false;
    if (DeviceOpen()) SDL_PauseAudio(0);
}

int SdlAudioMiddleware::PlayingChannelCount() const {
    // Counts one-shots as well as instances, and paused or fading channels too.
    return DeviceOpen() ? Mix_Playing(-1) : 0;
}

int SdlAudioMiddleware::OutputPeak() const {
    // The loudest sample since the last reset, from 0 to 32767; it stays 0 when no device was
    // opened.
    return shared_->peak.load();
}
void SdlAudioMiddleware::ResetOutputPeak() {
    shared_->peak.store(0);
}

}  // namespace pev::sdk
