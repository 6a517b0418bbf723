/*
 * Tests the dialogue screen from its opening to its end: which side speakers stand on, the
 * typewriter, taps, the skip button and the sequence step that waits for it. A test registers
 * lines under a name such as 1.2 and loads a room whose number and count of placed quests select
 * that name. It then opens the screen directly or through the sequence element and advances by
 * taps. Typing and closing take game time, so the tests run frames until a condition holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/dialogue/dialogue_buttons.h"
#include "meta/dialogue/dialogue_controller.h"
#include "meta/dialogue/dialogue_rig.h"
#include "meta/dialogue/dialogue_sequence_element.h"
#include "platform/engine/time.h"

namespace pev {
namespace {

using test::DialogueRig;
using Line = DialogueRig::Line;

constexpr const char* kMain = "Hazel";  // the shipped screen's main character

// Runs until the current line has typed out.
bool Typed(DialogueRig& d, DialogueController* c) {
    // Also needs an active dialogue, so that a controller which has not started a line yet is not
    // taken for one that has finished.
    return d.RunUntil([&] { return c->IsDialogueActive() && c->IsTypingComplete(); });
}

// The chain's dialogue step, its reports gathered in `reports`.
DialogueSequenceElement* Element(DialogueRig& d, std::vector<SequenceActions>& reports) {
    // The listener keeps a reference to `reports`, so the vector must outlive any report the
    // element makes.
    auto* element = d.rig.container->InstantiateComponent<DialogueSequenceElement>(
        *engine::GameObject::Create("DialogueElement"));
    element->SetReportListener([&reports](SequenceActions a) { reports.push_back(a); });
    return element;
}

// The sign matters: the right portrait is mirrored by a negative x, so its sizes are compared as
// negative numbers.
engine::Vector3 Scale(engine::Image* image) {
    return image->transform()->localScale();
}

// The expected seating for a set of lines. leftListeningFirst marks the case where the first line
// belongs to the speaker on the right, so the left portrait begins small and dimmed.
struct Speakers {
    std::vector<Line> lines;
    std::string left, right;
    bool rightShown;
    bool leftListeningFirst;
};

// The main character takes the left even when speaking second, which pushes the first speaker to
// the right. Without the main character, the first speaker takes the left. With one speaker the
// right portrait stays hidden.
TEST(DialogueControllerTest, SpeakersTakeTheirSidesWithTheMainCharacterAlwaysOnTheLeft) {
    const std::vector<std::pair<const char*, Speakers>> cases = {
        {"one speaker", {{{kMain, "DLG_1.0.1", "Hello."}}, kMain, "", false, false}},
        {"main character second",
         {{{"MrsHoney", "DLG_1.0.1", "Dust!"}, {kMain, "DLG_1.0.2", "Stars."}},
          kMain,
          "MrsHoney",
          true,
          true}},
        {"no main character",
         {{{"DrOwl", "DLG_1.0.1", "Hoo."}, {"MrsHoney", "DLG_1.0.2", "Hi."}},
          "DrOwl",
          "MrsHoney",
          true,
          false}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        DialogueRig d;
        d.Dialogue("1.0", c.lines);
        ASSERT_TRUE(d.Room(1, {0, 0, 0}));
        DialogueController* controller = d.Open();
        ASSERT_NE(controller, nullptr);
        d.rig.world.RunFrame();
        EXPECT_EQ(controller->CurrentLeftSpeaker(), c.left);
        EXPECT_EQ(controller->CurrentRightSpeaker(), c.right);
        engine::Image* left = controller->_speakerImage1.Get();
        engine::Image* right = controller->_speakerImage2.Get();
        EXPECT_EQ(left->sprite(), d.Sprite(c.left));
        EXPECT_EQ(right->gameObject()->activeSelf(), c.rightShown);
        if (c.rightShown) {
            EXPECT_EQ(right->sprite(), d.Sprite(c.right));
        }
        EXPECT_LT(Scale(right).x, 0.0f) << "the right portrait is mirrored";
        const float inactive = controller->_inactiveSpeakerScale;
        if (c.leftListeningFirst) {
            EXPECT_FLOAT_EQ(Scale(left).x, inactive);
            // A listening portrait is darkened to half brightness as well as shrunk, and the name
            // header shows on the speaking side.
            EXPECT_FLOAT_EQ(left->color().r, 0.5f);
            EXPECT_FLOAT_EQ(Scale(right).x, -controller->_activeSpeakerScale);
            EXPECT_TRUE(controller->_headerRight->activeSelf());
            EXPECT_FALSE(controller->_headerLeft->activeSelf());
        } else {
            EXPECT_FLOAT_EQ(Scale(left).x, controller->_activeSpeakerScale);
            EXPECT_TRUE(controller->_headerLeft->activeSelf());
        }
    }
}

TEST(DialogueControllerTest, ASameSpeakerLineHasNoTransitionAndAThirdSpeakerStandsOnTheRight) {
    DialogueRig d;
    d.Dialogue("1.0", {{kMain, "DLG_1.0.1", "One."},
                       {kMain, "DLG_1.0.2", "Two."},
                       {"MrsHoney", "DLG_1.0.3", "Three."},
                       {"DrOwl", "DLG_1.0.4", "Four."}});
    ASSERT_TRUE(d.Room(1, {0, 0, 0}));
    DialogueController* c = d.Open();
    ASSERT_TRUE(Typed(d, c));
    engine::Image* left = c->_speakerImage1.Get();
    engine::Image* right = c->_speakerImage2.Get();
    auto* leftName = c->_headerLeft->GetComponentInChildren<engine::Text>(true);

    c->HandleNextButtonClick();
    // One frame is enough to catch a transition starting; the portrait and its name must still be
    // at full size because the speaker has not changed.
    d.rig.world.RunFrame();
    EXPECT_EQ(c->CurrentLine().Text, "DLG_1.0.2");
    EXPECT_FLOAT_EQ(Scale(left).x, c->_activeSpeakerScale) << "no transition for the same speaker";
    EXPECT_FLOAT_EQ(left->color().g, 1.0f);
    EXPECT_FLOAT_EQ(leftName->transform()->localScale().x, 1.0f);
    ASSERT_TRUE(Typed(d, c));

    c->HandleNextButtonClick();
    ASSERT_TRUE(Typed(d, c));
    EXPECT_EQ(right->sprite(), d.Sprite("MrsHoney"));
    EXPECT_FLOAT_EQ(Scale(right).x, -c->_activeSpeakerScale);
    EXPECT_FLOAT_EQ(Scale(left).x, c->_inactiveSpeakerScale);
    EXPECT_TRUE(c->_headerRight->activeSelf());
    EXPECT_FALSE(c->_headerLeft->activeSelf());

    c->HandleNextButtonClick();
    ASSERT_TRUE(Typed(d, c));
    // The right side is reused: DrOwl replaces MrsHoney there, while the main character keeps the
    // left even when not speaking.
    EXPECT_EQ(right->sprite(), d.Sprite("DrOwl")) << "a third speaker takes the right side";
    EXPECT_EQ(c->_headerRight->GetComponentInChildren<engine::Text>(true)->text(), "Dr. Owl");
    EXPECT_EQ(c->CurrentLeftSpeaker(), kMain);
}

// Typing moves a hidden-text tag through the full line, one code point at a time. Ten characters
// give 11 different texts, from nothing shown to everything shown, and the multi-byte sample gives
// 8 for its 7 code points.
TEST(DialogueControllerTest, TheTypewriterTakesOneStepPerCharacterAndOneMore) {
    const std::string tenChars = "abcdefghij";
    const std::string multiByte = "Caf\xC3\xA9 \xE2\x98\x85!";  // "Café ★!": 7 code points
    for (const auto& [text, units] : {std::pair{tenChars, 10}, std::pair{multiByte, 7}}) {
        SCOPED_TRACE(text);
        DialogueRig d;
        d.Dialogue("1.0", {{kMain, "DLG_1.0.1", text}});
        ASSERT_TRUE(d.Room(1, {0, 0, 0}));
        DialogueController* c = d.Open();
        int completed = 0;
        auto sub = c->OnTypewriterCompleted().Subscribe([&] { ++completed; });
        ASSERT_TRUE(d.RunUntil([&] { return c->IsTypewriterActive(); }));
        const float start = engine::Time::time();
        // Begins with the text already on screen when typing starts, so the state with nothing
        // shown counts as step 0.
        std::vector<std::string> steps{c->_dialogueText->text()};
        ASSERT_TRUE(d.RunUntil([&] {
            if (c->_dialogueText->text() != steps.back()) steps.push_back(c->_dialogueText->text());
            return completed > 0;
        }));
        const float took = engine::Time::time() - start;
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(units + 1));
        // Each step waits 0.05 s of game time, which ends on the frame that reaches it.
        const float steps005 = 0.05f * static_cast<float>(units + 1);
        EXPECT_GE(took + 1e-4f, steps005);
        // Each wait can overrun by up to one frame. For 10 characters that allows between 11 x
        // 0.05 = 0.55 s and about 0.73 s, with a small margin for rounding.
        EXPECT_LE(took, static_cast<float>(units + 1) * (0.05f + 1.0f / 60.0f) + 1e-4f);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string& step = steps[i];
            const auto tag = step.find(DialogueController::kHiddenTag);
            ASSERT_NE(tag, std::string::npos);
            const std::string shown = step.substr(0, tag);
            // Step i must show exactly i code points, so a step that split a multi-byte character
            // or skipped one would fail.
            EXPECT_EQ(DialogueController::CodePointCount(shown), i);
            EXPECT_EQ(shown + step.substr(tag + std::string(DialogueController::kHiddenTag).size()),
                      text)
                << "the whole text keeps its layout and no character is cut";
        }
        EXPECT_TRUE(Typed(d, c));
    }
}

// The first tap completes the line being typed, the second moves to the next line, and a tap on
// the finished last line closes the screen. The sequence element reports Complete once, after the
// close.
TEST(DialogueControllerTest, TapsShowTheLineThenTheNextAndCloseAfterTheLast) {
    DialogueRig d;
    d.Dialogue("1.2", {{"MrsHoney", "DLG_1.2.1", "That looks much cosier already!"},
                       {kMain, "DLG_1.2.2", "Let's keep going."}});
    ASSERT_TRUE(d.Room(1, {1, 1, 0}));
    std::vector<SequenceActions> reports;
    auto* element = Element(d, reports);
    int started = 0, ended = 0;
    auto s1 = DialogueController::OnDialogueStarted().Subscribe([&] { ++started; });
    auto s2 = DialogueController::OnDialogueEnded().Subscribe([&] { ++ended; });
    element->StartElementSequence();
    ASSERT_TRUE(d.ScreenOpen());
    DialogueController* c = d.Controller();
    ASSERT_NE(c, nullptr);
    auto* tap = d.InView<DialogueNextLineButtonListener>();
    ASSERT_NE(tap, nullptr);
    ASSERT_TRUE(d.RunUntil([&] { return c->IsTypewriterActive(); }));
    // A few frames let some of the line appear but not all of it, so the next tap meets a line
    // that is still being typed.
    d.rig.world.RunFrames(4);
    tap->Button()->Press();
    EXPECT_EQ(c->_dialogueText->text(), "That looks much cosier already!");
    EXPECT_FALSE(c->IsTypewriterActive());

    tap->Button()->Press();
    EXPECT_EQ(c->CurrentLine().Text, "DLG_1.2.2");
    ASSERT_TRUE(Typed(d, c));
    EXPECT_TRUE(reports.empty()) << "the element waits for the screen";

    tap->Button()->Press();
    // Waits for both conditions, as the report follows the screen's closing and need not arrive on
    // the same frame.
    ASSERT_TRUE(d.RunUntil([&] { return !d.ScreenOpen() && !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::Complete});
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(d.rig.log.Contains("Complete event called on : DialogueElement"));
}

TEST(DialogueSequenceElementTest, WithoutADialogueItWarnsAndReportsNoAction) {
    DialogueRig d;
    d.Dialogue("1.0", {{kMain, "DLG_1.0.1", "Hello."}});
    // One placed quest asks for sequence 1, but only 1.0 is registered, so the lookup finds
    // nothing and the element reports at once without opening a screen.
    ASSERT_TRUE(d.Room(1, {1, 0, 0}));
    std::vector<SequenceActions> reports;
    auto* element = Element(d, reports);
    element->StartElementSequence();
    EXPECT_EQ(reports, std::vector<SequenceActions>{SequenceActions::NoAction});
    EXPECT_FALSE(d.ScreenOpen());
    EXPECT_TRUE(d.rig.log.ContainsExact("No dialogue found for concept 1, sequence 1"));
}

TEST(DialogueSequenceElementTest, AnotherPopupClosingDoesNotCompleteIt) {
    DialogueRig d;
    d.Dialogue("1.0", {{kMain, "DLG_1.0.1", "Hello."}});
    ASSERT_TRUE(d.Room(1, {0, 0, 0}));
    std::vector<SequenceActions> reports;
    auto* element = Element(d, reports);
    element->StartElementSequence();
    // Opened on top of the dialogue, which stays open beneath. Closing this popup must not be
    // mistaken for the end of the dialogue.
    d.manager->OpenPopupAdditively("Popup_NotEnoughStar", false);
    d.rig.world.RunFrames(3);
    d.manager->ClosePopup("Popup_NotEnoughStar", true);
    d.rig.world.RunFrames(30);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(d.ScreenOpen());
}

// The skip button on level 1 waits for the opening dialogue's third line.
TEST(DiaogueEndDialogueButtonListenerTest, OnLevelOneTheSkipWaitsForTheThirdLine) {
    struct Case {
        int level;
        std::vector<std::string> keys;
        std::vector<bool> activeAt;  // after each line has started
        bool activeAtStart;
    };
    // Reaching 1.0.3 turns the skip on, and so does the later key 1.1.0. Keys that don't parse,
    // such as DLG_broken or DLG_1.x.9, leave it off, even as the third line shown, so the key
    // decides and not the number of lines. On level 2 the skip is on from the start.
    const std::vector<Case> cases = {
        {1, {"DLG_1.0.1", "DLG_1.0.2", "DLG_1.0.3"}, {false, false, true}, false},
        {1, {"DLG_1.0.1", "DLG_1.1.0"}, {false, true}, false},
        {1,
         {"DLG_1.0.1", "DLG_broken", "DLG_1.x.9", "DLG_1.0.2"},
         {false, false, false, false},
         false},
        {2, {"DLG_1.0.1", "DLG_1.0.2"}, {true, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.keys.size());
        DialogueRig d;
        d.core->SetCurrentLevel(c.level);
        std::vector<Line> lines;
        for (const auto& key : c.keys) lines.push_back({kMain, key, "Hi."});
        d.Dialogue("1.0", lines);
        ASSERT_TRUE(d.Room(1, {0, 0, 0}));
        DialogueController* controller = d.Open();
        auto* skip = d.InView<DiaogueEndDialogueButtonListener>();
        ASSERT_NE(skip, nullptr);
        d.rig.world.RunFrame();
        EXPECT_EQ(skip->IsSkipButtonActive(), c.activeAtStart);
        EXPECT_EQ(skip->_skipText->gameObject()->activeSelf(), c.activeAtStart);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            ASSERT_TRUE(Typed(d, controller));
            EXPECT_EQ(skip->IsSkipButtonActive(), c.activeAt[i]) << c.keys[i];
            EXPECT_EQ(skip->Button()->interactable(), c.activeAt[i]);
            // Not called after the last line, where it would close the screen instead of showing
            // another line.
            if (i + 1 < c.keys.size()) controller->HandleNextButtonClick();
        }
    }
}

TEST(DiaogueEndDialogueButtonListenerTest, TheSkipClosesTheScreenAtOnce) {
    DialogueRig d;
    d.core->SetCurrentLevel(5);
    d.Dialogue("1.0", {{kMain, "DLG_1.0.1", "One."}, {kMain, "DLG_1.0.2", "Two."}});
    ASSERT_TRUE(d.Room(1, {0, 0, 0}));
    d.Open();
    // The skip is pressed two frames in, with the first of two lines barely begun, so it has to
    // work without typing being finished or the later line being shown.
    d.rig.world.RunFrames(2);
    d.InView<DiaogueEndDialogueButtonListener>()->Button()->Press();
    ASSERT_TRUE(d.RunUntil([&] { return !d.ScreenOpen(); }));
}

TEST(DialogueControllerTest, OpenedWithoutLinesItEndsAtOnce) {
    DialogueRig d;
    // No dialogue is registered, so the lookup for sequence 0 fails. The screen must still raise
    // its ended event exactly once and close by itself, or whatever waits for it would be stuck.
    ASSERT_TRUE(d.Room(1, {0, 0, 0}));
    int ended = 0;
    auto sub = DialogueController::OnDialogueEnded().Subscribe([&] { ++ended; });
    d.Open();
    ASSERT_TRUE(d.RunUntil([&] { return !d.ScreenOpen(); }));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(d.rig.log.ContainsExact("No dialogue found for concept 1, sequence 0"));
}

}  // namespace
}  // namespace pev
