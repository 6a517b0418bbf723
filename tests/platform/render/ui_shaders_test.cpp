/*
 * Checks how a material decides what the UI pass draws, without drawing anything. The shader name
 * is mapped to a UiShader value; for the round mask, the material's floats and colour, the
 * rectangle and the inherited alpha are turned into a set of parameters, from which the coverage
 * at a point is computed. Coverage 0 is the clear hole and 1 the full mask colour. The last test
 * converts pixels to grey on the CPU and compares the bytes.
 */
#include "platform/render/ui_shaders.h"

#include <gtest/gtest.h>

#include "platform/engine/rendering/material.h"

namespace pev::render {
namespace {

using engine::Material;
using engine::Rect;
using engine::Vector2;

TEST(UiShadersTest, ShaderNamesPickTheUiPassDrawing) {
    struct Case {
        const char* name;
        UiShader shader;
    };
    // An empty name counts as the default shader, while a name that is not known gives Unknown and
    // is not quietly treated as the default.
    for (const Case c :
         {Case{"", UiShader::Default}, Case{"UI/Default", UiShader::Default},
          Case{"UI/TapToSeeMask", UiShader::TapToSeeMask}, Case{"UI/Blur", UiShader::Unknown}}) {
        Material material(c.name);
        EXPECT_EQ(UiShaderOf(&material), c.shader) << c.name;
    }
    EXPECT_EQ(UiShaderOf(nullptr), UiShader::Default);
}

class TapToSeeMaskTest : public ::testing::Test {
  protected:
    TapToSeeMaskTest() : material(kTapToSeeMaskShader) {
        // The alpha of 0.7 is the darkness the tests expect wherever the mask covers fully.
        material.SetColor(Material::kColorProperty, {0, 0, 0, 0.7f});
        material.SetFloat("_GradientMask", 1);
    }
    // Returns how dark the mask is at a point: its colour's alpha times the coverage. The circle
    // scale stays in the material afterwards, so a test that reads the parameters directly sets
    // its own first.
    float At(float circleScale, Vector2 point, float alpha = 1.0f) {
        material.SetFloat("_CircleScale", circleScale);
        const TapToSeeMaskParams mask = TapToSeeMaskOf(material, screen, alpha);
        return mask.color.a * TapToSeeMaskCoverage(mask, point);
    }

    Material material;
    // A stretched rectangle around its pivot, as the level's mask has.
    Rect screen{-540, -960, 1080, 1920};
    Vector2 centre{0, 0}, corner{-540, -960}, edge{540, 0};
};

TEST_F(TapToSeeMaskTest, ClosedAtAHundredItDarkensEverywhereInTheMaterialsColour) {
    for (Vector2 p : {centre, corner, edge}) EXPECT_FLOAT_EQ(At(100, p), 0.7f);
    material.SetColor(Material::kColorProperty, {0.2f, 0.4f, 0.6f, 0.5f});
    material.SetFloat("_CircleScale", 100);
    // The material's alpha of 0.5 times the inherited 0.5 gives 0.25; red and blue pass through
    // unchanged.
    const TapToSeeMaskParams mask = TapToSeeMaskOf(material, screen, 0.5f);
    EXPECT_FLOAT_EQ(mask.color.r, 0.2f);
    EXPECT_FLOAT_EQ(mask.color.b, 0.6f);
    EXPECT_FLOAT_EQ(mask.color.a, 0.25f) << "the canvas groups' fade applies";
}

TEST_F(TapToSeeMaskTest, OpenAtZeroTheWholeRectangleIsClear) {
    for (Vector2 p : {centre, corner, edge}) EXPECT_FLOAT_EQ(At(0, p), 0.0f);
}

TEST_F(TapToSeeMaskTest, TheHoleGrowsFromTheCentreAsTheValueFalls) {
    // Half open: the centre shows the board, the corners stay dark.
    EXPECT_FLOAT_EQ(At(50, centre), 0.0f);
    EXPECT_FLOAT_EQ(At(50, corner), 0.7f);
    // This point is about 583 units from the centre, while the corner is about 1101 away, so the
    // rim passes over it during the loop. Equal neighbours are allowed, because the darkness stays
    // flat before and after the rim arrives.
    float previous = At(100, {300, 500});
    for (float value : {80.0f, 60.0f, 40.0f, 20.0f, 0.0f}) {
        const float now = At(value, {300, 500});
        EXPECT_LE(now, previous) << value;
        previous = now;
    }
    EXPECT_FLOAT_EQ(previous, 0.0f);
    // Values outside 0..100 are held at the ends.
    EXPECT_FLOAT_EQ(At(250, centre), 0.7f);
    EXPECT_FLOAT_EQ(At(-30, corner), 0.0f);
}

TEST_F(TapToSeeMaskTest, TheGradientSoftensTheRimAndZeroCutsItHard) {
    material.SetFloat("_CircleScale", 50);
    const TapToSeeMaskParams soft = TapToSeeMaskOf(material, screen, 1);
    EXPECT_FLOAT_EQ(soft.feather, 108.0f) << "a tenth of the shorter side";
    // The soft rim lies outside the radius: halfway through its 108 units the coverage is half.
    const Vector2 inRim{soft.radius + soft.feather * 0.5f, 0};
    EXPECT_NEAR(TapToSeeMaskCoverage(soft, inRim), 0.5f, 1e-4f);

    material.SetFloat("_GradientMask", 0);
    const TapToSeeMaskParams hard = TapToSeeMaskOf(material, screen, 1);
    EXPECT_FLOAT_EQ(hard.feather, 0.0f);
    EXPECT_FLOAT_EQ(TapToSeeMaskCoverage(hard, {hard.radius - 1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(TapToSeeMaskCoverage(hard, {hard.radius + 1, 0}), 1.0f);
}

}  // namespace
}  // namespace pev::render

namespace pev::render {
namespace {

TEST(GrayscaleShaderTest, PicturesLoseTheirColoursAndKeepTheirAlpha) {
    // The shader is set by name after construction, so the lookup must read the current name.
    engine::Material grey;
    grey.SetShaderName(kGrayscaleShader);
    EXPECT_EQ(UiShaderOf(&grey), UiShader::Grayscale);
    // Pure red, green and blue turn into their luminance; white stays white; alpha is kept.
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   128,
                                            0,   0, 255, 10,  255, 255, 255, 255};
    // The values fit the usual weights for red, green and blue with rounding: 255 * 0.299 = 76.2
    // gives 76, 255 * 0.587 = 149.7 gives 150 and 255 * 0.114 = 29.1 gives 29.
    const std::vector<std::uint8_t> expected = {76, 76, 76, 255, 150, 150, 150, 128,
                                                29, 29, 29, 10,  255, 255, 255, 255};
    EXPECT_EQ(GrayscaleOf(rgba), expected);
}

}  // namespace
}  // namespace pev::render
