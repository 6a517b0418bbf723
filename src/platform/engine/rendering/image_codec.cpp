#include "platform/engine/rendering/image_codec.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pev::engine {

namespace {

// Swaps row y with row height - 1 - y, so flipping twice restores the image. With 5 rows it swaps
// 0 with 4 and 1 with 3, and the middle row stays. The buffer must hold width * height * 4 bytes;
// nothing here checks it.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * y;
        std::uint8_t* b = rgba.data() + row * (height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// The callback stb_image_write hands its output to. One image can arrive in several pieces, so
// each is appended; `context` is the vector passed in beside the callback.
void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The PNG writer reads its filter and search depth from globals: one encode at a time sets
// and uses them.
int EncodePng(std::vector<std::uint8_t>& encoded, const DecodedImage& image, int channels,
              const std::uint8_t* rows, PngCompression png) {
    static std::mutex settings;
    const std::lock_guard<std::mutex> lock(settings);
    const bool fast = png == PngCompression::Fast;
    // stb's shallowest search is level 5; 8 and every filter tried are its defaults.
    stbi_write_png_compression_level = fast ? 5 : 8;
    stbi_write_force_png_filter = fast ? 0 : -1;
    return stbi_write_png_to_func(AppendToVector, &encoded, image.width, image.height, channels,
                                  rows, image.width * channels);
}

// Lowercases its own copy of the string, so `suffix` must already be lowercase to match. The
// length test comes first because s.size() - n would wrap for a shorter string.
bool EndsWith(std::string s, const char* suffix) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Both sides must lie in 1 to kMaxSide. At the limit, 8192 x 8192 x 4 bytes is 256 MiB of pixels
// for one image.
bool WithinLimit(int w, int h, std::string& error) {
    if (w > 0 && h > 0 && w <= ImageCodec::kMaxSide && h <= ImageCodec::kMaxSide) return true;
    error = "image of " + std::to_string(w) + " x " + std::to_string(h) +
            " px is over the limit of " + std::to_string(ImageCodec::kMaxSide) + " px on a side";
    return false;
}

}  // namespace

std::optional<DecodedImage> ImageCodec::DecodeMemory(const std::uint8_t* data, std::size_t size,
                                                     std::string& error) {
    // The cap of 1 GiB also keeps the size within an int, which is what the stb calls below take.
    if (!data || size == 0 || size > static_cast<std::size_t>(1) << 30) {
        error = "empty or oversized file";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
        error = std::string("not a readable PNG or JPEG (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    // Must stay between the header read and the decode: a refused image then never has its pixels
    // allocated.
    if (!WithinLimit(w, h, error)) return std::nullopt;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // a pixel. `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("corrupt image (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    DecodedImage img;
    img.width = w;
    img.height = h;
    // The cast comes first so the whole product is computed as size_t. The pixels are copied
    // because stb owns its buffer and must get it back through stbi_image_free.
    img.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    FlipRows(img.rgba, w, h);
    return img;
}

std::optional<DecodedImage> ImageCodec::DecodeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file not found";
        return std::nullopt;
    }
    // Read at its size in one go: a byte at a time, the buffer's doublings held twice the file.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the `size <= 0` test catches together with an empty file.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size <= 0 || size > static_cast<std::streamoff>(1) << 30) {
        error = "empty or oversized file";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short sets the stream's fail state, so a partly read file is reported
    // instead of being decoded with zeros at its end.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "file not readable";
        return std::nullopt;
    }
    return DecodeMemory(bytes.data(), bytes.size(), error);
}

bool ImageCodec::ReadFileSize(const std::string& path, int& width, int& height,
                              std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file not found";
        return false;
    }
    // The header is read through the stream, so a JPEG's size after its metadata costs no
    // more than a PNG's.
    stbi_io_callbacks io{};
    // Near the end of the file fewer bytes arrive than were asked for; gcount reports the real
    // number.
    io.read = [](void* user, char* data, int size) {
        auto& stream = *static_cast<std::ifstream*>(user);
        stream.read(data, size);
        return static_cast<int>(stream.gcount());
    };
    // A read that ran into the end leaves the fail state set, and seekg would then do nothing,
    // hence the clear. stb may pass a negative n to step back.
    io.skip = [](void* user, int n) {
        auto& stream = *static_cast<std::ifstream*>(user);
        stream.clear();
        stream.seekg(n, std::ios::cur);
    };
    io.eof = [](void* user) {
        auto& stream = *static_cast<std::ifstream*>(user);
        return stream.peek() == std::char_traits<char>::eof() ? 1 : 0;
    };
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_callbacks(&io, &in, &w, &h, &channels)) {
        error = std::string("not a readable PNG or JPEG (") + stbi_failure_reason() + ")";
        return false;
    }
    if (!WithinLimit(w, h, error)) return false;
    // Assigned only on success, so the caller's values are untouched after a failure.
    width = w;
    height = h;
    return true;
}

bool ImageCodec::WriteFile(const std::string& path, const DecodedImage& image, std::string& error,
                           PngCompression png) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no pixels to write";
        return false;
    }
    std::vector<std::uint8_t> top = image.rgba;
    FlipRows(top, image.width, image.height);
    std::vector<std::uint8_t> encoded;
    int ok = 0;
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) {
        ok = stbi_write_jpg_to_func(AppendToVector, &encoded, image.width, image.height, 4,
                                    top.data(), 90);
    } else if (image.pngAlpha) {
        ok = EncodePng(encoded, image, 4, top.data(), png);
    } else {
        std::vector<std::uint8_t> rgb;
        rgb.reserve(top.size() / 4 * 3);
        for (std::size_t i = 0; i < top.size(); i += 4) rgb.insert(rgb.end(), &top[i], &top[i] + 3);
        ok = EncodePng(encoded, image, 3, rgb.data(), png);
    }
    if (!ok) {
        error = "encoding failed";
        return false;
    }
    // Written beside and renamed, so a failed write never leaves half a picture.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(encoded.data()),
                       static_cast<std::streamsize>(encoded.size()))) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        error = "cannot move the picture into place";
        return false;
    }
    return true;
}

}  // namespace pev::engine
