/*
 * Packs rasterised glyphs into square texture pages and remembers where each one went. Load must
 * succeed first, since it opens the fonts and creates page 0 with its white block. GetGlyph then
 * answers from its cache or renders the glyph, has Allocate find room, copies the coverage and
 * widens the page's range of dirty rows for the next upload.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/engine/debug.h"

namespace pev::render {

namespace {
// Empty texels around each glyph, so linear filtering never reads a neighbour.
constexpr int kPadding = 1;
}  // namespace

bool FontAtlas::Load(const std::string& assetsDirectory) {
    pages_.clear();
    glyphs_.clear();
    if (!fonts_.Load(assetsDirectory)) return false;
    AddPage();
    // The white block for flat quads sits in page 0's corner.
    int x = 0, y = 0;
    // On a fresh page this lands at (0, 0). The white coordinate 1.5 / 1024 is the centre of the
    // block's middle texel, so linear filtering there meets only white.
    Allocate(3, 3, x, y);
    Page& p = pages_[0];
    for (int yy = y; yy < y + 3; ++yy)
        for (int xx = x; xx < x + 3; ++xx)
            p.rgba[(static_cast<std::size_t>(yy) * kAtlasSide + xx) * 4 + 3] = 255;
    return true;
}

void FontAtlas::AddPage() {
    Page p;
    // Colour is white even where coverage is 0, so filtering at a glyph's edge fades the alpha
    // without darkening the colour.
    p.rgba.assign(static_cast<std::size_t>(kAtlasSide) * kAtlasSide * 4, 255);
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 0;
    p.dirtyBegin = 0;
    p.dirtyEnd = kAtlasSide;
    pages_.push_back(std::move(p));
}

// Fills the last page in shelves, left to right and then down; earlier pages are not revisited.
// With penX at 1000, a glyph 30 wide needs 31 texels and passes 1024, so it opens a new shelf
// below the tallest block of the current one.
int FontAtlas::Allocate(int w, int h, int& x, int& y) {
    w = std::min(w + kPadding, kAtlasSide);
    h = std::min(h + kPadding, kAtlasSide);
    Page* p = &pages_.back();
    if (p->penX + w > kAtlasSide) {  // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfHeight = 0;
        p->penX = 0;
    }
    if (p->shelfY + h > kAtlasSide) {
        AddPage();
        p = &pages_.back();
    }
    x = p->penX;
    y = p->shelfY;
    p->penX += w;
    p->shelfHeight = std::max(p->shelfHeight, h);
    return static_cast<int>(pages_.size()) - 1;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(int face, unsigned glyphId) {
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | glyphId;
    // References into an unordered_map survive later insertions, so a returned glyph stays valid
    // until Load clears the map.
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // A blank or failed glyph is cached as this empty quad, so it is not tried again.
    Glyph g{};
    FT_Face ft = face >= 0 && face < fonts_.faceCount() ? fonts_.ftFace(face) : nullptr;
    if (ft && FT_Load_Glyph(ft, glyphId, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0 &&
        ft->glyph->bitmap.width > 0 && ft->glyph->bitmap.rows > 0) {
        const FT_Bitmap& bm = ft->glyph->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        int x = 0, y = 0;
        // Allocate may add a page and move the vector's contents, so the page reference is taken
        // only afterwards.
        g.page = Allocate(w, h, x, y);
        Page& p = pages_[g.page];
        for (int row = 0; row < h && y + row < kAtlasSide; ++row) {
            const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            std::uint8_t* dst = &p.rgba[(static_cast<std::size_t>(y + row) * kAtlasSide + x) * 4];
            for (int col = 0; col < w && x + col < kAtlasSide; ++col) dst[col * 4 + 3] = src[col];
        }
        // An empty range is set outright: after ClearDirty it is 0 to 0, and min would stretch it
        // up to row 0.
        if (p.dirtyBegin == p.dirtyEnd) {
            p.dirtyBegin = y;
            p.dirtyEnd = y + h;
        } else {
            p.dirtyBegin = std::min(p.dirtyBegin, y);
            p.dirtyEnd = std::max(p.dirtyEnd, y + h);
        }
        const float left = static_cast<float>(ft->glyph->bitmap_left);
        const float top = static_cast<float>(ft->glyph->bitmap_top);
        const float side = static_cast<float>(kAtlasSide);
        // Rows run top down and are uploaded as is, so the quad's bottom takes the larger v.
        g = {left,           top - h,        left + w, top,   x / side,
             (y + h) / side, (x + w) / side, y / side, g.page};
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace pev::render
