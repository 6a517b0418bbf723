/*
 * Looks up sprites by name within an atlas and binds atlases to tags on demand. RequestAtlas()
 * returns a bound atlas or raises an event carrying a callback; calling that callback stores the
 * atlas and announces it. All of this runs on one process-wide state, where a tag stays pending
 * from the request until its answer.
 */
#include "platform/engine/rendering/sprite_atlas.h"

#include <map>
#include <set>

#include "platform/engine/debug.h"

namespace pev::engine {

Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Empty references are skipped, and the first match in list order wins when names repeat.
    for (const auto& s : sprites_)
        if (s && s->name() == spriteName) return s.Get();
    return nullptr;
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
    std::vector<Sprite*> out;
    for (const auto& s : sprites_)
        if (s) out.push_back(s.Get());
    return out;
}

namespace {

struct AtlasState {
    Event<const std::string&, const SpriteAtlasManager::Bind&> requested;
    Event<SpriteAtlas*> registered;
    // Keyed by the requested tag, not by the atlas's own tag(). std::less<> lets a string_view be
    // looked up without building a string.
    std::map<std::string, Ref<SpriteAtlas>, std::less<>> bound;
    std::set<std::string, std::less<>> pending;
};

AtlasState& State() {
    static AtlasState s;
    return s;
}

}  // namespace

EventSink<const std::string&, const SpriteAtlasManager::Bind&>
SpriteAtlasManager::atlasRequested() {
    return State().requested.AsSink();
}

EventSink<SpriteAtlas*> SpriteAtlasManager::atlasRegistered() {
    return State().registered.AsSink();
}

SpriteAtlas* SpriteAtlasManager::BoundAtlas(std::string_view tag) {
    auto& s = State();
    auto it = s.bound.find(tag);
    return it == s.bound.end() ? nullptr : it->second.Get();
}

SpriteAtlas* SpriteAtlasManager::RequestAtlas(const std::string& tag) {
    if (SpriteAtlas* a = BoundAtlas(tag)) return a;
    auto& s = State();
    // Marked before the event is raised, so a handler asking for the same tag again gets null
    // instead of raising it recursively.
    if (!s.pending.insert(tag).second) return nullptr;
    if (s.requested.Empty()) {
        Debug::LogWarning(
            fmt::format("Sprite atlas '{}' was requested but nothing answers atlas requests", tag));
        // Unmarked so that a later request, once someone listens, is raised.
        s.pending.erase(tag);
        return nullptr;
    }
    // The tag is captured by value because the handler may keep the callback and answer after this
    // function has returned.
    Bind bind = [tag](SpriteAtlas* atlas) {
        auto& st = State();
        st.pending.erase(tag);
        if (!atlas) {
            Debug::LogError(
                fmt::format("Sprite atlas request '{}' was answered with no atlas", tag));
            return;
        }
        // Stored before the event, so its listeners already find the atlas through BoundAtlas(). A
        // null answer stores nothing but clears the pending mark, which allows another try.
        st.bound[tag] = Ref<SpriteAtlas>(atlas);
        st.registered.Invoke(atlas);
    };
    s.requested.Invoke(tag, bind);
    // Looked up again because a handler may have answered during Invoke(); the caller then gets
    // the atlas at once.
    return BoundAtlas(tag);
}

void SpriteAtlasManager::Reset() {
    auto& s = State();
    // Event subscriptions are left in place.
    s.bound.clear();
    s.pending.clear();
}

}  // namespace pev::engine
