#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/math/color.h"

namespace pev::engine {

// A picture the renderer can draw: its size in pixels and, when made in code, its RGBA
// pixels. Shipped textures are documents that give the size and the image file's path
// (relative to the assets folder); the document's load reads the image file's size, and its
// pixels are decoded when first asked for (a headless run never draws, so it never holds an
// atlas's pixels). A missing or broken file logs an error naming it and shows as magenta.
class Texture2D : public DataAsset {
  public:
    Texture2D() = default;
    // A texture of `width` x `height` transparent pixels. Sizes below 1 become 1.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& imagePath() const { return imagePath_; }
    void SetImagePath(std::string path) { imagePath_ = std::move(path); }

    // Pixel access, origin at the bottom left; reads outside the texture clamp to its edge.
    // Textures without pixel storage read as white. Channels are kept in eight bits, so a
    // colour set is read back to the nearest 1/255.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Resizes and clears to transparent.
    void Reinitialize(int width, int height);
    // True too for a document's image not decoded yet.
    bool HasPixels() const { return pending_.load(std::memory_order_acquire) || !rgba_.empty(); }
    // Replaces size and pixels with a decoded PNG/JPEG file (a path as given), decoded now.
    // False (and an error naming the file) leaves the magenta placeholder in its place.
    bool LoadImageFile(const std::string& path);
    // Every pixel as RGBA8, rows from the bottom up.
    std::vector<std::uint8_t> GetRawRGBA() const;
    // The same without a copy; empty when the texture has no pixel storage.
    const std::vector<std::uint8_t>& RawRGBA() const {
        DecodeIfPending();
        return rgba_;
    }
    void SetRawRGBA(int width, int height, const std::vector<std::uint8_t>& rgba);
    // Goes up whenever the pixels change, so a renderer knows when to upload them again.
    std::uint64_t pixelsVersion() const { return version_; }

    void OnLoaded() override;

    // Whether documents decode their pixels as they load (on the loading workers) instead of
    // at the first look. A run that draws turns it on, so the first frame to show an atlas
    // does not wait for its decoding; off by default, for runs that never draw.
    static void SetDecodeOnLoad(bool decode);

  private:
    friend void RegisterRenderingTypes();
    // Decodes the document's image on the first look at its pixels; safe from any thread.
    void DecodeIfPending() const {
        if (pending_.load(std::memory_order_acquire)) DecodePending();
    }
    void DecodePending() const;
    // Drops a pending image: the pixels are about to be replaced.
    void ForgetPending();
    void FillPlaceholder() const;
    void LogLoadFailure(const std::string& path, const std::string& error) const;
    // Logs why and shows magenta.
    void ShowLoadFailure(const std::string& path, const std::string& error);

    int width_ = 1;
    int height_ = 1;
    std::string imagePath_;
    // Eight bits a channel, as the pictures are: four floats a pixel made each 1024 x 1024
    // atlas 16 MiB.
    mutable std::vector<std::uint8_t> rgba_;
    std::uint64_t version_ = 0;
    // The image file whose pixels are not decoded yet; its size is already width_ x height_.
    mutable std::string pendingFile_;
    mutable std::atomic<bool> pending_{false};
    mutable std::mutex decodeMutex_;
};

}  // namespace pev::engine
