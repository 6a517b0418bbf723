#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/resources.h"
#include "platform/engine/ui/content_size_fitter.h"
#include "platform/engine/ui/font_face.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/text_metrics.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "ui_test_scene.h"

namespace pev::engine {
namespace {

class TextTest : public ::testing::Test {
  protected:
    Text* TextAt(const std::string& value, Rect r) {
        auto* t = ui.Node("Text", r)->AddComponent<Text>();
        t->SetText(value);
        return t;
    }
    uitest::UiScene ui;
};

// Expected widths come from the shipped font: advances and kerning per em.
float FontWidth(std::u32string_view s, float size) {
    const FontFace* face = FontFace::Shipped();
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        w += face->Advance(s[i]) * size;
        if (i + 1 < s.size()) w += face->Kerning(s[i], s[i + 1]) * size;
    }
    return w;
}

float LineHeight(float size) {
    return FontFace::Shipped()->LineHeight() * size;
}

TEST(TextMetricsTest, MeasuresWithTheShippedFontsAdvancesKerningAndLineHeight) {
    const FontFace* face = FontFace::Shipped();
    ASSERT_NE(face, nullptr) << "assets/fonts/DejaVuSans.ttf is shipped";
    // DejaVu Sans: 2048 units per em; a line is ascent 1901 + descent 483; "l" is narrow and
    // "W" wide, and the pair "AV" kerns closer.
    EXPECT_NEAR(face->LineHeight(), (1901.0f + 483.0f) / 2048.0f, 1e-4f);
    EXPECT_LT(face->Advance(U'l'), face->Advance(U'W') / 2);
    EXPECT_LT(face->Kerning(U'A', U'V'), 0.0f);

    struct Case {
        const char* text;
        float maxWidth;
        bool wrap;
        int lines;
        std::u32string widest;  // the widest line
    };
    const float helloWorld = FontWidth(U"hello world", 10);
    const Case cases[] = {
        {"hello", 0, true, 1, U"hello"},
        {"hello world", helloWorld - 1, true, 2, U"world"},
        {"hello world", helloWorld, true, 1, U"hello world"},
        {"hello world", 30, false, 1, U"hello world"},
        {"ab\ncdef", 0, false, 2, U"cdef"},
        // A word wider than the line is not broken: it keeps a line of its own.
        {"WWWWWW", FontWidth(U"WW", 10) + 0.5f, true, 1, U"WWWWWW"},
        {"a WWWWWW b", FontWidth(U"WW", 10) + 0.5f, true, 3, U"WWWWWW"},
        {"AVAV", 0, false, 1, U"AVAV"},
        {"", 0, true, 1, U""},
    };
    for (const Case& c : cases) {
        const auto m = TextMetrics::Measure(c.text, 10, c.maxWidth, c.wrap);
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_NEAR(m.width, FontWidth(c.widest, 10), 1e-3f) << c.text;
        EXPECT_NEAR(m.height, c.lines * LineHeight(10), 1e-3f) << c.text;
    }
    // Character and line spacing add hundredths of the size.
    const auto spaced = TextMetrics::Measure("ab", 10, 0, false, 10, 50);
    EXPECT_NEAR(spaced.width, FontWidth(U"ab", 10) + 2.0f, 1e-3f);
    EXPECT_NEAR(spaced.height, LineHeight(10) + 5.0f, 1e-3f);
}

TEST(TextMetricsTest, CharactersTheShippedFontLacksAreMeasuredWithTheFallbackFace) {
    const FontFace* face = FontFace::Shipped();
    ASSERT_NE(face, nullptr);
    // Ideographs and kana are a full em wide in the CJK face (Hangul 0.92 em), not the width of the
    // shipped font's missing-glyph box; Cyrillic and Arabic stay with the shipped font.
    struct Case {
        char32_t cp;
        float advance;
    };
    const Case cases[] = {
        {U'満', 1.0f}, {U'タ', 1.0f}, {U'생', 0.92f}, {U'ا', -1.0f}, {U'Ж', -1.0f}};
    for (const Case& c : cases) {
        if (c.advance > 0)
            EXPECT_NEAR(face->Advance(c.cp), c.advance, 1e-3f) << static_cast<int>(c.cp);
        else
            EXPECT_GT(face->Advance(c.cp), 0.2f) << static_cast<int>(c.cp);
    }
    // A CJK sentence wraps where its real width no longer fits: 4 ideographs in 2.5 em.
    const auto m = TextMetrics::Measure("生命已满", 10, 25, true);
    EXPECT_EQ(m.lines, 2);
    EXPECT_NEAR(m.width, 20.0f, 1e-2f);
}

TEST(TextMetricsTest, WithoutTheFontFileTextsAreMeasuredWithTheFixedModel) {
    test::TempFolder empty;
    const std::string previous = Resources::AssetsDirectory();
    Resources::SetAssetsDirectory(empty.Path());
    test::LogCapture log;
    const auto m = TextMetrics::Measure("hello", 10, 0, false);
    TextMetrics::Measure("again", 10, 0, false);
    Resources::SetAssetsDirectory(previous);
    EXPECT_FLOAT_EQ(m.width, 25.0f);
    EXPECT_FLOAT_EQ(m.height, 12.0f);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("fonts/DejaVuSans.ttf"));
}

TEST_F(TextTest, ParsedTextLeavesMarkupOut) {
    struct Case {
        const char* text;
        bool rich;
        int length;
    };
    const Case cases[] = {{"<color=#FF0000>Win</color> x3", true, 6},
                          {"<b>Level</b> <size=40>12</size>", true, 8},
                          {"a < b", true, 5},
                          {"<b>Level</b>", false, 12},
                          {"Grüße", true, 5}};
    for (const Case& c : cases) {
        Text* t = TextAt(c.text, {0, 0, 100, 100});
        t->SetRichText(c.rich);
        EXPECT_EQ(t->GetParsedTextLength(), c.length) << c.text;
    }
    Text* t = TextAt("<color=#FF0000>Win</color> x3", {0, 0, 100, 100});
    EXPECT_EQ(t->GetParsedText(), "Win x3");
}

TEST_F(TextTest, AutomaticSizeFitsTheRectangleAndLongerTextsGetSmaller) {
    Text* shortText = TextAt("Play", {0, 0, 200, 50});
    Text* longText = TextAt("Play the next level", {0, 300, 200, 50});
    for (Text* t : {shortText, longText}) {
        t->SetFontSizeMin(10);
        t->SetFontSizeMax(72);
        t->SetEnableAutoSizing(true);
    }
    ui.world.RunFrame();
    // "Play" is bound by the height: a line of the font <= 50.
    EXPECT_NEAR(shortText->fontSize(), 50.0f / LineHeight(1), 0.011f);
    EXPECT_LT(longText->fontSize(), shortText->fontSize());
    const Vector2 used = longText->renderedSize();
    EXPECT_LE(used.x, 200.0f + 1e-3f);
    EXPECT_LE(used.y, 50.0f + 1e-3f);

    // Automatic sizing off: the size stays what it was set to.
    shortText->SetEnableAutoSizing(false);
    shortText->SetFontSize(20);
    shortText->SetText("Play now, it is free");
    ui.world.RunFrame();
    EXPECT_FLOAT_EQ(shortText->fontSize(), 20);

    // A text that cannot fit takes the minimum size.
    longText->SetText(std::string(400, 'x'));
    ui.world.RunFrame();
    EXPECT_FLOAT_EQ(longText->fontSize(), 10);
}

TEST_F(TextTest, ForcedUpdateSkipsAnInactiveTextUnlessAsked) {
    Text* t = TextAt("Claim", {0, 0, 100, 100});
    t->SetFontSize(30);
    t->SetEnableWordWrapping(false);
    t->gameObject()->SetActive(false);
    t->SetEnableAutoSizing(true);
    t->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(t->fontSize(), 30);
    t->ForceMeshUpdate(true);
    // "Claim" across 100 units.
    EXPECT_NEAR(t->fontSize(), 100.0f / FontWidth(U"Claim", 1), 0.011f);
}

TEST_F(TextTest, FitterSizesToTheTextsPreferredSize) {
    Text* t = TextAt("Hello", {0, 0, 10, 10});
    t->SetFontSize(20);
    t->SetEnableWordWrapping(false);
    auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.world.RunFrame();
    EXPECT_TRUE(Vector2::Approx(t->rectTransform()->rect().size(),
                                {FontWidth(U"Hello", 20), LineHeight(20)}));
    t->SetText("Hello again");
    ui.world.RunFrame();
    EXPECT_TRUE(Vector2::Approx(t->rectTransform()->rect().size(),
                                {FontWidth(U"Hello again", 20), LineHeight(20)}));
}

}  // namespace
}  // namespace pev::engine
