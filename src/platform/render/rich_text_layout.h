#pragma once

#include <vector>

#include "platform/engine/math/color.h"
#include "platform/render/font_atlas.h"

namespace pev::engine {
class Text;
}

namespace pev::render {

// A text's glyph quads in its rectangle (x, y from the rectangle's bottom left, canvas
// units): rich-text colour and size tags, wrapping at spaces, alignment and line spacing.
class RichTextLayout {
  public:
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        engine::Color color;
    };
    static std::vector<PlacedGlyph> Layout(const FontAtlas& font, const engine::Text& text,
                                           float width, float height);
};

}  // namespace pev::render
