#pragma once

#include <vector>

#include "platform/engine/math/color.h"
#include "platform/render/font_atlas.h"
#include "platform/render/text_shaper.h"

namespace pev::engine {
class Text;
}

namespace pev::render {

// A text's glyph quads in its rectangle (x, y from the rectangle's bottom left, canvas
// units): rich-text colour, size, bold and italic tags, shaping and bidirectional order per
// line, wrapping at spaces and between CJK characters, alignment and line spacing.
// Glyphs are rasterised into the atlas as the layout meets them.
class RichTextLayout {
  public:
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        engine::Color color;
        int page;
    };
    static std::vector<PlacedGlyph> Layout(FontAtlas& font, TextShaper& shaper,
                                           const engine::Text& text, float width, float height);
    // Whether a line may break between these two characters without a space (CJK text).
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace pev::render
