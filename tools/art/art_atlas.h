#pragma once

#include <string>
#include <vector>

namespace pev::tools {

// One picture of an atlas: its SVG source (relative to the art folder), the sprite name
// the game refers to, its pixel size and the borders kept unscaled when it is sliced.
struct ArtSprite {
    std::string name;
    std::string source;
    int width = 0;
    int height = 0;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    // 0 takes the manifest's; a large picture drawn at lower resolution keeps its world size.
    int pixelsPerUnit = 0;
    // Asset keys of the sprite documents written for it; empty means "<output key>/<name>".
    // Several keys keep every name the game already knew a picture by.
    std::vector<std::string> documents;
    // Filled in by packing: the rectangle in the atlas, origin bottom left.
    int x = 0;
    int y = 0;
};

struct ArtAtlas {
    std::string name;
    int size = 1024;
    // Asset key of its texture document; empty means "<output key>/<name>_Texture".
    std::string texture;
    std::vector<ArtSprite> sprites;
};

struct ArtManifest {
    std::vector<ArtAtlas> atlases;
    int pixelsPerUnit = 100;
};

// Reads "atlases.json" of an art folder. False with `error` set on a bad document.
bool ReadArtManifest(const std::string& artFolder, ArtManifest& out, std::string& error);

// Places every sprite of the atlas in rows, in manifest order, two pixels apart, so a rerun
// gives the same rectangles. False when they do not fit the atlas's size.
bool PackAtlas(ArtAtlas& atlas, std::string& error);

// Renders every source of every atlas with librsvg and writes, into `outFolder`, per atlas
// its PNG, and its texture document and one sprite document per sprite key (relative to the
// assets folder that holds `outFolder` at `assetKeyPrefix`). False (and every problem in `errors`)
// when a source is missing or broken; the atlases that could be made are still written.
bool BuildArt(const std::string& artFolder, const std::string& outFolder,
              const std::string& assetKeyPrefix, std::vector<std::string>& errors);

}  // namespace pev::tools
