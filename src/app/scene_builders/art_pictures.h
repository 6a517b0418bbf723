#pragma once

#include <string_view>

namespace pev::engine {
class Image;
class Sprite;
}  // namespace pev::engine

namespace pev {

// The pictures of the art atlases ("art/atlases/<name>") that scene builders put on the
// images they make in code.
struct ArtPictures {
    // The sprite, or null when the asset is missing (the asset library logs it).
    static engine::Sprite* Get(std::string_view name);
    // Shows the picture on the image, fitted to its rectangle, or sliced (its corners kept)
    // for a frame of any size. The image keeps its colour as a tint. Returns the image.
    static engine::Image* Show(engine::Image& image, std::string_view name, bool sliced = false);
};

}  // namespace pev
