#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace pev::render {

// The UI font asset, relative to the assets folder: a list of families tried per code point.
inline constexpr const char* kFontAssetFile = "fonts/Default.json";

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// The faces of the font asset, opened with FreeType at the bake size and wrapped for
// HarfBuzz. A code point is drawn by the first family whose face of the asked style (or, when
// the family has no such face, its regular face) has it; one that no family has is drawn
// with the first family's missing-glyph box and warned about once.
class FontFallbackChain {
  public:
    // Pixels per em of every opened face: glyph metrics and bitmaps are in these pixels.
    static constexpr int kBakeSize = 48;

    FontFallbackChain();
    ~FontFallbackChain();
    FontFallbackChain(const FontFallbackChain&) = delete;
    FontFallbackChain& operator=(const FontFallbackChain&) = delete;

    // Reads the asset and opens its faces. A family whose file is missing is skipped with an
    // error naming the file; false (and an error) when no family could be opened.
    bool Load(const std::string& assetsDirectory);
    bool loaded() const { return !families_.empty(); }

    // Index of the face that draws `cp` in `style`. `previousFace` is kept for marks and
    // joiners that the face has, so they shape with their base letter; -1 when none.
    int FaceFor(char32_t cp, FontStyle style, int previousFace = -1);
    // The face of the first family for `style`: the face of missing glyphs.
    int PrimaryFace(FontStyle style) const;
    // The face's glyph for `cp`; 0 (its missing-glyph box) when it has none.
    unsigned GlyphIndex(int face, char32_t cp) const;
    int faceCount() const { return static_cast<int>(faces_.size()); }
    FT_FaceRec_* ftFace(int face) const { return faces_[face].ft; }
    hb_font_t* hbFont(int face) const { return faces_[face].hb; }
    // Line metrics of the first family's regular face, in baked pixels.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

  private:
    struct Face {
        std::string path;
        int index = 0;
        FT_FaceRec_* ft = nullptr;
        hb_font_t* hb = nullptr;
    };
    // Face indices per style; a style the family lacks holds its regular face.
    struct Family {
        int styles[4] = {-1, -1, -1, -1};
    };
    int OpenFace(const std::string& path, int index);
    bool Has(int face, char32_t cp) const { return GlyphIndex(face, cp) != 0; }

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    std::vector<Family> families_;
    std::set<char32_t> warned_;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace pev::render
