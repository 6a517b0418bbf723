/*
 * Keeps a picture's pixels in one byte buffer, filled either at once or on the first read.
 * OnLoaded normally takes only the size from the image file and marks its path pending; the const
 * readers then run DecodePending under the mutex, which fills the mutable buffer. Calls that
 * replace the pixels drop the pending path first, so a late decode cannot overwrite them. A late
 * decode leaves version_ alone, because OnLoaded has raised it already.
 */
#include "platform/engine/rendering/texture.h"

#include <algorithm>

#include "platform/engine/debug.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/resources.h"

namespace pev::engine {

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

namespace {

std::atomic<bool> g_decodeOnLoad{false};

// Rounds by adding a half before the truncating cast: 0.5 becomes 127.5 + 0.5 = 128, and values
// above 1 become 255.
std::uint8_t Byte(float v) {
    // NaN reads as 0.
    return static_cast<std::uint8_t>((v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f + 0.5f);
}

}  // namespace

void Texture2D::Reinitialize(int width, int height) {
    ForgetPending();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    ++version_;
}

Color Texture2D::GetPixel(int x, int y) const {
    DecodeIfPending();
    if (rgba_.empty()) return Color::white();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows lie one after another at four bytes a pixel: with a width of 4, x 1 and y 2 start at
    // byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the texture are dropped, where reads clamp.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Decode first, or a later decode would replace the buffer and lose this pixel.
    DecodeIfPending();
    // Without storage the texture read as white, so the pixels not being set must stay white.
    if (rgba_.empty()) rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
    std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
    ++version_;
}

void Texture2D::FillPlaceholder() const {
    // Magenta is never a colour of the game's art, so a missing picture stands out.
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = 255;
        rgba_[i + 1] = 0;
        rgba_[i + 2] = 255;
        rgba_[i + 3] = 255;
    }
}

void Texture2D::LogLoadFailure(const std::string& path, const std::string& error) const {
    Debug::LogError(fmt::format("Texture '{}': cannot load image '{}': {}", name(), path, error));
}

void Texture2D::ShowLoadFailure(const std::string& path, const std::string& error) {
    LogLoadFailure(path, error);
    // One bad side gives up both: 1024 x 16 becomes 8 x 8, while 300 x 200 keeps its size.
    const bool sane = width_ >= 1 && height_ >= 1 && width_ <= 512 && height_ <= 512;
    Reinitialize(sane ? width_ : 8, sane ? height_ : 8);
    FillPlaceholder();
}

bool Texture2D::LoadImageFile(const std::string& path) {
    std::string error;
    auto img = ImageCodec::DecodeFile(path, error);
    if (!img) {
        ShowLoadFailure(path, error);
        return false;
    }
    ForgetPending();
    width_ = img->width;
    height_ = img->height;
    rgba_ = std::move(img->rgba);
    ++version_;
    return true;
}

void Texture2D::ForgetPending() {
    std::lock_guard lock(decodeMutex_);
    pending_.store(false, std::memory_order_release);
    pendingFile_.clear();
}

void Texture2D::DecodePending() const {
    std::lock_guard lock(decodeMutex_);
    if (!pending_.load(std::memory_order_relaxed)) return;  // another thread decoded it
    std::string error;
    auto img = ImageCodec::DecodeFile(pendingFile_, error);
    if (img && (img->width != width_ || img->height != height_)) {
        // Sprites were cut from the size its header gave; pixels of another size would not
        // match them.
        error = fmt::format("its pixels are {} x {}, its header said {} x {}", img->width,
                            img->height, width_, height_);
        // From here a size mismatch is handled like a failed decode.
        img.reset();
    }
    if (img) {
        rgba_ = std::move(img->rgba);
    } else {
        LogLoadFailure(pendingFile_, error);
        FillPlaceholder();
    }
    pendingFile_.clear();
    // Cleared last, with release order: a reader whose acquire load sees false also sees the
    // finished buffer, without taking the lock.
    pending_.store(false, std::memory_order_release);
}

std::vector<std::uint8_t> Texture2D::GetRawRGBA() const {
    DecodeIfPending();
    if (rgba_.empty())
        return std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4, 255);
    return rgba_;
}

void Texture2D::SetRawRGBA(int width, int height, const std::vector<std::uint8_t>& rgba) {
    Reinitialize(width, height);
    // Copies whole pixels only, and no more than fit. Ten bytes given for a 4 x 1 texture copy 8,
    // and the last two pixels stay transparent.
    std::copy_n(rgba.begin(), std::min(rgba_.size(), rgba.size() / 4 * 4), rgba_.begin());
    ++version_;
}

void Texture2D::OnLoaded() {
    if (width_ < 1 || height_ < 1) {
        Debug::LogError(
            fmt::format("Texture '{}' has the size {} x {}; using 1 x 1", name(), width_, height_));
        width_ = std::max(1, width_);
        height_ = std::max(1, height_);
    }
    if (imagePath_.empty()) return;
    const std::string path = Resources::AssetsDirectory() + "/" + imagePath_;
    if (g_decodeOnLoad.load(std::memory_order_relaxed)) {
        LoadImageFile(path);
        return;
    }
    std::string error;
    int width = 0, height = 0;
    if (!ImageCodec::ReadFileSize(path, width, height, error)) {
        ShowLoadFailure(path, error);
        return;
    }
    std::lock_guard lock(decodeMutex_);
    width_ = width;
    height_ = height;
    rgba_ = {};
    ++version_;
    // The path, size and emptied buffer are in place before the flag turns true, so a reader that
    // sees the flag finds them ready.
    pendingFile_ = path;
    pending_.store(true, std::memory_order_release);
}

void Texture2D::SetDecodeOnLoad(bool decode) {
    g_decodeOnLoad.store(decode, std::memory_order_relaxed);
}

}  // namespace pev::engine
