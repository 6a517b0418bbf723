/*
 * Measures text from font files with stb_truetype, in em units, so callers multiply by the font
 * size. Shipped loads one face per assets folder and keeps it; Open reads the file and caches the
 * metrics. A character beyond ASCII that the face lacks is looked up in fallback faces, which are
 * read from the font asset's JSON on first need. Measuring methods are const, and that lazy load
 * is the one thing they change.
 */
#include "platform/engine/ui/font_face.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace pev::engine {

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path) {
    // Face 0, with errors logged. The asset file is then expected in the font's own folder,
    // whatever folder its constant names.
    auto face = Open(path, 0, true);
    if (face)
        face->assetFile_ = (std::filesystem::path(path).parent_path() /
                            std::filesystem::path(kFontAssetFile).filename())
                               .string();
    return face;
}

// `index` picks a face inside a font collection. Returns null on failure, logging it only when
// `logMissing` is set.
std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, bool logMissing) {
    std::unique_ptr<FontFace> face(new FontFace());
    // Read in one go: the CJK collection is some twenty megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so its position is the file size. A file that did not open
    // counts as size 0.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    face->file_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (!face->file_.empty() &&
        !in.read(reinterpret_cast<char*>(face->file_.data()), static_cast<std::streamsize>(size)))
        face->file_.clear();
    // The stb structure lives in a byte buffer and keeps pointers into `file_`, so `file_` must
    // not be resized or replaced after the init below.
    face->info_.assign(sizeof(stbtt_fontinfo), 0);
    auto* info = reinterpret_cast<stbtt_fontinfo*>(face->info_.data());
    const int offset =
        face->file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->file_.data(), index);
    if (offset < 0 || !stbtt_InitFont(info, face->file_.data(), offset)) {
        if (logMissing)
            Debug::LogError("Font '" + path +
                            "' is missing or unreadable: texts are measured with the fixed model");
        return nullptr;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &asc, &desc, &gap);
    // Font size is the em size here, so a size of 10 gives the font's em at 10 units.
    face->unitScale_ = stbtt_ScaleForMappingEmToPixels(info, 1.0f);
    face->ascent_ = asc * face->unitScale_;
    // stb gives the descent as a negative number, so subtracting it adds. With 1000 units per em,
    // 900, -250 and a gap of 50 make a line height of 1.2.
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
    // After a failed load `last` is null, so this shortcut is skipped; the map then finds the
    // stored null and does not load again.
    if (last && folder == lastFolder) return last;
    const std::string path = folder + "/" + kShippedFontFile;
    auto it = faces.find(path);
    if (it == faces.end()) it = faces.emplace(path, Load(path)).first;
    lastFolder = folder;
    // Map entries are not erased, so pointers handed out earlier stay valid when the folder
    // changes.
    last = it->second.get();
    return last;
}

bool FontFace::HasGlyph(char32_t cp) const {
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    return stbtt_FindGlyphIndex(info, static_cast<int>(cp)) != 0;
}

void FontFace::LoadFallbacks() const {
    // The families after the first (the shipped font itself), regular faces only: the
    // renderer's bold and italic faces keep the regular advances closely enough to measure.
    namespace fs = std::filesystem;
    std::ifstream in(assetFile_);
    // Parsing without exceptions: a missing or malformed file yields a discarded value, and the
    // face simply has no fallbacks.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.contains("fallbacks") || !doc["fallbacks"].is_array())
        return;
    std::vector<std::string> searchPaths{fs::path(assetFile_).parent_path().string()};
    if (doc.contains("searchPaths") && doc["searchPaths"].is_array())
        for (const auto& p : doc["searchPaths"])
            if (p.is_string()) searchPaths.push_back(p.get<std::string>());
    const auto& families = doc["fallbacks"];
    for (std::size_t i = 1; i < families.size(); ++i) {
        const auto& regular = families[i].is_object()
                                  ? families[i].value("regular", nlohmann::json())
                                  : nlohmann::json();
        if (!regular.is_object() || !regular.contains("file") || !regular["file"].is_string())
            continue;
        const std::string file = regular["file"].get<std::string>();
        std::string path = file;
        std::error_code ec;
        // The asset's own folder is tried first, then the listed ones in order. A file found in
        // none of them keeps its path as written.
        for (const std::string& dir : searchPaths)
            if (!fs::path(file).is_absolute() && fs::exists(fs::path(dir) / file, ec)) {
                path = (fs::path(dir) / file).string();
                break;
            }
        // The renderer names a missing fallback file; measuring stays quiet about it.
        if (auto face = Open(path, regular.value("index", 0), false))
            fallbacks_.push_back(std::move(face));
    }
}

const FontFace* FontFace::FaceFor(char32_t cp) const {
    if (cp < 128 || HasGlyph(cp)) return this;
    // Runs once even with several threads measuring, and text that the first face covers never
    // pays for reading the fallback files.
    std::call_once(fallbacksOnce_, [this] { LoadFallbacks(); });
    for (const auto& f : fallbacks_)
        if (f->HasGlyph(cp)) return f.get();
    // No face has the character, so this one's missing-glyph box supplies the advance.
    return this;
}

float FontFace::Advance(char32_t cp) const {
    // ASCII comes from the table built in Open. An entry of 0.55 at font size 20 is 11 units wide.
    if (cp < 128) return asciiAdvance_[cp];
    const FontFace* face = FaceFor(cp);
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(face->info_.data());
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &adv, &lsb);
    return adv * face->unitScale_;
}

float FontFace::Kerning(char32_t a, char32_t b) const {
    // A character missing here would be drawn from another face, and this font's kerning table
    // says nothing about such a pair.
    if ((a >= 128 && !HasGlyph(a)) || (b >= 128 && !HasGlyph(b))) return 0.0f;
    const auto* info = reinterpret_cast<const stbtt_fontinfo*>(info_.data());
    return stbtt_GetCodepointKernAdvance(info, static_cast<int>(a), static_cast<int>(b)) *
           unitScale_;
}

}  // namespace pev::engine
