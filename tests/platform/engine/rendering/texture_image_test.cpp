#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev::engine {
namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 2 x 2 picture: red, green on the bottom row; blue, half-transparent white on top.
DecodedImage Sample() {
    return {2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
}

TEST(TextureImageTest, PngAndJpegFilesDecodeWithTheOriginAtTheBottomLeft) {
    test::TempFolder dir;
    std::string error;
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("a.png"), Sample(), error)) << error;
    Texture2D tex;
    ASSERT_TRUE(tex.LoadImageFile(dir.File("a.png")));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.height(), 2);
    EXPECT_EQ(tex.GetRawRGBA(), Sample().rgba);
    EXPECT_FLOAT_EQ(tex.GetPixel(0, 1).b, 1.0f);

    // Bottom half red, top half blue (JPEG blurs colours within 8 px blocks).
    DecodedImage halves{16, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            halves.rgba.insert(halves.rgba.end(),
                               {static_cast<std::uint8_t>(y < 8 ? 255 : 0), 0,
                                static_cast<std::uint8_t>(y < 8 ? 0 : 255), 255});
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("a.jpg"), halves, error)) << error;
    ASSERT_TRUE(tex.LoadImageFile(dir.File("a.jpg")));
    EXPECT_EQ(tex.width(), 16);
    EXPECT_GT(tex.GetPixel(4, 2).r, 0.8f);
    EXPECT_GT(tex.GetPixel(4, 13).b, 0.8f);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fast PNG decodes to the very pixels, with or without alpha, and a default PNG written
// after it comes out byte for byte as one written before: the fast settings do not stay.
TEST(TextureImageTest, AFastPngKeepsThePixelsAndLeavesTheDefaultAsItWas) {
    test::TempFolder dir;
    std::string error;
    // Rows of gradients and flat runs, so the row filters and the search both matter.
    DecodedImage picture{64, 48, {}};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.rgba.insert(picture.rgba.end(),
                                {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                 static_cast<std::uint8_t>(x < 32 ? 200 : (x * y) & 255),
                                 static_cast<std::uint8_t>(255 - y)});
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("before.png"), picture, error)) << error;
    for (const bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        DecodedImage written = picture;
        written.pngAlpha = alpha;
        const std::string fast = dir.File(alpha ? "fast.png" : "fast_rgb.png");
        ASSERT_TRUE(ImageCodec::WriteFile(fast, written, error, PngCompression::Fast)) << error;
        const auto decoded = ImageCodec::DecodeFile(fast, error);
        ASSERT_TRUE(decoded) << error;
        std::vector<std::uint8_t> expected = picture.rgba;
        if (!alpha)
            for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        EXPECT_EQ(decoded->rgba, expected);
    }
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("after.png"), picture, error)) << error;
    EXPECT_EQ(ReadBytes(dir.File("after.png")), ReadBytes(dir.File("before.png")));
    EXPECT_NE(ReadBytes(dir.File("fast.png")), ReadBytes(dir.File("before.png")));
}

// An atlas page of 1024 x 1024 keeps four bytes a pixel, as its picture has them, and a colour
// set in code reads back to the nearest 1/255 (out-of-range channels clamped).
TEST(TextureImageTest, PixelsAreKeptInEightBitsAChannel) {
    Texture2D atlas(1024, 1024);
    EXPECT_EQ(atlas.RawRGBA().size(), 1024u * 1024u * 4u);
    EXPECT_EQ(atlas.RawRGBA().capacity(), 1024u * 1024u * 4u);

    Texture2D tex(2, 1);
    tex.SetPixel(0, 0, Color(0.5f, 1.5f, -0.25f, 0.2f));
    const Color c = tex.GetPixel(0, 0);
    EXPECT_FLOAT_EQ(c.r, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 51 / 255.0f);
    EXPECT_EQ(tex.GetRawRGBA(), (std::vector<std::uint8_t>{128, 255, 0, 51, 0, 0, 0, 0}));
}

TEST(TextureImageTest, MissingCorruptOrHugeImagesGiveTheMagentaPlaceholderAndOneError) {
    test::TempFolder dir;
    WriteBytes(dir.File("corrupt.png"), std::string("\x89PNG\r\n\x1a\n", 8) + "garbage");
    // A valid PNG header that claims 9000 x 10 pixels.
    WriteBytes(
        dir.File("huge.png"),
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\0\x0a\x08\x06\0\0\0", 29) +
            std::string(4, '\0'));
    for (const char* name : {"corrupt.png", "huge.png", "missing.png"}) {
        SCOPED_TRACE(name);
        test::LogCapture log;
        Texture2D tex(4, 4);
        EXPECT_FALSE(tex.LoadImageFile(dir.File(name)));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(name));
        const Color c = tex.GetPixel(1, 1);
        EXPECT_EQ(c, Color(1, 0, 1, 1));
    }
}

// A document's load reads the image's size from its header; the pixels are decoded at the
// first look (a headless run never looks). A body that breaks after a sound header shows
// magenta from that look on, with one error naming the file.
TEST(TextureImageTest, ShippedTextureDocumentsReadTheirSizeOnLoadAndDecodeAtTheFirstLook) {
    test::TempFolder dir;
    std::string error;
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("pic.png"), Sample(), error));
    DecodedImage wide{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 200)};
    ASSERT_TRUE(ImageCodec::WriteFile(dir.File("wide.png"), wide, error));
    std::string bytes;
    {
        std::ifstream in(dir.File("wide.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The signature and the header chunk (33 bytes), then no image data.
    WriteBytes(dir.File("cut.png"), bytes.substr(0, 33));
    const std::string previous = Resources::AssetsDirectory();
    Resources::SetAssetsDirectory(dir.Path());
    test::LogCapture log;
    Texture2D tex, cut;
    tex.SetImagePath("pic.png");
    tex.OnLoaded();
    cut.SetImagePath("cut.png");
    cut.OnLoaded();
    Resources::SetAssetsDirectory(previous);
    EXPECT_EQ(log.Count(LogType::Error), 0);

    EXPECT_EQ(tex.width(), 2);
    EXPECT_TRUE(tex.HasPixels());
    EXPECT_EQ(tex.GetRawRGBA(), Sample().rgba);
    EXPECT_EQ(tex.RawRGBA(), Sample().rgba);

    EXPECT_EQ(cut.width(), 8);
    EXPECT_EQ(cut.height(), 4);
    EXPECT_TRUE(cut.HasPixels());
    EXPECT_EQ(cut.GetPixel(7, 3), Color(1, 0, 1, 1));
    EXPECT_EQ(cut.RawRGBA().size(), 8u * 4u * 4u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("cut.png"));

    // A run that draws decodes as the document loads: the broken body is found then.
    Texture2D::SetDecodeOnLoad(true);
    Resources::SetAssetsDirectory(dir.Path());
    Texture2D eager;
    eager.SetImagePath("cut.png");
    eager.OnLoaded();
    Resources::SetAssetsDirectory(previous);
    Texture2D::SetDecodeOnLoad(false);
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(ScreenCaptureTest, HeadlessRunsHaveNoFrameAndPathsStayInTheDataFolder) {
    test::LogCapture log;
    EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
    EXPECT_TRUE(log.Contains("headless"));

    test::TempFolder dir;
    const std::string previous = Application::persistentDataPath();
    Application::SetPersistentDataPath(dir.Path());
    ScreenCapture::SetReader([](Texture2D& t) {
        t.SetRawRGBA(2, 2, Sample().rgba);
        return true;
    });
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("room.png"));
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../outside.png"));
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/tmp/outside.png"));
    ScreenCapture::SetReader(nullptr);
    Application::SetPersistentDataPath(previous);
    std::string error;
    auto back = ImageCodec::DecodeFile(dir.File("room.png"), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rgba, Sample().rgba);
}

}  // namespace
}  // namespace pev::engine
