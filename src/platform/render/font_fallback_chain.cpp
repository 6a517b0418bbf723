/*
 * Opens the fonts listed in a JSON asset and chooses a face for each code point. Load resolves
 * each file, opens it through OpenFace and stores families of indices into faces_, which also
 * serve callers as face handles. FaceFor walks the families in the asset's order, testing each
 * with GlyphIndex, and falls back to PrimaryFace when none has the character.
 */
#include "platform/render/font_fallback_chain.h"

#include <filesystem>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fmt/format.h>
#include <hb-ft.h>
#include <hb.h>
#include <nlohmann/json.hpp>

#include "platform/engine/debug.h"

namespace pev::render {

namespace {

// In the order of FontStyle, whose values index Family::styles.
constexpr const char* kStyleKeys[4] = {"regular", "bold", "italic", "boldItalic"};

// Marks, joiners and selectors draw with their base letter's face when it has them, so
// that a vowel sign never lands in another font than its consonant.
bool ClingsToBase(char32_t cp) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
            return true;
        default:
            return false;
    }
}

// Controls and format characters are not drawn, so a font need not have them.
bool Invisible(char32_t cp) {
    const auto cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return cat == HB_UNICODE_GENERAL_CATEGORY_CONTROL ||
           cat == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           (cp >= 0xFE00 && cp <= 0xFE0F);  // variation selectors
}

// Looks beside the font asset first, then in the search paths in their order. A file found nowhere
// still yields the path beside the asset, so the error from OpenFace names a concrete place.
std::string Resolve(const std::string& file, const std::filesystem::path& own,
                    const std::vector<std::string>& searchPaths) {
    namespace fs = std::filesystem;
    if (fs::path(file).is_absolute()) return file;
    // With an error code, exists does not throw; a folder that cannot be read counts as not having
    // the file.
    std::error_code ec;
    if (fs::exists(own / file, ec)) return (own / file).string();
    for (const std::string& dir : searchPaths) {
        if (fs::exists(fs::path(dir) / file, ec)) return (fs::path(dir) / file).string();
    }
    return (own / file).string();
}

}  // namespace

FontFallbackChain::FontFallbackChain() = default;

FontFallbackChain::~FontFallbackChain() {
    // The HarfBuzz font holds its own reference to the FreeType face, so both must be released.
    // The library goes last because the faces belong to it.
    for (Face& f : faces_) {
        hb_font_destroy(f.hb);
        FT_Done_Face(f.ft);
    }
    if (library_) FT_Done_FreeType(library_);
}

int FontFallbackChain::OpenFace(const std::string& path, int index) {
    // The same file and index asked for again, by another style or family, share one face and so
    // one set of glyphs in an atlas keyed by face.
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].path == path && faces_[i].index == index) return static_cast<int>(i);
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &ft) != 0) {
        engine::Debug::LogError("Font '" + path + "' is missing or unreadable");
        return -1;
    }
    // The em is the font size, as in the engine's text measurement.
    FT_Set_Pixel_Sizes(ft, 0, kBakeSize);
    // Created after the pixel size is set, because HarfBuzz takes its scale from the face at this
    // moment.
    hb_font_t* hb = hb_ft_font_create_referenced(ft);
    // Unhinted advances scale to any size the text asks for.
    hb_ft_font_set_load_flags(hb, FT_LOAD_NO_HINTING);
    faces_.push_back({path, index, ft, hb});
    return static_cast<int>(faces_.size()) - 1;
}

bool FontFallbackChain::Load(const std::string& assetsDirectory) {
    const std::filesystem::path assetPath = std::filesystem::path(assetsDirectory) / kFontAssetFile;
    std::ifstream in(assetPath);
    // With exceptions off, missing or malformed input gives a discarded value, which the next test
    // turns into an error. That test also rejects a document that is not an object, as contains is
    // then false.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in || doc.is_discarded() || !doc.contains("fallbacks")) {
        engine::Debug::LogError("Font asset '" + assetPath.string() +
                                "' is missing or unreadable: texts are not drawn");
        return false;
    }
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        engine::Debug::LogError("FreeType could not start: texts are not drawn");
        return false;
    }
    std::vector<std::string> searchPaths;
    if (doc.contains("searchPaths"))
        for (const auto& p : doc["searchPaths"])
            if (p.is_string()) searchPaths.push_back(p.get<std::string>());
    const std::filesystem::path own = assetPath.parent_path();
    for (const auto& entry : doc["fallbacks"]) {
        if (!entry.is_object()) continue;
        Family family;
        for (int s = 0; s < 4; ++s) {
            const auto it = entry.find(kStyleKeys[s]);
            // A style that is absent or has no file keeps its -1 and is filled in below.
            if (it == entry.end() || !it->is_object() || !it->contains("file")) continue;
            const std::string file =
                (*it)["file"].is_string() ? (*it)["file"].get<std::string>() : std::string();
            const int index = it->value("index", 0);
            family.styles[s] = OpenFace(Resolve(file, own, searchPaths), index);
        }
        if (family.styles[0] < 0) continue;  // a family needs its regular face
        // After this every style holds a usable face, so FaceFor and PrimaryFace can index by
        // style without checking for -1.
        for (int& s : family.styles)
            if (s < 0) s = family.styles[0];
        families_.push_back(family);
    }
    if (families_.empty()) {
        engine::Debug::LogError("Font asset '" + assetPath.string() +
                                "' opens no font: texts are not drawn");
        return false;
    }
    // The metrics come from the first family that opened, which need not be the first one listed.
    // They are scaled from font units to baked pixels: with 1000 units per em, an ascender of 900
    // becomes 900 * 48 / 1000 = 43.2.
    const FT_Face primary = faces_[families_[0].styles[0]].ft;
    const float scale = static_cast<float>(kBakeSize) / primary->units_per_EM;
    ascent_ = primary->ascender * scale;
    lineHeight_ = primary->height * scale;
    return true;
}

// The face must be a valid index; callers rule out -1 beforehand.
unsigned FontFallbackChain::GlyphIndex(int face, char32_t cp) const {
    return FT_Get_Char_Index(faces_[face].ft, cp);
}

int FontFallbackChain::PrimaryFace(FontStyle style) const {
    return families_.empty() ? -1 : families_[0].styles[static_cast<int>(style)];
}

int FontFallbackChain::FaceFor(char32_t cp, FontStyle style, int previousFace) {
    if (families_.empty()) return -1;
    // A joiner stays with the previous face even if that face has no glyph for it, since switching
    // fonts would split the run being shaped. A visible mark stays only if the face has it, and
    // otherwise goes through the families like a letter.
    if (previousFace >= 0 && ClingsToBase(cp) && (Has(previousFace, cp) || Invisible(cp)))
        return previousFace;
    for (const Family& f : families_) {
        const int face = f.styles[static_cast<int>(style)];
        if (Has(face, cp)) return face;
    }
    // The set is shared by all styles, so a character missing in both regular and bold is reported
    // once.
    if (!Invisible(cp) && warned_.insert(cp).second)
        engine::Debug::LogWarning(
            fmt::format("Font: no glyph for U+{:04X}", static_cast<std::uint32_t>(cp)));
    // An undrawn character that no family has, such as a control code, keeps the previous face if
    // there is one. A visible one gets the primary face, where its glyph index is normally 0, the
    // missing-glyph box.
    return previousFace >= 0 && Invisible(cp) ? previousFace : PrimaryFace(style);
}

}  // namespace pev::render
