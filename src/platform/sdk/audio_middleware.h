#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/engine/behaviour.h"
#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// One sound event of the bank document ("audio/bank" under the assets folder):
//   {"events": [{"id": "<guid>", "name": "buttonSound", "file": "audio/ui_button.wav",
//                "loop": false, "fadeOutMs": 250}, ...]}
// The file is relative to the assets folder; fadeOutMs is how long a stop with fade-out takes.
struct AudioEventInfo {
    Guid id;
    std::string name;
    std::string file;
    bool loop = false;
    int fadeOutMs = 250;
};

// The events of a bank document. A malformed entry is logged and left out; the others load.
class AudioBank {
  public:
    static constexpr const char* kDefaultKey = "audio/bank";

    // Reads the bank from the assets folder; a missing or broken document gives an empty bank.
    static AudioBank LoadFromAssets(const std::string& key = kDefaultKey);
    static AudioBank FromJson(const std::string& origin, const std::string& text);

    const AudioEventInfo* Find(const Guid& id) const;
    const std::vector<AudioEventInfo>& Events() const { return events_; }

  private:
    std::vector<AudioEventInfo> events_;
};

// A running or stopped instance of an event. 0 is no instance.
using AudioInstanceId = std::uint64_t;

// The audio middleware: one-shot events at the world origin, looping event instances that
// are started, stopped (with or without fade-out) and released, a mute per instance, mute
// and pause of all events, and the mixer's suspend and resume (around full-screen ads).
// Calls that fail answer false or 0 and are logged by the service; sound never stops the game.
// Main thread only.
class IAudioMiddleware : public ServiceSlot<IAudioMiddleware> {
  public:
    virtual ~IAudioMiddleware() = default;

    // Instance() is the service the game uses (ServiceSlot); without one installed, the SDL
    // one is made on first use. SetInstance(nullptr) goes back to that.

    virtual bool PlayOneShot(const Guid& eventId) = 0;

    virtual AudioInstanceId CreateInstance(const Guid& eventId) = 0;
    // Starting a playing instance restarts it from the beginning.
    virtual bool Start(AudioInstanceId instance) = 0;
    virtual bool Stop(AudioInstanceId instance, bool allowFadeOut) = 0;
    // Forgets the instance once it has stopped (at once when it is not playing).
    virtual void Release(AudioInstanceId instance) = 0;
    virtual bool SetInstanceMuted(AudioInstanceId instance, bool muted) = 0;
    virtual bool IsInstanceMuted(AudioInstanceId instance) const = 0;
    // Playing includes a stop still fading out.
    virtual bool IsPlaying(AudioInstanceId instance) const = 0;

    virtual void MuteAllEvents(bool muted) = 0;
    virtual bool AllEventsMuted() const = 0;
    virtual void PauseAllEvents(bool paused) = 0;
    virtual bool AllEventsPaused() const = 0;
    virtual void MixerSuspend() = 0;
    virtual void MixerResume() = 0;
    virtual bool MixerSuspended() const = 0;
};

// Plays one event on its object: set the event, play, stop (with fade-out), is-playing. The
// instance is made on the first play and released when the component is destroyed.
class AudioEventEmitter : public engine::Behaviour {
  public:
    const Guid& EventReference() const { return eventReference_; }
    bool HasEvent() const { return eventReference_ != Guid::Empty(); }
    // A new event stops and releases the instance of the old one.
    void SetEvent(const Guid& eventId);
    void Play();
    void Stop();
    bool IsPlaying() const;

  protected:
    void OnDestroy() override;

  private:
    void ReleaseInstance();

    Guid eventReference_;
    AudioInstanceId instance_ = 0;
    std::shared_ptr<IAudioMiddleware> middleware_;
};

// The one ear of the scene. The desktop mixer has no 3D placement, so it only marks where
// the listener is; a second one is logged.
class AudioListener : public engine::Behaviour {
  public:
    static int ActiveCount();
    // The engine's own sound paused as a whole (full-screen ads). The middleware's events
    // are paused by the middleware; the desktop engine plays no sound of its own.
    static bool pause();
    static void SetPause(bool paused);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool counted_ = false;
};

}  // namespace pev::sdk
