#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/render/rich_text_layout.h"

namespace pev::engine {
class Text;
}

namespace pev::render {

// The laid-out glyphs of each drawn text, kept until the text, its settings or its rectangle
// change: shaping a string is far dearer than drawing it, so an unchanged text is never
// shaped again. Entries of destroyed texts are dropped by Sweep.
class TextLayoutCache {
  public:
    const std::vector<RichTextLayout::PlacedGlyph>& Get(FontAtlas& font, TextShaper& shaper,
                                                        engine::Text& text, float width,
                                                        float height);
    void Sweep();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::string text;
        float fontSize, width, height, characterSpacing, lineSpacing;
        bool richText, wrap;
        int alignment;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        engine::Ref<engine::Text> text;
        Key key;
        std::vector<RichTextLayout::PlacedGlyph> glyphs;
    };
    std::unordered_map<const engine::Text*, Entry> entries_;
};

}  // namespace pev::render
