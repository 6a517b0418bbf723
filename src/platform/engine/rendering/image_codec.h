#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pev::engine {

// RGBA8 pixels, rows from the bottom up (the engine's texture origin).
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // False writes a PNG without its alpha channel (RGB); JPEGs never carry one.
    bool pngAlpha = true;
};

// How hard a PNG is squeezed. Small tries every row filter and searches deep for repeats;
// Fast keeps the rows unfiltered and searches least, several times quicker for a file about
// as big on flat UI pictures: for pictures written by the hundred, such as review captures.
enum class PngCompression { Small, Fast };

// PNG and JPEG files to pixels and back. Images over kMaxSide pixels on a side are refused,
// so a hostile or broken file cannot make the game allocate gigabytes.
class ImageCodec {
  public:
    static constexpr int kMaxSide = 8192;

    // Null with `error` set when the file is missing, corrupt, not PNG/JPEG or too big.
    static std::optional<DecodedImage> DecodeFile(const std::string& path, std::string& error);
    static std::optional<DecodedImage> DecodeMemory(const std::uint8_t* data, std::size_t size,
                                                    std::string& error);
    // The file's size in pixels from its header alone (nothing is decoded); false with `error`
    // set as DecodeFile would for a missing, unreadable or too big file.
    static bool ReadFileSize(const std::string& path, int& width, int& height, std::string& error);
    // PNG unless the path ends in .jpg or .jpeg (quality 90).
    static bool WriteFile(const std::string& path, const DecodedImage& image, std::string& error,
                          PngCompression png = PngCompression::Small);
};

}  // namespace pev::engine
