/*
 * Loads sound events from a JSON bank and lets scene components play them through the installed
 * audio middleware. An emitter takes the middleware on its first play, creates one instance of its
 * event there and reuses it until the event changes or the component is destroyed. Listeners share
 * a count and a pause flag, both global to the process. The middleware slot's default, the SDL
 * implementation, is also bound here.
 */
#include "platform/sdk/audio_middleware.h"

#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/sdk/audio_middleware_sdl.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

template <>
std::shared_ptr<IAudioMiddleware> ServiceSlot<IAudioMiddleware>::MakeDefault() {
    return std::make_shared<SdlAudioMiddleware>();
}
// Must come after the MakeDefault specialization: specializing a member once it has been
// instantiated is ill-formed.
template class ServiceSlot<IAudioMiddleware>;

namespace {
int& ListenerCount() {
    static int count = 0;
    return count;
}

}  // namespace

AudioBank AudioBank::LoadFromAssets(const std::string& key) {
    const auto text = engine::Resources::LoadText(key);
    if (!text) {
        engine::Debug::LogWarning("Audio | Sound bank '" + key + "' not found: no sounds");
        return {};
    }
    return FromJson(key, *text);
}

AudioBank AudioBank::FromJson(const std::string& origin, const std::string& text) {
    AudioBank bank;
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("events") ||
        !document["events"].is_array()) {
        engine::Debug::LogError("Audio | Sound bank '" + origin +
                                "' is not a bank document: no sounds");
        return bank;
    }
    int index = 0;
    for (const auto& entry : document["events"]) {
        // The index advances for rejected entries too, so it is the zero-based place in the
        // document: the third entry is logged as event 2 whatever happened to the first two.
        const std::string where =
            "Audio | Sound bank '" + origin + "' event " + std::to_string(index++) + ": ";
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string()) {
            engine::Debug::LogError(where + "needs a text id and file; left out");
            continue;
        }
        const auto id = Guid::TryParse(entry["id"].get<std::string>());
        if (!id || id->IsEmpty()) {
            engine::Debug::LogError(where + "id is not a guid; left out");
            continue;
        }
        // The first entry with an id wins; later ones are dropped.
        if (bank.Find(*id) != nullptr) {
            engine::Debug::LogError(where + "id " + id->ToString() + " is listed twice; left out");
            continue;
        }
        AudioEventInfo info;
        info.id = *id;
        info.file = entry["file"].get<std::string>();
        info.name = entry.value("name", std::string());
        info.loop = entry.value("loop", false);
        info.fadeOutMs = entry.value("fadeOutMs", 250);
        if (info.fadeOutMs < 0) info.fadeOutMs = 0;
        bank.events_.push_back(std::move(info));
    }
    return bank;
}

// The pointer leads into this bank's own vector, so it must not outlive the bank.
const AudioEventInfo* AudioBank::Find(const Guid& id) const {
    for (const auto& e : events_)
        if (e.id == id) return &e;
    return nullptr;
}

void AudioEventEmitter::SetEvent(const Guid& eventId) {
    // Setting the same event again leaves a running sound alone.
    if (eventId == eventReference_) return;
    ReleaseInstance();
    eventReference_ = eventId;
}

void AudioEventEmitter::Play() {
    if (!HasEvent()) {
        engine::Debug::LogWarning("Audio | Emitter '" + gameObject()->name() + "' has no event");
        return;
    }
    // The middleware is kept from the first play on, because instance ids mean something only to
    // the one that made them. A failed creation leaves instance_ at 0, so the next Play tries
    // again.
    if (!middleware_) middleware_ = IAudioMiddleware::Instance();
    if (instance_ == 0) instance_ = middleware_->CreateInstance(eventReference_);
    if (instance_ != 0) middleware_->Start(instance_);
}

void AudioEventEmitter::Stop() {
    if (instance_ != 0 && middleware_) middleware_->Stop(instance_, true);
}

bool AudioEventEmitter::IsPlaying() const {
    return instance_ != 0 && middleware_ && middleware_->IsPlaying(instance_);
}

void AudioEventEmitter::OnDestroy() {
    ReleaseInstance();
}

void AudioEventEmitter::ReleaseInstance() {
    if (instance_ == 0 || !middleware_) return;
    // Stop comes first so the sound can fade; Release then lets the middleware forget the instance
    // when it ends. Zeroing the id makes a repeated call harmless.
    middleware_->Stop(instance_, true);
    middleware_->Release(instance_);
    instance_ = 0;
}

int AudioListener::ActiveCount() {
    return ListenerCount();
}

namespace {
bool listenerPaused = false;
}  // namespace

bool AudioListener::pause() {
    return listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    listenerPaused = paused;
}

void AudioListener::Awake() {
    if (ListenerCount() > 0)
        engine::Debug::LogWarning("Audio | There is more than one audio listener");
    ++ListenerCount();
    counted_ = true;
}

void AudioListener::OnDestroy() {
    // counted_ keeps a listener that never woke from lowering the count.
    if (counted_) --ListenerCount();
    counted_ = false;
}

}  // namespace pev::sdk
