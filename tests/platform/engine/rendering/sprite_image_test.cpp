/*
 * Checks the warning for sprites that have no pixels to draw. The check is called as if once per
 * frame, and it answers whether the sprite has an image. Names already reported are remembered
 * across sprites and tests, so each test clears that record first.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"
#include "support/log_capture.h"

namespace pev::engine {
namespace {

// Matches whole messages, so a longer text that merely contains the wanted one is not counted.
int CountOf(const test::LogCapture& log, const std::string& message) {
    const auto all = log.Messages();
    return static_cast<int>(std::count(all.begin(), all.end(), message));
}

// A size-only texture (a document without an image file) has no pixels: its sprites draw
// white, and each sprite name is reported once however often it is drawn.
TEST(SpriteImageTest, ASpriteWithoutPixelsIsReportedOncePerName) {
    Sprite::ResetWithoutImageReports();
    test::LogCapture log;
    Texture2D sizeOnly;
    sizeOnly.SetName("Sheet");
    auto coin = Sprite::Create(&sizeOnly, {0, 0, 1, 1}, {0.5f, 0.5f});
    coin->SetName("Coin");
    auto star = Sprite::Create(&sizeOnly, {0, 0, 1, 1}, {0.5f, 0.5f});
    star->SetName("Star");
    // Has no texture at all, which must be reported just like a texture without pixels.
    Sprite noTexture;
    noTexture.SetName("Loose");

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(coin->ReportIfWithoutImage());
        EXPECT_FALSE(star->ReportIfWithoutImage());
        EXPECT_FALSE(noTexture.ReportIfWithoutImage());
    }
    EXPECT_EQ(CountOf(log, "Sprite without image: Coin"), 1);
    EXPECT_EQ(CountOf(log, "Sprite without image: Star"), 1);
    EXPECT_EQ(CountOf(log, "Sprite without image: Loose"), 1);
    // Nine calls gave three warnings, one a name and nothing else.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
}

TEST(SpriteImageTest, ASpriteOfATextureWithPixelsIsNotReported) {
    Sprite::ResetWithoutImageReports();
    test::LogCapture log;
    Texture2D painted(4, 4);
    auto icon = Sprite::Create(&painted, {0, 0, 4, 4}, {0.5f, 0.5f});
    icon->SetName("Icon");
    EXPECT_TRUE(icon->hasImage());
    // True means there is something to draw, and no message is logged.
    EXPECT_TRUE(icon->ReportIfWithoutImage());
    EXPECT_FALSE(log.Contains("Sprite without image"));
}

}  // namespace
}  // namespace pev::engine
