// The built game in a window under a virtual display: the map, a level and the win screen are
// captured and must show their content, not one colour over everything (as a curtain left
// closed does), nor white squares where a picture is missing.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pevrona_run.h"
#include "platform/engine/rendering/image_codec.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

using namespace test;

// The game's GL driver keeps a few allocations to the end; leaks are checked headless.
GameRun RunInWindow(const TempFolder& data, const std::string& script, int frames,
                    const std::string& capture, const std::string& locale = "") {
    // The captures show the scenes as a player who has learnt the levels sees them.
    MarkLevelTutorialsSeen(data);
    // The script goes to disk before the command is put together, because the game reads it by
    // path through --script. It lies in the test's own data folder, so runs do not share one.
    const std::string file = data.File("script.jsonl");
    WriteFile(file, script);
    // The assignments in front of the program hold for this one run. An empty locale adds no
    // LC_ALL at all, so the run keeps the caller's language, while "fr_FR.UTF-8" puts
    // LC_ALL=fr_FR.UTF-8 first. The closing 2>&1 joins error output to standard output, since the
    // tests search one text for messages from either.
    const std::string command =
        (locale.empty() ? std::string() : "LC_ALL=" + locale + " ") +
        "ASAN_OPTIONS=detect_leaks=0 PEVRONA_SAVE_KEY=" + std::string(kTestKey) + " " +
        Quoted(std::string(PEV_ASSETS_PATH) + "/../scripts/with-display") + " " +
        Quoted(PEV_PEVRONA_PATH) + " --window 270x480 --frames " + std::to_string(frames) +
        " --script " + Quoted(file) + " --data-dir " + Quoted(data.Path()) + " --screenshot " +
        Quoted(capture) + " 2>&1";
    return RunCommand(command);
}

// Both shares are fractions from 0 to 1 of the image's pixels, and stay 0 for an image without
// pixels.
struct ColourCount {
    std::size_t distinct = 0;
    double commonestShare = 0.0;
    double nearWhiteShare = 0.0;  // every channel at least 250
};

// Tallies each pixel under a 24-bit key made of its red, green and blue, so (1, 2, 3) counts as
// 0x010203. Alpha is left out: two pixels that differ only there are one colour.
ColourCount CountColours(const engine::DecodedImage& image) {
    std::map<std::uint32_t, std::size_t> counts;
    ColourCount result;
    // The cast comes before the multiplication so that the product is worked out in size_t. A 270
    // by 480 capture gives 129600 pixels, each four bytes in rgba.
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
        // During the loop this field holds a number of pixels; it becomes a share only in the
        // division after it.
        if (p[0] >= 250 && p[1] >= 250 && p[2] >= 250) result.nearWhiteShare += 1.0;
    }
    result.distinct = counts.size();
    std::size_t commonest = 0;
    for (const auto& [colour, count] : counts) commonest = std::max(commonest, count);
    // An empty image would divide by zero here, hence the test on pixels for both shares.
    result.commonestShare = pixels ? static_cast<double>(commonest) / pixels : 0.0;
    result.nearWhiteShare = pixels ? result.nearWhiteShare / pixels : 0.0;
    return result;
}

// One scene to capture. The name serves as the PNG's file name and as the test's suffix, so it
// must keep to characters GoogleTest accepts in a test name. The frames value is passed on as
// --frames and has to leave room for the whole script.
struct Capture {
    const char* name;
    const char* script;
    int frames;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes. It must stay in the same namespace as Capture to be found.
void PrintTo(const Capture& capture, std::ostream* out) {
    *out << capture.name;
}

class WindowCaptureTest : public ::testing::TestWithParam<Capture> {};

TEST_P(WindowCaptureTest, TheSceneShowsItsContent) {
    const Capture param = GetParam();
    TempFolder data;
    const std::string file = data.File(std::string(param.name) + ".png");
    const GameRun run = RunInWindow(data, param.script, param.frames, file);
    // Looked for before the exit code, so that a machine without a display skips the test instead
    // of failing it.
    if (run.output.find("No display") != std::string::npos) {
        GTEST_SKIP() << "No display could be opened (xvfb-run missing): window run skipped";
    }
    // From here to the size check the assertions are fatal, since each later step needs the one
    // before: a finished run, a written file, a decoded image.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Screenshot written to"), std::string::npos) << run.output;
    std::string error;
    const std::optional<engine::DecodedImage> image = engine::ImageCodec::DecodeFile(file, error);
    ASSERT_TRUE(image) << error;
    // The size must equal the --window argument; the pixel counts below are worked out for it.
    ASSERT_EQ(image->width, 270);
    ASSERT_EQ(image->height, 480);

    const ColourCount colours = CountColours(*image);
    // Of 129600 pixels the commonest colour must cover fewer than 125712, and at most 2592 may be
    // near white. These are EXPECT checks, so one bad frame reports every limit it breaks.
    EXPECT_GE(colours.distinct, 8u) << "the frame is nearly one colour";
    EXPECT_LT(colours.commonestShare, 0.97) << "one colour covers the frame";
    EXPECT_LE(colours.nearWhiteShare, 0.02) << "white where pictures should be";
    // Catches a missing picture too small to move the white share over its limit.
    EXPECT_EQ(run.output.find("Sprite without image"), std::string::npos) << run.output;
}

// Each script is one JSON object per line. The frame limits grow with the scripts: the map only
// has to load, the level loads after the map, and the win screen also needs the level solved and
// its popup open.
INSTANTIATE_TEST_SUITE_P(
    Scenes, WindowCaptureTest,
    ::testing::Values(Capture{"map",
                              "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                              "{\"do\": \"wait\", \"seconds\": 1}\n",
                              200},
                      Capture{"level",
                              "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                              "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                              "{\"do\": \"wait\", \"seconds\": 1}\n",
                              400},
                      Capture{"win",
                              "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                              "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                              "{\"do\": \"solve\"}\n"
                              "{\"do\": \"waitPopup\", \"name\": \"Screen_GameWin\"}\n"
                              "{\"do\": \"wait\", \"seconds\": 1}\n",
                              900}),
    [](const auto& info) { return std::string(info.param.name); });

// The name has two uses: it is the test's suffix, and it must match the name the game logs when
// its localization starts. The locale reaches the game through LC_ALL.
struct Language {
    const char* name;
    const char* locale;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class WindowLanguageTest : public ::testing::TestWithParam<Language> {};

// Each shipped language draws the map and a level with glyphs of its own script.
TEST_P(WindowLanguageTest, TheMapAndALevelHaveAGlyphForEveryCharacter) {
    // One run visits both scenes, so a missing glyph in either shows up in the same output. The
    // capture is written but not examined here; the verdict comes from the log.
    const Language param = GetParam();
    TempFolder data;
    const GameRun run = RunInWindow(data,
                                    "{\"do\": \"waitScene\", \"scene\": \"Map\"}\n"
                                    "{\"do\": \"wait\", \"seconds\": 1}\n"
                                    "{\"do\": \"load\", \"level\": 1, \"scene\": \"Game\"}\n"
                                    "{\"do\": \"wait\", \"seconds\": 1}\n",
                                    500, data.File("capture.png"), param.locale);
    if (run.output.find("No display") != std::string::npos) {
        GTEST_SKIP() << "No display could be opened (xvfb-run missing): window run skipped";
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Shows that the locale really chose the language; otherwise a fallback to another one could
    // pass the glyph check. The bracket and comma enclose the name, as in "Localization
    // initialized[French,", so a longer name that merely starts the same does not match.
    EXPECT_NE(run.output.find(std::string("Localization initialized[") + param.name + ","),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Font: no glyph for"), std::string::npos) << run.output;
}

// A new language needs its logged name and a locale here. The name becomes part of the test name,
// so it is written without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shipped, WindowLanguageTest,
    ::testing::Values(Language{"English", "en_US.UTF-8"}, Language{"French", "fr_FR.UTF-8"},
                      Language{"German", "de_DE.UTF-8"}, Language{"Italian", "it_IT.UTF-8"},
                      Language{"Portuguese", "pt_BR.UTF-8"}, Language{"Spanish", "es_ES.UTF-8"},
                      Language{"Turkish", "tr_TR.UTF-8"}, Language{"Russian", "ru_RU.UTF-8"},
                      Language{"Arabic", "ar_SA.UTF-8"}, Language{"Japanese", "ja_JP.UTF-8"},
                      Language{"Chinese", "zh_CN.UTF-8"}, Language{"Korean", "ko_KR.UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pev
