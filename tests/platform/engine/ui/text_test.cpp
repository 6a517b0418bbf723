#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/ui/content_size_fitter.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/text_metrics.h"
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

TEST(TextMetricsTest, MeasuresLinesAndWidths) {
    struct Case {
        const char* text;
        float maxWidth;
        bool wrap;
        int lines;
        float width;
    };
    // Font size 10: 5 units a character, 12 a line.
    const Case cases[] = {
        {"hello", 0, true, 1, 25},
        {"hello world", 30, true, 2, 25},
        {"hello world", 30, false, 1, 55},
        {"ab\ncdef", 0, false, 2, 20},
        {"abcdefghij", 20, true, 3, 20},  // a word wider than the line breaks inside
        {"", 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        const auto m = TextMetrics::Measure(c.text, 10, c.maxWidth, c.wrap);
        EXPECT_EQ(m.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(m.width, c.width) << c.text;
        EXPECT_FLOAT_EQ(m.height, c.lines * 12.0f) << c.text;
    }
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
    // "Play" is bound by the height: 1.2 x size <= 50.
    EXPECT_NEAR(shortText->fontSize(), 41.66f, 0.011f);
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
    EXPECT_FLOAT_EQ(t->fontSize(), 40);  // 5 characters across 100 units
}

TEST_F(TextTest, FitterSizesToTheTextsPreferredSize) {
    Text* t = TextAt("Hello", {0, 0, 10, 10});
    t->SetFontSize(20);
    t->SetEnableWordWrapping(false);
    auto* fitter = t->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.world.RunFrame();
    EXPECT_TRUE(Vector2::Approx(t->rectTransform()->rect().size(), {50, 24}));
    t->SetText("Hello again");
    ui.world.RunFrame();
    EXPECT_TRUE(Vector2::Approx(t->rectTransform()->rect().size(), {110, 24}));
}

}  // namespace
}  // namespace pev::engine
