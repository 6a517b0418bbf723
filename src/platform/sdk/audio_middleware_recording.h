#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/audio_middleware.h"

namespace pev::sdk {

// A stand-in for the audio middleware that keeps every call in order, as one text line each
// ("PlayOneShot buttonSound", "CreateInstance gamePlayBackgroundMusic -> 2", "Start 2",
// "Stop 2 fade", "Release 2", "SetInstanceMuted 2 true", "MuteAllEvents true"), with the
// event's bank name when it has a bank, else the event id. It keeps the state of its
// instances; a stop ends an instance at once (there is no time to fade in). Told to fail,
// every call is recorded with " failed" and answers false or 0.
class RecordingAudioMiddleware : public IAudioMiddleware {
  public:
    explicit RecordingAudioMiddleware(AudioBank bank = {}) : bank_(std::move(bank)) {}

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

    void SetFailing(bool failing) { failing_ = failing; }

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The one-shots played, by event.
    const std::vector<Guid>& OneShots() const { return oneShots_; }
    // Live (not released) instances of the event, and those of them playing.
    std::vector<AudioInstanceId> InstancesOf(const Guid& eventId) const;
    std::vector<AudioInstanceId> PlayingInstancesOf(const Guid& eventId) const;
    // Playing and not muted (on its own or with all events).
    bool IsAudible(AudioInstanceId instance) const;
    std::string NameOf(const Guid& eventId) const;

  private:
    struct Instance {
        Guid eventId;
        bool playing = false;
        bool muted = false;
    };
    bool Record(std::string line);
    Instance* Find(AudioInstanceId instance);

    AudioBank bank_;
    std::vector<std::string> calls_;
    std::vector<Guid> oneShots_;
    std::map<AudioInstanceId, Instance> instances_;
    AudioInstanceId nextId_ = 1;
    bool failing_ = false;
    bool allMuted_ = false;
    bool allPaused_ = false;
    bool suspended_ = false;
};

}  // namespace pev::sdk
