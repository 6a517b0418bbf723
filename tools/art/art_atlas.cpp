/*
 * Turns a manifest of SVG pictures into atlas PNGs and the JSON documents that describe their
 * textures and sprites. BuildArt reads the manifest, then packs, renders and documents one atlas
 * after another; packing must come first because it fills in the positions the later steps use.
 * Reading and packing stop at the first problem, whereas BuildArt collects problems and carries
 * on. Stored rectangles have their origin at the bottom left and cairo's at the top left, so
 * rendering and the pixel check both flip the vertical position.
 */
#include "art_atlas.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace pev::tools {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Empty pixels around the atlas edge and between neighbours, so that filtered sampling at a
// sprite's border does not pick up the next picture.
constexpr int kPadding = 2;

bool WriteText(const fs::path& path, const std::string& text, std::vector<std::string>& errors) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also leaves the stream in a failed state, so this check covers it. The parent
    // folder must already exist.
    if (!out) {
        errors.push_back("cannot write " + path.string());
        return false;
    }
    return true;
}

// Only rewritten when the bytes differ, so a build that changes no art leaves the
// committed documents and their times alone.
bool WriteIfChanged(const fs::path& path, const std::string& text,
                    std::vector<std::string>& errors) {
    // Read in binary, as it is written, so the comparison sees the exact bytes. A file that cannot
    // be opened simply falls through to the write.
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) return true;
    }
    return WriteText(path, text, errors);
}

// A document key must stay inside the assets folder.
bool SafeKey(const std::string& key) {
    // A backslash is refused because on POSIX systems it does not separate folders, and the check
    // of the parts below would miss a step upwards written with it.
    const fs::path p(key);
    if (key.empty() || p.is_absolute() || key.find('\\') != std::string::npos) return false;
    // Parts are compared whole: "ui/../x" is refused, while a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

// The ordered JSON type keeps keys as inserted, so equal input gives equal text, which
// WriteIfChanged depends on.
std::string Document(const Json& j) {
    return j.dump(2) + "\n";
}

// Draws one source into its rectangle of the atlas surface (cairo's origin is top left).
bool RenderSource(cairo_t* cr, const fs::path& svg, const ArtSprite& s, int atlasSize,
                  std::string& error) {
    // Must start as null for the library to store an error in it. A stored error belongs to this
    // function, which frees it after copying the message.
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &gerror);
    if (!handle) {
        error = svg.string() + ": " + (gerror ? gerror->message : "cannot read");
        if (gerror) g_error_free(gerror);
        return false;
    }
    // For an atlas of 1024 and a sprite 100 high stored at y 922, the top row is 1024 - 922 - 100
    // = 2.
    const double top = atlasSize - s.y - s.height;
    RsvgRectangle viewport{static_cast<double>(s.x), top, static_cast<double>(s.width),
                           static_cast<double>(s.height)};
    // The clip keeps a drawing from spilling over its neighbours. Restoring removes it again, as
    // clips only ever shrink and the next sprite would otherwise be cut away.
    cairo_save(cr);
    cairo_rectangle(cr, s.x, top, s.width, s.height);
    cairo_clip(cr);
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_restore(cr);
    if (!ok) {
        error = svg.string() + ": " + (gerror ? gerror->message : "cannot render");
        if (gerror) g_error_free(gerror);
    }
    g_object_unref(handle);
    return ok;
}

// True when the rectangle holds at least one pixel that is not fully transparent, so an
// SVG that renders nothing (a wrong viewBox, an empty file) is caught.
bool Painted(cairo_surface_t* surface, const ArtSprite& s, int atlasSize) {
    // Pending drawing has to reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may be longer than its pixels need, so rows are stepped by the stride and not by four
    // times the width.
    const int stride = cairo_image_surface_get_stride(surface);
    const int top = atlasSize - s.y - s.height;
    // Each pixel takes four bytes, and on a little-endian machine the alpha is the last of them,
    // at offset 3.
    for (int row = top; row < top + s.height; ++row)
        for (int col = s.x; col < s.x + s.width; ++col)
            if (data[row * stride + col * 4 + 3] != 0) return true;
    return false;
}

}  // namespace

bool ReadArtManifest(const std::string& artFolder, ArtManifest& out, std::string& error) {
    const fs::path path = fs::path(artFolder) / "atlases.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    // The JSON library throws on bad syntax, a missing required key or a wrong type, and all of
    // these become one error text. Atlases read before the failure stay in the output, so callers
    // should use it only on success.
    try {
        const auto j = nlohmann::json::parse(in);
        out.pixelsPerUnit = j.value("pixelsPerUnit", 100);
        // Taken by value because an entry that names a file is replaced by that file's content.
        for (auto a : j.at("atlases")) {
            // An atlas written by another tool (the item kinds' icons) lives in its own file.
            if (a.contains("file")) {
                const fs::path included = fs::path(artFolder) / a["file"].get<std::string>();
                std::ifstream part(included);
                if (!part) {
                    error = "cannot read " + included.string();
                    return false;
                }
                // The included file holds a single atlas and replaces the whole entry, so other
                // keys beside "file" have no effect, and a "file" key inside it is not followed.
                a = nlohmann::json::parse(part);
            }
            ArtAtlas atlas;
            atlas.name = a.at("name").get<std::string>();
            atlas.size = a.value("size", 1024);
            atlas.texture = a.value("texture", std::string());
            if (!atlas.texture.empty() && !SafeKey(atlas.texture)) {
                error = atlas.name + ": bad texture key " + atlas.texture;
                return false;
            }
            for (const auto& s : a.at("sprites")) {
                ArtSprite sprite;
                sprite.source = s.at("source").get<std::string>();
                // Without a name the source's file name serves, so "icons/star.svg" becomes
                // "star".
                sprite.name = s.value("name", fs::path(sprite.source).stem().string());
                sprite.width = s.at("size").at(0).get<int>();
                sprite.height = s.at("size").at(1).get<int>();
                // A border must list all four sides, as a shorter array throws here.
                if (s.contains("border"))
                    for (int i = 0; i < 4; ++i) sprite.border[i] = s["border"].at(i).get<int>();
                sprite.pixelsPerUnit = s.value("pixelsPerUnit", 0);
                if (sprite.pixelsPerUnit < 0) {
                    error = sprite.name + ": pixelsPerUnit must not be negative";
                    return false;
                }
                for (const auto& key : s.value("documents", std::vector<std::string>())) {
                    if (!SafeKey(key)) {
                        error = sprite.name + ": bad document key " + key;
                        return false;
                    }
                    sprite.documents.push_back(key);
                }
                if (sprite.width <= 0 || sprite.height <= 0) {
                    error = sprite.name + ": the size must be above 0";
                    return false;
                }
                atlas.sprites.push_back(std::move(sprite));
            }
            out.atlases.push_back(std::move(atlas));
        }
    } catch (const std::exception& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

bool PackAtlas(ArtAtlas& atlas, std::string& error) {
    // The x value is the next free column and top the upper edge of the current row, measured from
    // the atlas's top.
    int x = kPadding, top = kPadding, rowHeight = 0;
    for (ArtSprite& s : atlas.sprites) {
        // In a 256 px atlas, sprites 100 wide land at x 2 and 104. A third would start at 206 and
        // need 308, so it opens a new row. If the tallest so far is 100, that row starts at 2 +
        // 100 + 2 = 104.
        if (x + s.width + kPadding > atlas.size) {
            x = kPadding;
            top += rowHeight + kPadding;
            rowHeight = 0;
        }
        // Catches a sprite too wide for even an empty row, which wrapping cannot help, and a row
        // that runs past the bottom.
        if (s.width + 2 * kPadding > atlas.size || top + s.height + kPadding > atlas.size) {
            error = atlas.name + ": " + s.name + " does not fit the " + std::to_string(atlas.size) +
                    " px atlas";
            return false;
        }
        s.x = x;
        // Converts to the bottom left origin: top 104 and height 50 in a 256 px atlas give y 102.
        s.y = atlas.size - top - s.height;
        x += s.width + kPadding;
        rowHeight = std::max(rowHeight, s.height);
    }
    return true;
}

bool BuildArt(const std::string& artFolder, const std::string& outFolder,
              const std::string& assetKeyPrefix, std::vector<std::string>& errors) {
    ArtManifest manifest;
    std::string error;
    if (!ReadArtManifest(artFolder, manifest, error)) {
        errors.push_back(error);
        return false;
    }
    std::error_code ec;
    fs::create_directories(outFolder, ec);
    fs::path assetsRoot = fs::path(outFolder);
    // Climbs one folder per part of the prefix: "assets/ui/art" with prefix "ui/art" gives
    // "assets". A trailing slash on the prefix yields an empty part, which must not count.
    for (const auto& part : fs::path(assetKeyPrefix))
        if (!part.empty()) assetsRoot = assetsRoot.parent_path();
    auto write = [&](const std::string& key, const Json& document) {
        const fs::path path = assetsRoot / (key + ".json");
        fs::create_directories(path.parent_path(), ec);
        WriteIfChanged(path, Document(document), errors);
    };
    // The caller's list may already hold errors, so success is judged by whether this run added
    // more.
    const std::size_t before = errors.size();
    for (ArtAtlas& atlas : manifest.atlases) {
        if (!PackAtlas(atlas, error)) {
            errors.push_back(error);
            continue;
        }
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas.size, atlas.size);
        cairo_t* cr = cairo_create(surface);
        // A broken source is recorded and the loop goes on, so one run lists all of them. The PNG
        // and the documents are still written, with that rectangle left as it is.
        for (const ArtSprite& s : atlas.sprites) {
            if (!RenderSource(cr, fs::path(artFolder) / s.source, s, atlas.size, error))
                errors.push_back(error);
            else if (!Painted(surface, s, atlas.size))
                errors.push_back(s.source + " renders no pixel");
        }
        cairo_destroy(cr);
        const fs::path png = fs::path(outFolder) / (atlas.name + ".png");
        if (cairo_surface_write_to_png(surface, png.c_str()) != CAIRO_STATUS_SUCCESS)
            errors.push_back("cannot write " + png.string());
        cairo_surface_destroy(surface);

        const std::string textureKey =
            atlas.texture.empty() ? assetKeyPrefix + "/" + atlas.name + "_Texture" : atlas.texture;
        Json texture = {{"type", "Texture2D"},
                        {"fields",
                         {{"width", atlas.size},
                          {"height", atlas.size},
                          {"imagePath", assetKeyPrefix + "/" + atlas.name + ".png"}}}};
        write(textureKey, texture);
        for (const ArtSprite& s : atlas.sprites) {
            Json fields = {
                {"texture", {{"asset", textureKey}}},
                {"rect", {s.x, s.y, s.width, s.height}},
                {"pivot", {0.5, 0.5}},
                {"pixelsPerUnit", s.pixelsPerUnit > 0 ? s.pixelsPerUnit : manifest.pixelsPerUnit}};
            // Left out when all four sides are 0, otherwise written as left, bottom, right, top.
            if (s.border[0] || s.border[1] || s.border[2] || s.border[3])
                fields["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
            const Json sprite = {{"type", "Sprite"}, {"fields", fields}};
            // Listed keys replace the default one: each gets the same document, and none is
            // written under the sprite's own name unless it is listed.
            if (s.documents.empty()) write(assetKeyPrefix + "/" + s.name, sprite);
            for (const std::string& key : s.documents) write(key, sprite);
        }
    }
    return errors.size() == before;
}

}  // namespace pev::tools
