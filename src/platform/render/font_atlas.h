#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/font_fallback_chain.h"

namespace pev::render {

// Glyph coverage pages of the font asset's faces, filled on demand: a glyph is rasterised
// the first time a text needs it and stays where it was put for the atlas's life, so a laid
// out text keeps valid texture coordinates. A full page makes a new one; a CJK screen
// rasterises the glyphs it shows, not the whole font.
class FontAtlas {
  public:
    static constexpr int kBakeSize = FontFallbackChain::kBakeSize;
    static constexpr int kAtlasSide = 1024;

    struct Glyph {
        float x0, y0, x1, y1;  // quad relative to the pen at the baseline, in baked pixels (y up)
        float u0, v0, u1, v1;
        int page = 0;
    };
    struct Page {
        std::vector<std::uint8_t> rgba;    // white with the coverage as alpha, rows top down
        int dirtyBegin = 0, dirtyEnd = 0;  // rows changed since the last upload
        int shelfY = 0, shelfHeight = 0, penX = 0;
    };

    // False (and an error naming the file) when the font asset cannot be read.
    bool Load(const std::string& assetsDirectory);
    bool loaded() const { return fonts_.loaded(); }
    FontFallbackChain& fonts() { return fonts_; }
    const FontFallbackChain& fonts() const { return fonts_; }

    // The glyph `glyphId` of face `face`, rasterised now if it is new.
    const Glyph& GetGlyph(int face, unsigned glyphId);
    float ascent() const { return fonts_.ascent(); }
    float lineHeight() const { return fonts_.lineHeight(); }

    // A fully white texel on page 0, so flat-coloured quads batch with text.
    static constexpr float kWhiteU = 1.5f / kAtlasSide;
    static constexpr float kWhiteV = 1.5f / kAtlasSide;
    const std::vector<Page>& pages() const { return pages_; }
    // Marks a page's changed rows as uploaded.
    void ClearDirty(int page) { pages_[page].dirtyBegin = pages_[page].dirtyEnd = 0; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

  private:
    // Places a w x h block; returns its page and top-left texel.
    int Allocate(int w, int h, int& x, int& y);
    void AddPage();

    FontFallbackChain fonts_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace pev::render
