/*
 * Checks the data side of the dialogues in two ways: most tests build their input in memory, and
 * the last one loads the shipped database. Keys connect the parts. An entry key such as "1.10"
 * holds the room and the sequence number, and a line's Text such as "DLG_1.0.3" adds the line
 * number, which the skip rule reads and the localization translates. The in-memory database refers
 * to lists owned by the test's locals, so those must live as long as it does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "meta/dialogue/dialogue_buttons.h"
#include "meta/dialogue/dialogue_database.h"
#include "meta/dialogue/name_formatter.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {
namespace {

// Adds no fields of its own; it gives Equals an argument whose type is derived from DialogueLine
// rather than being DialogueLine.
struct DerivedLine : DialogueLine {};

TEST(DialogueLineTest, LinesAreEqualOverTheirFourFieldsWithThePortraitByIdentity) {
    engine::Sprite a;
    engine::Sprite b;
    const DialogueLine line{"MrsHoney", engine::Ref<engine::Sprite>(&a), "DLG_1.0.1",
                            DialogueType::Normal};
    // Each variant starts as a copy of `line` and has one field altered, so a failed comparison
    // below points at exactly that field.
    auto changed = [&](auto change) {
        DialogueLine other = line;
        change(other);
        return other;
    };
    EXPECT_TRUE(line.Equals(line));
    EXPECT_EQ(line, DialogueLine(line));
    // Equal lines must hash alike, or the unordered_set below could hold the same line twice.
    EXPECT_EQ(std::hash<DialogueLine>{}(line), std::hash<DialogueLine>{}(DialogueLine(line)));
    const std::vector<DialogueLine> different = {
        changed([](DialogueLine& l) { l.Speaker = "DrOwl"; }),
        changed([&](DialogueLine& l) { l.SpeakerSprite = engine::Ref<engine::Sprite>(&b); }),
        changed([](DialogueLine& l) { l.Text = "DLG_1.0.2"; }),
        changed([](DialogueLine& l) { l.DialogueType = DialogueType::Bubble; }),
    };
    // The four variants differ from the original and from each other, so the set ends with 1 + 4 =
    // 5 entries.
    std::unordered_set<DialogueLine> set{line};
    for (const auto& other : different) {
        EXPECT_FALSE(line == other);
        set.insert(other);
    }
    EXPECT_EQ(set.size(), 5u);
    EXPECT_FALSE(line.Equals(DerivedLine{}));
    EXPECT_FALSE(line.Equals(std::string("DLG_1.0.1")));
}

TEST(DialogueDatabaseTest, LooksUpByKeyAndGathersARoomInSequenceOrder) {
    auto list = [](std::vector<std::string> keys) {
        auto l = std::make_unique<DialogueLineList>();
        for (auto& k : keys) l->Lines.push_back({"DrOwl", {}, k, DialogueType::Normal});
        return l;
    };
    // The lists are declared before the database, so they are destroyed after it; the entries take
    // just the raw pointers from get().
    auto two = list({"DLG_1.2.1"});
    auto ten = list({"DLG_1.10.1", "DLG_1.10.2"});
    auto zero = list({"DLG_1.0.1"});
    auto other = list({"DLG_10.1.1"});
    auto empty = list({});
    auto first = list({"first"});
    auto second = list({"second"});
    DialogueDatabase db;
    // The order is mixed on purpose. Sorted as text "1.10" would come before "1.2", while the
    // expected result follows the numbers 0, 2, 10. "10.1" begins with the same digit as room 1
    // but must stay out of its result.
    db.Dialogues = {{"1.10", ten.get()},  {"1.2", two.get()},   {"10.1", other.get()},
                    {"1.0", zero.get()},  {"2.0", empty.get()}, {"3.1", first.get()},
                    {"3.1", second.get()}};
    ASSERT_NE(db.GetDialogue("1.2"), nullptr);
    EXPECT_EQ(db.GetDialogue(1, 2), db.GetDialogue("1.2"));
    EXPECT_EQ(db.GetDialogue(3, 1)->front().Text, "first") << "the first entry of a key wins";
    // "1.02" has the same numbers as "1.2", but the lookup compares the key as text and finds
    // nothing.
    EXPECT_EQ(db.GetDialogue("1.02"), nullptr);
    EXPECT_EQ(db.GetDialogue(4, 0), nullptr);

    std::vector<std::string> gathered;
    for (const auto& line : db.GetAllDialoguesForConcept(1)) gathered.push_back(line.Text);
    EXPECT_EQ(gathered,
              (std::vector<std::string>{"DLG_1.0.1", "DLG_1.2.1", "DLG_1.10.1", "DLG_1.10.2"}));

    const DialogueChecker checker{engine::Ref<DialogueDatabase>(&db)};
    EXPECT_TRUE(checker.IsDialogueExists(1, 0));
    EXPECT_TRUE(checker.IsDialogueExists("10.1"));
    EXPECT_FALSE(checker.IsDialogueExists(2, 0)) << "an entry without lines is no dialogue";
    EXPECT_FALSE(checker.IsDialogueExists(5, 5));
    // A checker with an empty database reference answers false instead of failing.
    EXPECT_FALSE(DialogueChecker(engine::Ref<DialogueDatabase>()).IsDialogueExists(1, 0));
}

TEST(NameFormatterTest, SpacesCapitalsAndDotsTitles) {
    const NameFormatter formatter;
    // A title gets its dot when another word follows it: "DrOwlJunior" is split before O and J and
    // becomes "Dr. Owl Junior", while "Dr" alone stays as it is. "Msx" has no second capital, so
    // it is one word and not the title "Ms". A lower-case start as in "oldTom" is kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DrOwl", "Dr. Owl"},
        {"MrsHoney", "Mrs. Honey"},
        {"MsHoney", "Ms. Honey"},
        {"MrBean", "Mr. Bean"},
        {"ProfBean", "Prof. Bean"},
        {"Msx", "Msx"},
        {"GrandmaRose", "Grandma Rose"},
        {"", ""},
        {"Hazel", "Hazel"},
        {"DrOwlJunior", "Dr. Owl Junior"},
        {"Dr", "Dr"},
        {"oldTom", "old Tom"},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(formatter.FormatSpeakerName(raw), shown) << raw;
}

TEST(DiaogueEndDialogueButtonListenerTest, KeysUnlockTheSkipFromTheThirdOpeningLine) {
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"DLG_1.0.1", false},         {"DLG_1.0.2", false},  {"DLG_1.0.3", true},
        {"DLG_1.0.12", true},         {"DLG_1.1.0", true},   {"X_9.0.3", true},
        {"DLG_1.0", std::nullopt},    {"DLG", std::nullopt}, {"DLG_1.a.3", std::nullopt},
        {"DLG_1.0.3b", std::nullopt},
    };
    for (const auto& [key, unlocks] : cases)
        EXPECT_EQ(DiaogueEndDialogueButtonListener::UnlocksSkip(key), unlocks) << key;
}

// The shipped database: rooms 1 to 3 have an opening dialogue, every line has a portrait
// and an English text.
TEST(DialogueDatabaseTest, TheShippedDialoguesAreComplete) {
    // The lines refer to sprites, so the rendering types are registered before the database is
    // loaded.
    engine::RegisterRenderingTypes();
    auto* db =
        engine::AssetLibrary::Instance().Load<DialogueDatabase>(DialogueDatabase::kDefaultAsset);
    ASSERT_NE(db, nullptr);
    const DialogueChecker checker{engine::Ref<DialogueDatabase>(db)};
    for (int room = 1; room <= 3; ++room) EXPECT_TRUE(checker.IsDialogueExists(room, 0)) << room;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    std::set<std::string> keys;
    for (const auto& entry : db->Dialogues) {
        // An ASSERT, because the loop below dereferences the list.
        ASSERT_TRUE(entry.Lines) << entry.Key;
        for (const auto& line : entry.Lines->Lines) {
            EXPECT_TRUE(line.SpeakerSprite) << line.Text;
            // The set spans all entries, so a key used again in another room's dialogue is caught
            // as well.
            EXPECT_TRUE(keys.insert(line.Text).second) << "one key per line: " << line.Text;
            // A result equal to the key is taken as a sign that the text has no translation.
            EXPECT_NE(LocalizationEditorClasses::localization->Localize(line.Text), line.Text);
        }
    }
    // Index 2 is the third line; this ties the constant of the skip rule to the shipped opening of
    // room 1.
    EXPECT_EQ(db->GetDialogue(1, 0)->at(2).Text,
              DiaogueEndDialogueButtonListener::SKIP_ACTIVATION_DIALOGUE);
    // The localization is static, so it is dropped here rather than left for the next test.
    LocalizationEditorClasses::Unload();
}

}  // namespace
}  // namespace pev
