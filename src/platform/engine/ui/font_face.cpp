#include "platform/engine/ui/font_face.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace pev::engine {

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    std::unique_ptr<FontFace> face(new FontFace());
    std::ifstream in(path, std::ios::binary);
    face->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->info_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(face->info_.data());
    const int offset =
        face->file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info, face->file_.data(), offset)) {
        Debug::LogError("Font '" + path +
                        "' is missing or unreadable: texts are measured with the fixed model");
        return nullptr;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    // Font size is the em size here, so a size of 10 gives the font's em at 10 units.
    face->unitScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    face->ascent_ = asc * face->unitScale_;
    face->lineHeight_ = (asc - desc + gap) * face->unitScale_;
    face->asciiAdvance_.resize(128);
    for (int c = 0; c < 128; ++c) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, c, &adv, &lsb);
        face->asciiAdvance_[c] = adv * face->unitScale_;
    }
    return face;
}

const FontFace* FontFace::Shipped() {
    // One per assets folder (tests switch folders); a failed load is remembered so the
    // error is logged once.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<FontFace>> faces;
    static std::string lastFolder;
    static const FontFace* last = nullptr;
    std::lock_guard lock(mutex);
    const std::string& folder = Resources::AssetsDirectory();
    if (last && folder == lastFolder) return last;
    const std::string path = folder + "/" + kShippedFontFile;
    auto it = faces.find(path);
    if (it == faces.end()) it = faces.emplace(path, Load(path)).first;
    lastFolder = folder;
    last = it->second.get();
    return last;
}

float FontFace::Advance(char32_t cp) const {
    if (cp < 128) return asciiAdvance_[cp];
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &adv, &lsb);
    return adv * unitScale_;
}

float FontFace::Kerning(char32_t a, char32_t b) const {
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    return stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b)) *
           unitScale_;
}

}  // namespace pev::engine
