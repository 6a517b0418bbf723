#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/font_fallback_chain.h"

namespace pev::render {

// One line of text turned into positioned glyphs: fonts chosen per code point through the
// fallback chain, bidirectional levels (FriBidi), runs in visual order and each run shaped
// with HarfBuzz, so Arabic reads right to left with joined forms and Latin gets its kerning.
class TextShaper {
  public:
    struct Char {
        char32_t cp;
        FontStyle style = FontStyle::Regular;
        // Characters with different keys never share a run (the layout passes the size).
        int runKey = 0;
    };
    // Baked pixels; glyphs in visual order, left to right.
    struct Glyph {
        int face;
        unsigned glyph;
        float advance, xOffset, yOffset;
        std::size_t cluster;  // index of the first character the glyph draws
    };

    explicit TextShaper(FontFallbackChain& fonts) : fonts_(fonts) {}

    // Whether a paragraph starts right to left (its first strong character is).
    static bool IsRightToLeft(std::u32string_view paragraph);
    std::vector<Glyph> Shape(std::span<const Char> line, bool rightToLeft);
    // Times Shape ran: the layout cache's tests read it.
    long long shapeCount() const { return shapeCount_; }

  private:
    FontFallbackChain& fonts_;
    long long shapeCount_ = 0;
};

}  // namespace pev::render
