#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pev::engine {

// The metrics of the shipped font (assets/fonts/DejaVuSans.ttf): advances, kerning and line
// height per font size. Loaded once on first use from the assets folder; a missing file is
// logged once, naming it, and `Shipped()` is then null.
class FontFace {
  public:
    static constexpr const char* kShippedFontFile = "fonts/DejaVuSans.ttf";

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
    std::vector<std::uint8_t> file_;
    std::vector<std::uint8_t> info_;
    float unitScale_ = 0.0f;  // font units to font-size units
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::vector<float> asciiAdvance_;
};

}  // namespace pev::engine
