#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

#include "platform/render/presenter.h"

namespace pev::render {
namespace {

struct Case {
    int winW, winH;
    float px, py;  // window point, origin top left
    bool onScreen;
    float lx, ly;  // expected logical point, origin bottom left
    int boxX, boxY, boxW, boxH;
};

// A 1080 x 1920 portrait screen in windows of several shapes.
TEST(LetterboxTest, MapsWindowPointsToTheLogicalScreen) {
    const Case cases[] = {
        // Same aspect: no bars; the top-left pixel is the logical top left.
        {540, 960, 0, 0, true, 0, 1920, 0, 0, 540, 960},
        {540, 960, 270, 480, true, 540, 960, 0, 0, 540, 960},
        {540, 960, 540, 960, true, 1080, 0, 0, 0, 540, 960},
        // Wide window: bars left and right of a 540 px wide screen.
        {1280, 960, 370, 0, true, 0, 1920, 370, 0, 540, 960},
        {1280, 960, 640, 240, true, 540, 1440, 370, 0, 540, 960},
        {1280, 960, 100, 480, false, 0, 0, 370, 0, 540, 960},
        {1280, 960, 1000, 480, false, 0, 0, 370, 0, 540, 960},
        // Tall window: bars above and below.
        {540, 1200, 270, 120, true, 540, 1920, 0, 120, 540, 960},
        {540, 1200, 270, 600, true, 540, 960, 0, 120, 540, 960},
        {540, 1200, 270, 50, false, 0, 0, 0, 120, 540, 960},
        {540, 1200, 270, 1150, false, 0, 0, 0, 120, 540, 960},
        // Twice the size: logical pixels are half window pixels.
        {2160, 3840, 1080, 960, true, 540, 1440, 0, 0, 2160, 3840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.winW << "x" << c.winH << " at " << c.px << "," << c.py);
        const Letterbox box = Letterbox::Fit(c.winW, c.winH, 1080, 1920);
        EXPECT_EQ(box.x, c.boxX);
        EXPECT_EQ(box.y, c.boxY);
        EXPECT_EQ(box.width, c.boxW);
        EXPECT_EQ(box.height, c.boxH);
        const auto p = Letterbox::WindowToLogical({c.px, c.py}, c.winW, c.winH, 1080, 1920);
        ASSERT_EQ(p.has_value(), c.onScreen);
        if (p) {
            EXPECT_NEAR(p->x, c.lx, 0.01f);
            EXPECT_NEAR(p->y, c.ly, 0.01f);
        }
    }
}

TEST(LetterboxTest, HeldPointerDraggedOntoABarStaysOnTheScreenEdge) {
    const auto p = Letterbox::WindowToLogicalClamped({10, -40}, 1280, 960, 1080, 1920);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 1920.0f);
    EXPECT_FALSE(Letterbox::WindowToLogical({1, 1}, 0, 0, 1080, 1920).has_value());
}

TEST(LetterboxTest, WindowSizeOption) {
    int w = 0, h = 0;
    EXPECT_TRUE(Presenter::ParseSize("540x960", w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    for (const char* bad :
         {"", "540", "x960", "540x", "0x960", "540x-1", "54ox960", "540x960x2", "99999x10"}) {
        EXPECT_FALSE(Presenter::ParseSize(bad, w, h)) << bad;
    }
}

}  // namespace
}  // namespace pev::render
