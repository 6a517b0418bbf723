#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/text_metrics.h"
#include "platform/render/font_atlas.h"
#include "platform/render/text_shaper.h"

namespace pev::render {

// A text's glyph quads in its rectangle (x, y from the rectangle's bottom left, canvas
// units): rich-text colour, size, bold and italic tags, shaping and bidirectional order per
// line, wrapping at spaces and between CJK characters (never inside a word: a word wider than
// the line keeps a line of its own), horizontal and vertical alignment (a right-to-left
// paragraph mirrors left and right), justified lines, line spacing and the overflow mode.
// Lines are placed by their ink: a centred line's glyphs are centred in the rectangle.
// Glyphs are rasterised into the atlas as the layout meets them.
class RichTextLayout {
  public:
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        engine::Color color;
        int page;
    };
    // One laid-out line: its characters (indices into the shown characters, markup left
    // out), baseline, the ink's left and right, and the font metrics' top and bottom.
    struct PlacedLine {
        std::size_t begin, end;
        float baseline, x0, x1, top, bottom;
        bool rightToLeft, ellipsis;
    };
    struct Placement {
        std::vector<PlacedGlyph> glyphs;
        std::vector<PlacedLine> lines;
        std::u32string shown;  // the shown characters
    };
    static std::vector<PlacedGlyph> Layout(FontAtlas& font, TextShaper& shaper,
                                           const engine::Text& text, float width, float height);
    static Placement Place(FontAtlas& font, TextShaper& shaper, const engine::Text& text,
                           float width, float height);
    // The text's size at `fontSize` (ink widths, line heights), wrapped at `maxWidth` when
    // `wrap` and `maxWidth` > 0.
    static engine::TextMetrics::Result Measure(FontAtlas& font, TextShaper& shaper,
                                               const engine::Text& text, float fontSize,
                                               float maxWidth, bool wrap);
    // Whether a line may break between these two characters without a space (CJK text).
    static bool CanBreakBetween(char32_t before, char32_t after);
};

// Texts measured as the layout draws them (shaped), for automatic sizes and preferred sizes.
class ShapedTextMeasurer final : public engine::TextMeasurer {
  public:
    ShapedTextMeasurer(FontAtlas& font, TextShaper& shaper) : font_(font), shaper_(shaper) {}
    engine::TextMetrics::Result Measure(const engine::Text& text, float fontSize, float maxWidth,
                                        bool wrap) override {
        return RichTextLayout::Measure(font_, shaper_, text, fontSize, maxWidth, wrap);
    }

  private:
    FontAtlas& font_;
    TextShaper& shaper_;
};

}  // namespace pev::render
