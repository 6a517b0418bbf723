#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pev::render {

// The shipped font, relative to the assets folder.
inline constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";

// The shipped font baked once into a coverage atlas (Latin-1), with its advances, kerning
// and line metrics for laying texts out at any size.
class FontAtlas {
  public:
    static constexpr int kBakeSize = 48;
    static constexpr int kAtlasSide = 1024;

    struct Glyph {
        float x0, y0, x1, y1;  // quad relative to the pen at the baseline, in baked pixels (y up)
        float u0, v0, u1, v1;
        float advance;
    };

    // False (and an error naming the file) when the font cannot be read.
    bool Load(const std::string& path);
    bool loaded() const { return !glyphs_.empty(); }
    const Glyph& GetGlyph(char32_t cp) const;
    // Kerning between two code points in baked pixels.
    float Kerning(char32_t a, char32_t b) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // A fully white texel, so flat-coloured quads batch with text.
    static constexpr float kWhiteU = 1.0f / kAtlasSide;
    static constexpr float kWhiteV = (kAtlasSide - 1.0f) / kAtlasSide;
    // RGBA: white with the coverage as alpha.
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

  private:
    std::vector<std::uint8_t> file_;
    std::vector<Glyph> glyphs_;
    std::vector<std::uint8_t> rgba_;
    std::vector<std::uint8_t> fontInfo_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace pev::render
