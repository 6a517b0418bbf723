#include "platform/render/font_atlas.h"

#include <fstream>
#include <iterator>

#include "platform/engine/debug.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace pev::render {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 224;  // up to U+00FF
}  // namespace

bool FontAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fontInfo_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
    if (file_.empty() ||
        !stbtt_InitFont(info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
        engine::Debug::LogError("Font '" + path +
                                "' is missing or unreadable: texts are not drawn");
        file_.clear();
        return false;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kAtlasSide) * kAtlasSide);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pc;
    // The packer leaves the last rows free for the white texel.
    stbtt_PackBegin(&pc, coverage.data(), kAtlasSide, kAtlasSide - 4, kAtlasSide, 1, nullptr);
    stbtt_PackSetOversampling(&pc, 1, 1);
    stbtt_PackFontRange(&pc, file_.data(), 0, STBTT_POINT_SIZE(static_cast<float>(kBakeSize)),
                        kFirst, kCount, packed.data());
    stbtt_PackEnd(&pc);

    // The em is the font size, as in the engine's text measurement.
    scale_ = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(kBakeSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    ascent_ = asc * scale_;
    lineHeight_ = (asc - desc + gap) * scale_;

    glyphs_.resize(kCount);
    for (int i = 0; i < kCount; ++i) {
        const auto& p = packed[i];
        // Atlas rows run top down; the texture is uploaded as is, so v is flipped here.
        glyphs_[i] = {p.xoff,
                      -p.yoff2,
                      p.xoff2,
                      -p.yoff,
                      p.x0 / static_cast<float>(kAtlasSide),
                      p.y1 / static_cast<float>(kAtlasSide),
                      p.x1 / static_cast<float>(kAtlasSide),
                      p.y0 / static_cast<float>(kAtlasSide),
                      p.xadvance};
    }
    for (int y = kAtlasSide - 2; y < kAtlasSide; ++y)
        for (int x = 0; x < 2; ++x) coverage[static_cast<std::size_t>(y) * kAtlasSide + x] = 255;
    rgba_.assign(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba_[i * 4 + 3] = coverage[i];
    return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t cp) const {
    if (cp < kFirst || cp >= static_cast<char32_t>(kFirst + kCount)) cp = U'?';
    return glyphs_[cp - kFirst];
}

float FontAtlas::Kerning(char32_t a, char32_t b) const {
    if (file_.empty()) return 0.0f;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(fontInfo_.data());
    return stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b)) * scale_;
}

}  // namespace pev::render
