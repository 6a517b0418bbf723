// Shaping, fallback, line breaking and the glyph atlas with the shipped font asset; no
// window needed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/utf8.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "platform/render/font_atlas.h"
#include "platform/render/rich_text_layout.h"
#include "platform/render/text_layout_cache.h"
#include "platform/render/text_shaper.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::render {
namespace {

// Turns UTF-8 into one Char per code point, so a position in the result is also the cluster number
// the tests compare against. Text that does not decode gives an empty list, which the size checks
// in the tests then catch. The style is left at its default here; tests of bold and italic build
// their own Chars.
std::vector<TextShaper::Char> CharsOf(const std::string& utf8Text) {
    std::vector<TextShaper::Char> out;
    const std::u32string cps = utf8::Decode(utf8Text).value_or(U"");
    for (char32_t cp : cps) out.push_back({cp});
    return out;
}

// Shared ground for the shaping tests: the real font asset in an atlas and a shaper over the
// atlas's fonts. SetUp uses a fatal assertion, and GoogleTest skips the test body after one, so a
// font folder that cannot be read shows up as a single clear failure per test.
class TextShapingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(atlas_.Load(engine::Resources::AssetsDirectory()))
            << "font asset under " << engine::Resources::AssetsDirectory();
    }
    // Takes the paragraph direction from the text itself, so callers pass just a string. The
    // glyphs come back in visual order, left to right, and each cluster is a code point index into
    // the decoded text.
    std::vector<TextShaper::Glyph> Shape(const std::string& s) {
        const auto chars = CharsOf(s);
        std::u32string cps;
        for (const auto& c : chars) cps.push_back(c.cp);
        return shaper_.Shape(chars, TextShaper::IsRightToLeft(cps));
    }
    // Sums the advances after shaping, so kerning counts towards the result. It measures how far
    // the pen moves, not the ink.
    float Width(const std::string& s) {
        float w = 0;
        for (const auto& g : Shape(s)) w += g.advance;
        return w;
    }
    int Primary() const { return atlas_.fonts().PrimaryFace(FontStyle::Regular); }

    // Must stay declared before shaper_, whose initialiser reads atlas_.fonts(); members are built
    // in declaration order. Both exist before SetUp loads the fonts.
    FontAtlas atlas_;
    TextShaper shaper_{atlas_.fonts()};
};

// Which face draws the glyphs, and in which order the clusters come out.
enum class Order { Ascending, Descending };
struct ShapingCase {
    const char* name;
    const char* text;
    bool primaryFace;  // drawn by the first family (else by a fallback)
    // Ascending means that visual order equals logical order, as in left-to-right text. Descending
    // means the first logical letter comes out last.
    Order order;
    bool rightToLeft;
};

class ShapingTable : public TextShapingTest, public ::testing::WithParamInterface<ShapingCase> {};

TEST_P(ShapingTable, FacesOrderAndDirection) {
    const ShapingCase& c = GetParam();
    // Has to exist before Shape runs, or a warning about a code point without a glyph would escape
    // the check at the end of the test.
    test::LogCapture log;
    const auto glyphs = Shape(c.text);
    ASSERT_FALSE(glyphs.empty());
    std::u32string cps = *utf8::Decode(c.text);
    EXPECT_EQ(TextShaper::IsRightToLeft(cps), c.rightToLeft);
    for (const auto& g : glyphs) {
        EXPECT_NE(g.glyph, 0u) << "missing glyph in " << c.name;
        // Spaces are left out of the face check, because the table states the face of the letters
        // alone; the Latin, Arabic and Korean samples each contain one.
        if (cps[g.cluster] != U' ') {
            EXPECT_EQ(g.face == Primary(), c.primaryFace) << c.name;
        }
    }
    // Compares neighbours without demanding a strict step, since several glyphs may belong to one
    // cluster and then carry the same number.
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        if (c.order == Order::Ascending)
            EXPECT_GE(glyphs[i].cluster, glyphs[i - 1].cluster) << c.name;
        else
            EXPECT_LE(glyphs[i].cluster, glyphs[i - 1].cluster) << c.name;
    }
    EXPECT_FALSE(log.Contains("Font: no glyph for"));
}

// The names go straight into the generated test names, so they have to be unique and made of
// letters and digits. AlignTable below has spaces in its names and needs a conversion for that.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ShapingTable,
    ::testing::Values(ShapingCase{"Latin", "Level complete", true, Order::Ascending, false},
                      ShapingCase{"Cyrillic", "Полный", true, Order::Ascending, false},
                      ShapingCase{"Greek", "Επίπεδο", true, Order::Ascending, false},
                      ShapingCase{"Arabic", "الأرواح ممتلئة", true, Order::Descending, true},
                      ShapingCase{"Japanese", "ライフが満タン", false, Order::Ascending, false},
                      ShapingCase{"Chinese", "生命已满", false, Order::Ascending, false},
                      ShapingCase{"Korean", "생명 가득", false, Order::Ascending, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextShapingTest, LatinPairsAreKerned) {
    // "AV" is narrower than "A" and "V" apart.
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 1.0f);
    // The counterpart to the kerned pair: these two letters have no kerning, so their widths
    // simply add up. It shows that the narrower "AV" comes from the pair and not from some general
    // loss of width.
    EXPECT_NEAR(Width("AB"), Width("A") + Width("B"), 0.01f);
}

TEST_F(TextShapingTest, ArabicLettersTakeTheirJoinedForms) {
    // The same letter has another glyph at the start of a word than alone.
    const auto alone = Shape("م");
    // Two equal letters give one at the start of a word and one at its end, so a difference in
    // glyphs can come from the position alone.
    const auto word = Shape("مم");
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(word.size(), 2u);
    // Right to left: the logical first letter is drawn last (rightmost).
    EXPECT_EQ(word[1].cluster, 0u);
    // word[1] is the form for the start of the word and word[0] the form for its end. A shaper
    // that mapped code points to glyphs one by one would return the isolated form for both.
    EXPECT_NE(word[1].glyph, alone[0].glyph);
    EXPECT_NE(word[0].glyph, alone[0].glyph);
}

TEST_F(TextShapingTest, MixedLinesKeepEachRunsDirection) {
    // Left-to-right paragraph with an Arabic word: Latin first, the Arabic run reversed.
    const auto ltr = Shape("Level المستوى");
    ASSERT_GE(ltr.size(), 7u);
    EXPECT_EQ(ltr[0].cluster, 0u);
    // "Level" and the space fill positions 0 to 5, so position 6 holds the leftmost Arabic glyph.
    // That is the end of the word in logical order, and the cluster numbers fall from there.
    EXPECT_GT(ltr[6].cluster, ltr[7].cluster);
    // Right-to-left paragraph with a number: the number reads left to right at the left.
    const auto rtl = Shape("المستوى 12");
    ASSERT_GE(rtl.size(), 2u);
    const std::u32string cps = *utf8::Decode("المستوى 12");
    // Merely reversing the whole line would put the 2 before the 1. The digits form a
    // left-to-right run inside the right-to-left paragraph, so they keep their order while the run
    // as a whole moves to the left end.
    EXPECT_EQ(cps[rtl[0].cluster], U'1');
    EXPECT_EQ(cps[rtl[1].cluster], U'2');
    // The Arabic word's first letter, code point 0, ends up rightmost, where a reader of the line
    // starts.
    EXPECT_EQ(rtl.back().cluster, 0u);
    // Latin with CJK: each from its own face, in logical order.
    const auto mixed = Shape("Lv 満タン");
    EXPECT_EQ(mixed.front().face, Primary());
    EXPECT_NE(mixed.back().face, Primary());
}

TEST_F(TextShapingTest, ACodePointNoFontHasDrawsTheBoxAndWarnsOnce) {
    test::LogCapture log;
    // U+10FFFD lies in a private use plane, so no ordinary font is expected to map it. The plain
    // letters on either side show that one unknown code point does not disturb its neighbours.
    const std::string text = "a" + utf8::Encode(U'\U0010FFFD') + "b";
    // The text is shaped three times so that the warning count below can tell a warning given once
    // from a warning per call; a label is laid out many times in its life.
    for (int i = 0; i < 3; ++i) {
        const auto glyphs = Shape(text);
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_EQ(glyphs[1].glyph, 0u);  // the missing-glyph box
        EXPECT_EQ(glyphs[1].face, Primary());
        // The box needs a width of its own, or the next letter would be drawn on top of it.
        EXPECT_GT(glyphs[1].advance, 0.0f);
    }
    int warnings = 0;
    for (const auto& e : log.Entries())
        if (e.message.find("Font: no glyph for") != std::string::npos) {
            ++warnings;
            EXPECT_EQ(e.message, "Font: no glyph for U+10FFFD");
            EXPECT_EQ(e.type, engine::LogType::Warning);
        }
    // One warning for three passes means the shaper remembers which code points it has already
    // reported.
    EXPECT_EQ(warnings, 1);
    // The box is in the atlas like any glyph.
    const auto& box = atlas_.GetGlyph(Primary(), 0);
    EXPECT_GT(box.x1, box.x0);
}

TEST_F(TextShapingTest, BoldAndItalicUseTheirOwnFaces) {
    // Shapes a single "a" in the given style and returns the face chosen. at(0) throws on an empty
    // result, which fails the test instead of reading past the end.
    auto faceOf = [&](FontStyle s) {
        std::vector<TextShaper::Char> c{{U'a', s}};
        return shaper_.Shape(c, false).at(0).face;
    };
    const std::set<int> faces{faceOf(FontStyle::Regular), faceOf(FontStyle::Bold),
                              faceOf(FontStyle::Italic), faceOf(FontStyle::BoldItalic)};
    // A set drops duplicates, so a size of 4 proves that no two styles share a face.
    EXPECT_EQ(faces.size(), 4u);
    // CJK has no oblique face: italic ideographs come from the upright one.
    std::vector<TextShaper::Char> upright{{U'満', FontStyle::Regular}};
    std::vector<TextShaper::Char> italic{{U'満', FontStyle::Italic}};
    EXPECT_EQ(shaper_.Shape(upright, false)[0].face, shaper_.Shape(italic, false)[0].face);
}

struct BreakCase {
    char32_t before, after;
    bool canBreak;
};
class BreakTable : public ::testing::TestWithParam<BreakCase> {};
// Checks one neighbouring pair at a time. A break beside an ideograph or kana is allowed, with
// exceptions: a full stop, an exclamation mark or the long vowel sign may not start a line, and an
// opening bracket may not end one. Hangul and Arabic letters behave like Latin ones and do not
// break between letters.
TEST_P(BreakTable, BreaksWithoutSpacesOnlyAroundCjk) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(RichTextLayout::CanBreakBetween(c.before, c.after), c.canBreak);
}
INSTANTIATE_TEST_SUITE_P(
    Pairs, BreakTable,
    ::testing::Values(BreakCase{U'満', U'タ', true}, BreakCase{U'ル', U'5', true},
                      BreakCase{U'a', U'生', true}, BreakCase{U'す', U'。', false},
                      BreakCase{U'ン', U'ー', false}, BreakCase{U'「', U'ラ', false},
                      BreakCase{U'満', U'！', false}, BreakCase{U'a', U'b', false},
                      BreakCase{U'생', U'명', false}, BreakCase{U'م', U'م', false}));

// Layout and the cache need texts in a scene.
class TextLayoutTest : public TextShapingTest {
  protected:
    // Builds a separate canvas with one label on each call, so a test can make several texts that
    // do not share a parent. Wrapping, alignment and overflow stay at the component's defaults
    // until the test changes them.
    engine::Text* MakeText(const std::string& s, float w, float h, float size) {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::CreateUI("Label", canvas->transform());
        go->rectTransform()->SetSizeDelta({w, h});
        auto* t = go->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
    // Lines as clusters of glyph centres (lines are more than 40 units apart here).
    static std::vector<float> Rows(const std::vector<RichTextLayout::PlacedGlyph>& glyphs) {
        std::vector<float> centres;
        for (const auto& g : glyphs) centres.push_back((g.y0 + g.y1) * 0.5f);
        std::sort(centres.begin(), centres.end());
        std::vector<float> rows;
        // Each new centre is compared with the lowest centre of the current row, not with the
        // glyph before it, so a row cannot creep upwards. Centres 100, 108 and 148 give the rows
        // 100 and 148: 8 is within the limit of 20, 48 is beyond it.
        for (float c : centres)
            if (rows.empty() || c - rows.back() > 20.0f) rows.push_back(c);
        return rows;
    }
    // The scene that MakeText fills. As a member of the derived fixture it is destroyed before the
    // atlas and shaper of the base, so texts never outlive the scene's fonts.
    test::EngineWorld world_;
};

TEST_F(TextLayoutTest, CjkWrapsWithoutSpacesInsideItsRectangle) {
    const std::string jp = "ライフがすべて回復しました。遊びに来てね！";
    engine::Text* t = MakeText(jp, 400, 400, 40);
    const auto glyphs = RichTextLayout::Layout(atlas_, shaper_, *t, 400, 400);
    // One glyph per code point: nothing is dropped at a line break and nothing is merged.
    ASSERT_EQ(glyphs.size(), utf8::Decode(jp)->size());
    // The sentence has 21 full-width characters, about 840 units at size 40, so it cannot fit on
    // one line of 400. It contains no space, hence the breaks must come from the rules for CJK
    // pairs.
    EXPECT_GE(Rows(glyphs).size(), 2u);
    for (const auto& g : glyphs) {
        EXPECT_GE(g.x0, -1.0f);
        EXPECT_LE(g.x1, 401.0f);
    }
    // Without wrapping it stays one line.
    t->SetEnableWordWrapping(false);
    EXPECT_EQ(Rows(RichTextLayout::Layout(atlas_, shaper_, *t, 400, 400)).size(), 1u);
}

TEST_F(TextLayoutTest, LatinStillWrapsAtSpacesAndAligns) {
    engine::Text* t = MakeText("Every good day starts in the kitchen", 500, 400, 40);
    t->SetAlignment(engine::TextAnchor::UpperRight);
    const auto glyphs = RichTextLayout::Layout(atlas_, shaper_, *t, 500, 400);
    EXPECT_GE(Rows(glyphs).size(), 2u);
    // Keeps the furthest right ink over all rows. The check therefore says that the row reaching
    // furthest touches the right edge, not that every row does.
    float right = 0;
    for (const auto& g : glyphs) right = std::max(right, g.x1);
    EXPECT_NEAR(right, 500.0f, 6.0f);
}

TEST_F(TextLayoutTest, ArabicLineIsDrawnRightToLeft) {
    // "Full": the logical first letter is the rightmost glyph.
    engine::Text* t = MakeText("<color=#FF0000>م</color>متلئ", 600, 100, 40);
    const auto glyphs = RichTextLayout::Layout(atlas_, shaper_, *t, 600, 100);
    // The word has five letters; the colour tags leave no glyphs behind.
    ASSERT_EQ(glyphs.size(), 5u);
    const auto rightmost = std::max_element(
        glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
    // The colour was given to the first logical letter, and it has to follow that letter to the
    // right end when the line is reordered. Colouring by visual position would tint the leftmost
    // glyph instead.
    EXPECT_EQ(rightmost->color.g, 0.0f);  // the red first letter
    EXPECT_EQ(rightmost->color.r, 1.0f);
}

TEST_F(TextLayoutTest, AnUnchangedTextIsShapedOnce) {
    TextLayoutCache cache;
    engine::Text* t = MakeText("生命已满 Full", 600, 100, 40);
    const auto& first = cache.Get(atlas_, shaper_, *t, 600, 100);
    // The count is copied at once, because first refers to what Get returned and the later calls
    // for the same text may replace that content.
    const auto glyphCount = first.size();
    const long long shaped = shaper_.shapeCount();
    for (int frame = 0; frame < 10; ++frame) cache.Get(atlas_, shaper_, *t, 600, 100);
    // Ten further frames with the same text and rectangle must be answered from the cache, so the
    // shaper's counter may not move at all.
    EXPECT_EQ(shaper_.shapeCount(), shaped);
    t->SetText("Full");
    EXPECT_LT(cache.Get(atlas_, shaper_, *t, 600, 100).size(), glyphCount);
    // A changed string must not be served from the old entry; the shorter result and the higher
    // counter together show a fresh layout.
    EXPECT_GT(shaper_.shapeCount(), shaped);
    const long long afterText = shaper_.shapeCount();
    cache.Get(atlas_, shaper_, *t, 300, 100);  // a new rectangle lays it out again
    EXPECT_GT(shaper_.shapeCount(), afterText);
    engine::Object::Destroy(t->gameObject());
    // Gives the destruction a frame to take effect before the sweep. Sweep then has to drop the
    // entry, or the cache would grow with each label that comes and goes.
    world_.RunFrame();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 0u);
}

// The ink box of a layout's glyphs.
struct InkBox {
    // Starts turned inside out, so the first glyph sets all four edges. With no glyphs it stays
    // that way and x1 is less than x0, so callers make sure there is something to measure.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
InkBox InkOf(const std::vector<RichTextLayout::PlacedGlyph>& glyphs) {
    InkBox b;
    for (const auto& g : glyphs) {
        b.x0 = std::min(b.x0, g.x0);
        b.y0 = std::min(b.y0, g.y0);
        b.x1 = std::max(b.x1, g.x1);
        b.y1 = std::max(b.y1, g.y1);
    }
    return b;
}

// Where a one-line label's ink goes in a 600 x 200 box, left to right and right to left.
struct AlignCase {
    const char* name;
    const char* text;
    engine::TextAnchor anchor;
    // With -1 on both sides the test checks instead that the ink is centred in the box. The value
    // works as a marker because real expected edges are 0 or more.
    float left, right;  // expected ink edges (-1: not checked)
};
class AlignTable : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTable, InkSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    engine::Text* t = MakeText(c.text, 600, 200, 40);
    t->SetAlignment(c.anchor);
    const auto place = RichTextLayout::Place(atlas_, shaper_, *t, 600, 200);
    ASSERT_FALSE(place.glyphs.empty());
    const InkBox ink = InkOf(place.glyphs);
    if (c.left >= 0) {
        EXPECT_NEAR(ink.x0, c.left, 0.5f) << c.name;
    }
    if (c.right >= 0) {
        EXPECT_NEAR(ink.x1, c.right, 0.5f) << c.name;
    }
    if (c.left < 0 && c.right < 0) {
        // Half of the 600 wide box. The ink is what gets centred, so blank space beside the outer
        // letters does not shift the label.
        EXPECT_NEAR((ink.x0 + ink.x1) * 0.5f, 300.0f, 0.5f) << c.name;
    }
    // Middle rows: the line's box (ascent to descent) is centred in the height.
    ASSERT_EQ(place.lines.size(), 1u);
    // Relies on the anchors being numbered row by row, three to a row, with the middle row second:
    // values 3 to 5 divide to 1, while 0 to 2 give 0. Renumbering the enum would silently move
    // this check to other cases.
    if (static_cast<int>(c.anchor) / 3 == 1) {
        EXPECT_NEAR((place.lines[0].top + place.lines[0].bottom) * 0.5f, 100.0f, 0.5f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, AlignTable,
    ::testing::Values(
        AlignCase{"centred Latin", "Next", engine::TextAnchor::MiddleCenter, -1, -1},
        AlignCase{"centred Arabic", "التالي", engine::TextAnchor::MiddleCenter, -1, -1},
        AlignCase{"centred Japanese", "次へ", engine::TextAnchor::MiddleCenter, -1, -1},
        AlignCase{"left Latin", "Watch x2", engine::TextAnchor::MiddleLeft, 0, -1},
        AlignCase{"right Latin", "Watch x2", engine::TextAnchor::UpperRight, -1, 600},
        // Right to left, the paragraph's start is on the right.
        AlignCase{"left Arabic starts on the right", "شاهد", engine::TextAnchor::MiddleLeft, -1,
                  600},
        AlignCase{"right Arabic ends on the left", "شاهد", engine::TextAnchor::LowerRight, 0, -1}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so the rest
        // becomes an underscore: "left Latin" turns into "left_Latin". Two names that differ only
        // in such characters would collide. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TextLayoutTest, VerticalAlignmentsPlaceTheLines) {
    engine::Text* t = MakeText("Two lines of\ntext", 600, 400, 40);
    // Lays the text out again on every call, so each check sees the alignment set just before it.
    // Heights grow upwards: 400 is the top edge of the box and 0 the bottom.
    const auto lines = [&] { return RichTextLayout::Place(atlas_, shaper_, *t, 600, 400).lines; };
    t->SetVerticalAlignment(engine::VerticalTextAlignment::Top);
    EXPECT_NEAR(lines().front().top, 400.0f, 0.5f);
    t->SetVerticalAlignment(engine::VerticalTextAlignment::Bottom);
    EXPECT_GT(lines().back().bottom, -1.0f);
    // Looser than the check at the top: up to 20 units may stay free under the last line.
    EXPECT_LT(lines().back().bottom, 20.0f);
    t->SetVerticalAlignment(engine::VerticalTextAlignment::Middle);
    const auto mid = lines();
    // Compares the free space above the first line with the free space below the last one.
    EXPECT_NEAR(400.0f - mid.front().top, mid.back().bottom, 12.0f);  // about even, line gap aside
    t->SetVerticalAlignment(engine::VerticalTextAlignment::Baseline);
    // Baseline alignment puts the first line's baseline at half the height, 200 of 400, wherever
    // the second line falls.
    EXPECT_NEAR(lines().front().baseline, 200.0f, 0.5f);
}

TEST_F(TextLayoutTest, JustifiedLinesSpanTheWidthAndTheLastLineStaysAtItsStart) {
    engine::Text* t = MakeText("Every good day starts in the kitchen with tea", 500, 400, 40);
    t->SetHorizontalAlignment(engine::HorizontalTextAlignment::Justified);
    const auto place = RichTextLayout::Place(atlas_, shaper_, *t, 500, 400);
    // With fewer than two lines the loop below would run zero times and prove nothing about
    // justified lines.
    ASSERT_GE(place.lines.size(), 2u);
    for (std::size_t i = 0; i + 1 < place.lines.size(); ++i) {
        EXPECT_NEAR(place.lines[i].x0, 0.0f, 0.5f) << i;
        EXPECT_NEAR(place.lines[i].x1, 500.0f, 0.5f) << i;
    }
    EXPECT_NEAR(place.lines.back().x0, 0.0f, 0.5f);
    // A stretched last line would end at 500, so staying under 480 shows that it kept its natural
    // width.
    EXPECT_LT(place.lines.back().x1, 480.0f);
}

// Lines break where words end, never inside one; a word wider than the line keeps a line of
// its own, and an automatically sized text shrinks until it fits.
TEST_F(TextLayoutTest, WordsAreNeverBrokenInside) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // The last case shows the arithmetic for text without spaces: at size 40 two characters take
    // about 80 of the 90 units and a third would need 120, so five characters fall into lines of
    // 2, 2 and 1. The second and third hold a word wider than the line, which stays whole.
    const Case cases[] = {
        {"Полные жизни", 170, {"Полные", "жизни"}},
        {"Полные", 60, {"Полные"}},
        {"a Decorate b", 60, {"a", "Decorate", "b"}},
        {"ライフ回復", 90, {"ライ", "フ回", "復"}},
    };
    for (const Case& c : cases) {
        engine::Text* t = MakeText(c.text, c.width, 400, 40);
        const auto place = RichTextLayout::Place(atlas_, shaper_, *t, c.width, 400);
        std::vector<std::string> got;
        // A line's begin and end index the code points of place.shown, with end excluded. The
        // space at which a line breaks belongs to neither line, as the expected strings show.
        for (const auto& l : place.lines)
            got.push_back(utf8::FromCodePoints(place.shown.substr(l.begin, l.end - l.begin)));
        EXPECT_EQ(got, c.lines) << c.text;
    }
    // Shaped measuring: the automatic size makes the long word fit its box.
    ShapedTextMeasurer measurer(atlas_, shaper_);
    // The measurer is set for all texts, yet lives on this test's stack, so it has to be unset
    // before the test returns. The checks in between are EXPECTs for that reason too: an ASSERT
    // that failed would return early and leave the pointer behind.
    engine::Text::SetMeasurer(&measurer);
    engine::Text* t = MakeText("Полные", 100, 60, 40);
    t->SetFontSizeMin(10);
    t->SetFontSizeMax(40);
    t->SetEnableAutoSizing(true);
    // Runs the automatic sizing now, so that fontSize can be read without waiting for a frame.
    t->ForceMeshUpdate(true);
    EXPECT_LT(t->fontSize(), 30.0f);
    EXPECT_GE(t->fontSize(), 10.0f);
    const InkBox ink = InkOf(RichTextLayout::Layout(atlas_, shaper_, *t, 100, 60));
    EXPECT_GE(ink.x0, -0.5f);
    EXPECT_LE(ink.x1, 100.5f);
    EXPECT_GT(ink.x1 - ink.x0, 90.0f);  // the largest size that fits, not any small one
    engine::Text::SetMeasurer(nullptr);
}

TEST_F(TextLayoutTest, OverflowModesCutTheLinesPastTheHeight) {
    engine::Text* t = MakeText("one two three four five six seven", 200, 100, 40);
    t->SetVerticalAlignment(engine::VerticalTextAlignment::Top);
    // The default mode lets lines run past the height. This proves that the text needs more than
    // two lines, so the cuts below have something to remove.
    EXPECT_GT(RichTextLayout::Place(atlas_, shaper_, *t, 200, 100).lines.size(), 2u);
    t->SetOverflowMode(engine::TextOverflowMode::Truncate);
    auto place = RichTextLayout::Place(atlas_, shaper_, *t, 200, 100);
    ASSERT_EQ(place.lines.size(), 2u);
    EXPECT_FALSE(place.lines.back().ellipsis);
    // Height 0 is the bottom of the box, so ink below it would mean that a line stuck out.
    EXPECT_GE(InkOf(place.glyphs).y0, -0.5f);
    t->SetOverflowMode(engine::TextOverflowMode::Ellipsis);
    place = RichTextLayout::Place(atlas_, shaper_, *t, 200, 100);
    ASSERT_EQ(place.lines.size(), 2u);
    EXPECT_TRUE(place.lines.back().ellipsis);
    // The last line has to give up enough text for the ellipsis to fit within the width of 200.
    EXPECT_LE(InkOf(place.glyphs).x1, 200.5f);
    // A single line wider than its box, unwrapped, ends with the ellipsis inside the box.
    t->SetEnableWordWrapping(false);
    place = RichTextLayout::Place(atlas_, shaper_, *t, 200, 100);
    ASSERT_EQ(place.lines.size(), 1u);
    EXPECT_TRUE(place.lines[0].ellipsis);
    EXPECT_LE(place.lines[0].x1, 200.5f);
}

// Glyph positions handed out earlier must survive the growth of the atlas, since callers may still
// hold the coordinates while new glyphs come in.
TEST_F(TextShapingTest, TheAtlasGrowsByPagesAndKeepsEveryGlyph) {
    ASSERT_EQ(atlas_.pages().size(), 1u);
    const int cjk = atlas_.fonts().FaceFor(U'満', FontStyle::Regular);
    const unsigned first = atlas_.fonts().GlyphIndex(cjk, U'満');
    // A copy, not a reference: it has to keep the values from before the atlas grows, to be
    // compared with those read afterwards.
    const FontAtlas::Glyph kept = atlas_.GetGlyph(cjk, first);
    auto texels = [&](const FontAtlas::Glyph& g) {
        const auto& page = atlas_.pages()[g.page].rgba;
        const int side = FontAtlas::kAtlasSide;
        std::vector<std::uint8_t> out;
        // Rows run from v1 to v0 because v1 is the smaller of the two here. Each texel has four
        // bytes and the alpha is the last one, so column 5 of row 0 is byte 5 * 4 + 3 = 23.
        for (int y = static_cast<int>(g.v1 * side); y < static_cast<int>(g.v0 * side); ++y)
            for (int x = static_cast<int>(g.u0 * side); x < static_cast<int>(g.u1 * side); ++x)
                out.push_back(page[(static_cast<std::size_t>(y) * side + x) * 4 + 3]);
        return out;
    };
    const auto before = texels(kept);
    // Two empty lists would compare equal at the end, so the sample must hold some texels.
    ASSERT_FALSE(before.empty());
    // A thousand ideographs do not fit one page at the bake size.
    const int before_count = atlas_.glyphCount();
    // Asks for 1000 code points from U+4E00 on. The glyph kept above is U+6E80, outside that
    // range, so the loop does not ask for it again.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 1000; ++cp)
        atlas_.GetGlyph(cjk, atlas_.fonts().GlyphIndex(cjk, cp));
    EXPECT_GE(atlas_.pages().size(), 2u);
    // Leaves room for up to about a hundred code points that add no glyph of their own, for
    // example because the font lacks them.
    EXPECT_GT(atlas_.glyphCount(), before_count + 900);
    const FontAtlas::Glyph& again = atlas_.GetGlyph(cjk, first);
    EXPECT_EQ(again.page, kept.page);
    EXPECT_EQ(again.u0, kept.u0);
    EXPECT_EQ(again.v0, kept.v0);
    // Equal coordinates are not enough: the pixels under them must also be untouched, or an old
    // glyph would show part of a new one.
    EXPECT_EQ(texels(again), before);
}

}  // namespace
}  // namespace pev::render
