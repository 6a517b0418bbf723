#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev::engine {

// Sprites packed together under a tag ("AT_UI_First"), found by name.
class SpriteAtlas : public DataAsset {
  public:
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // The sprite of that name, or null.
    Sprite* GetSprite(std::string_view spriteName) const;
    std::vector<Sprite*> GetSprites() const;
    void Add(Sprite* sprite) { sprites_.emplace_back(sprite); }

  private:
    friend void RegisterRenderingTypes();
    std::string tag_;
    std::vector<Ref<Sprite>> sprites_;
};

// Late binding of atlases: when an atlas is needed that nobody has bound, `atlasRequested`
// is raised with its tag and a callback; the game loads the atlas (by that key) and calls
// the callback with it. Main thread only.
class SpriteAtlasManager {
  public:
    using Bind = std::function<void(SpriteAtlas*)>;

    static EventSink<const std::string&, const Bind&> atlasRequested();
    // Raised with each atlas handed to a request's callback.
    static EventSink<SpriteAtlas*> atlasRegistered();

    // Asks for the atlas of `tag`: returns it when bound already, else raises the request
    // (once per tag while it is unanswered) and returns null.
    static SpriteAtlas* RequestAtlas(const std::string& tag);
    static SpriteAtlas* BoundAtlas(std::string_view tag);
    // Forgets bound atlases and pending requests (tests, scene resets).
    static void Reset();
};

}  // namespace pev::engine
