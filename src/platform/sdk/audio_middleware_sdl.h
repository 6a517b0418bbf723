#pragma once

#include <map>
#include <memory>

#include "platform/sdk/audio_middleware.h"

namespace pev::sdk {

// The desktop audio middleware on SDL2_mixer. It starts only SDL's audio subsystem, on
// first use; headless runs and tests choose SDL's dummy driver (SDL_AUDIODRIVER=dummy). A
// device that cannot be opened gives one warning and silence, never a failure. SDL tells of
// finished channels on its audio thread; those are posted to the main thread first.
class SdlAudioMiddleware : public IAudioMiddleware {
  public:
    explicit SdlAudioMiddleware(AudioBank bank = AudioBank::LoadFromAssets());
    ~SdlAudioMiddleware() override;
    SdlAudioMiddleware(const SdlAudioMiddleware&) = delete;
    SdlAudioMiddleware& operator=(const SdlAudioMiddleware&) = delete;

    bool PlayOneShot(const Guid& eventId) override;
    AudioInstanceId CreateInstance(const Guid& eventId) override;
    bool Start(AudioInstanceId instance) override;
    bool Stop(AudioInstanceId instance, bool allowFadeOut) override;
    void Release(AudioInstanceId instance) override;
    bool SetInstanceMuted(AudioInstanceId instance, bool muted) override;
    bool IsInstanceMuted(AudioInstanceId instance) const override;
    bool IsPlaying(AudioInstanceId instance) const override;
    void MuteAllEvents(bool muted) override;
    bool AllEventsMuted() const override { return allMuted_; }
    void PauseAllEvents(bool paused) override;
    bool AllEventsPaused() const override { return allPaused_; }
    void MixerSuspend() override;
    void MixerResume() override;
    bool MixerSuspended() const override { return suspended_; }

    // Whether a device was opened (false: silent).
    bool DeviceOpen() const;
    // Channels SDL is mixing now (one-shots included).
    int PlayingChannelCount() const;
    // The loudest sample the mixer put out since the last reset (0..32767).
    int OutputPeak() const;
    void ResetOutputPeak();

    struct Shared;

  private:
    struct Instance {
        Guid eventId;
        int channel = -1;
        bool playing = false;
        bool muted = false;
        bool released = false;
    };
    void OpenDevice();
    struct Chunk;
    Chunk* ChunkFor(const AudioEventInfo& info);
    int PlayOnChannel(const AudioEventInfo& info, bool muted);
    void ApplyVolume(int channel, bool muted) const;

  public:
    // SDL's report of a finished channel, back on the main thread.
    void OnChannelFinishedOnMain(int channel, unsigned generation);

  private:
    AudioBank bank_;
    std::shared_ptr<Shared> shared_;
    std::map<Guid, std::unique_ptr<Chunk>> chunks_;
    std::map<AudioInstanceId, Instance> instances_;
    AudioInstanceId nextId_ = 1;
    bool allMuted_ = false;
    bool allPaused_ = false;
    bool suspended_ = false;
};

}  // namespace pev::sdk
