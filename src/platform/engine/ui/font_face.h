#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pev::engine {

// The metrics of the shipped font (assets/fonts/DejaVuSans.ttf): advances, kerning and line
// height per font size. Loaded once on first use from the assets folder; a missing file is
// logged once, naming it, and `Shipped()` is then null. A code point the shipped font lacks
// is measured with the first fallback face of the font asset (fonts/Default.json) that has
// it, as the renderer draws it; those faces are opened the first time one is needed.
class FontFace {
  public:
    static constexpr const char* kShippedFontFile = "fonts/DejaVuSans.ttf";
    static constexpr const char* kFontAssetFile = "fonts/Default.json";

    // The shipped font for the current assets folder, or null.
    static const FontFace* Shipped();
    // Null (and one error naming the file) when the file is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // In units of the font size (multiply by the size for canvas units).
    float Advance(char32_t cp) const;
    float Kerning(char32_t a, char32_t b) const;
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }

  private:
    FontFace() = default;
    static std::unique_ptr<FontFace> Open(const std::string& path, int index, bool logMissing);
    bool HasGlyph(char32_t cp) const;
    const FontFace* FaceFor(char32_t cp) const;
    void LoadFallbacks() const;

    std::vector<std::uint8_t> file_;
    std::vector<std::uint8_t> info_;
    float unitScale_ = 0.0f;  // font units to font-size units
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::vector<float> asciiAdvance_;
    std::string assetFile_;  // the font asset beside the shipped font
    mutable std::once_flag fallbacksOnce_;
    mutable std::vector<std::unique_ptr<FontFace>> fallbacks_;
};

}  // namespace pev::engine
