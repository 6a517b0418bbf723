/*
 * Runs the Localization component inside a live engine world, with small language files written
 * for each test, and reads back what lands in the label. SetUp loads the English table before a
 * label exists, so the first enable finds its text ready. Label builds an object with a Text and a
 * Localization; the tests then call UpdateText or toggle the component and compare the Text. The
 * last test needs neither world nor files, because it checks only how "singular/plural" texts are
 * split and chosen.
 */
#include "foundation/localization/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_types.h"
#include "language_files_scope.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/ui/text.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::PlainText;
using engine::Text;

class LocalizationComponentTest : public ::testing::Test {
  protected:
    // English is loaded explicitly, so the results do not depend on the locale of the machine. The
    // Turkish table holds just "title", which is enough for the reload test.
    void SetUp() override {
        files.Write("English", static_cast<int>(SystemLanguage::English),
                    {{"lives", "{0} life/{0} lives"},
                     {"title", "Settings"},
                     {"level", "Level {0}"},
                     {"progress", "{0} of {1}"},
                     {"two_slashes", "a/b/{0}"},
                     {"blank_plural", "{0} coin/   "},
                     {"broken", "{1} stars"}});
        files.Write("Turkish", static_cast<int>(SystemLanguage::Turkish), {{"title", "Ayarlar"}});
        LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    }

    // A label object whose Localization wakes with the given key.
    Localization* Label(const std::string& key, Text** rich = nullptr) {
        GameObject* go = GameObject::CreateUI("Label");
        // The Text goes on before the Localization, so it is already there when the Localization
        // fills it on its first enable.
        auto* target = go->AddComponent<Text>();
        if (rich) *rich = target;
        // The key is set in the callback, not after the call: the first fill has already happened
        // when AddComponent returns, and a key set later would miss it.
        return go->AddComponent<Localization>([&](Localization& l) { l.SetLocalizedTextKey(key); });
    }

    // Members are destroyed in reverse order, so the world and its objects go before the files
    // scope does.
    test::LanguageFilesScope files;
    test::EngineWorld world;
};

TEST_F(LocalizationComponentTest, ShowsTheKeysTextWhenFirstEnabled) {
    Text* rich = nullptr;
    Localization* label = Label("title", &rich);
    EXPECT_EQ(rich->text(), "Settings");
    EXPECT_TRUE(label->UpdatedOnce());

    // Later enables do not refill; re-armed, they do.
    rich->SetText("changed");
    // The text was overwritten by hand so that a refill would be visible. The off and on pair
    // produces a fresh enable, and "changed" surviving it shows that the first fill is remembered.
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(rich->text(), "changed");
    label->ByPassUpdateOnce();
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(rich->text(), "Settings");
}

TEST_F(LocalizationComponentTest, AMissingKeyShowsTheKeyWithOneWarning) {
    // The capture must exist before Label runs, because the lookup that warns happens while the
    // component is being added.
    test::LogCapture logs;
    Text* rich = nullptr;
    Label("no_such_key", &rich);
    EXPECT_EQ(rich->text(), "no_such_key");
    EXPECT_EQ(logs.Count(LogType::Exception), 0);
    ASSERT_EQ(logs.Count(LogType::Warning), 1);
    EXPECT_TRUE(logs.ContainsExact("Key :no_such_key not found in localization."));
}

TEST_F(LocalizationComponentTest, CountChoosesSingularOnlyForOne) {
    Text* rich = nullptr;
    Localization* label = Label("lives", &rich);
    EXPECT_EQ(rich->text(), "{0} life/{0} lives");  // the first fill applies no count
    struct Case {
        int amount;
        const char* shown;
    };
    // The form is chosen first and the count filled in afterwards: 1 picks "{0} life" and gives "1
    // life", while 0 and 2 pick "{0} lives". The loop has to end on 2, since the check after it
    // expects that count to be remembered.
    for (const Case& c : {Case{0, "0 lives"}, Case{1, "1 life"}, Case{2, "2 lives"}}) {
        label->UpdateText(c.amount);
        EXPECT_EQ(rich->text(), c.shown) << c.amount;
    }
    // Without an argument the stored count is shown again.
    rich->SetText("");
    // The text was cleared first, so "2 lives" can only come from a new write.
    label->UpdateText();
    EXPECT_EQ(rich->text(), "2 lives");
}

// "a/b/{0}" has two slashes and cannot be split, so the count goes into the whole text: 1 gives
// "a/b/1". "{0} coin/   " has one slash but a blank second form, so it too stays whole, with its
// slash and trailing spaces.
TEST_F(LocalizationComponentTest, TextsWithoutTwoUsableFormsUseTheWholeTextForEveryCount) {
    Text* rich = nullptr;
    Localization* twoSlashes = Label("two_slashes", &rich);
    twoSlashes->UpdateText(1);
    EXPECT_EQ(rich->text(), "a/b/1");
    Localization* blank = Label("blank_plural", &rich);
    blank->UpdateText(3);
    EXPECT_EQ(rich->text(), "3 coin/   ");
}

TEST_F(LocalizationComponentTest, FormatKeyAndValueForms) {
    GameObject* go = GameObject::CreateUI("Level");
    auto* rich = go->AddComponent<Text>();
    // With formatKey set, the first fill already puts format into the placeholder: "Level {0}" and
    // "12" give "Level 12" without a call to UpdateText.
    go->AddComponent<Localization>([](Localization& l) {
        l.SetLocalizedTextKey("level");
        l.formatKey = true;
        l.format = "12";
    });
    EXPECT_EQ(rich->text(), "Level 12");

    Text* progress = nullptr;
    Localization* label = Label("progress", &progress);
    // Values fill placeholders by position, whether passed as separate arguments or as a vector.
    label->UpdateText(3, 5);
    EXPECT_EQ(progress->text(), "3 of 5");
    label->UpdateText(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(progress->text(), "a of b");
}

TEST_F(LocalizationComponentTest, PlaceholdersBeyondTheValuesAreLoggedAndTheTextShownAsItIs) {
    Text* rich = nullptr;
    Localization* label = Label("broken", &rich);
    // Captured only after the label exists, so the error count covers just the UpdateText call.
    // One value fills {0} alone, and "{1}" asks for a second.
    test::LogCapture logs;
    label->UpdateText(std::string("x"));
    EXPECT_EQ(rich->text(), "{1} stars");
    EXPECT_EQ(logs.Count(LogType::Error), 1);
    EXPECT_TRUE(logs.Contains("Localization | The text of key \"broken\" does not fit its values"));
}

TEST_F(LocalizationComponentTest, APlainTextGetsItsTextAFifthOfASecondAfterTheEnable) {
    GameObject* go = GameObject::CreateUI("Plain");
    auto* plain = go->AddComponent<PlainText>();
    auto* label =
        go->AddComponent<Localization>([](Localization& l) { l.SetLocalizedTextKey("title"); });
    // UpdatedOnce is already true while the text is still empty: for a PlainText it tells that the
    // fill was begun, not that the text has arrived.
    EXPECT_TRUE(label->UpdatedOnce());
    EXPECT_EQ(plain->text(), "");
    // 0.15 s is short of the 0.2 s delay and the further 0.1 s makes 0.25 s, which leaves a margin
    // of 0.05 s on either side for frame steps.
    world.RunSeconds(0.15);
    EXPECT_EQ(plain->text(), "");
    world.RunSeconds(0.1);
    EXPECT_EQ(plain->text(), "Settings");
}

TEST_F(LocalizationComponentTest, ReloadOfAnotherLanguageRefreshesComponents) {
    Text* rich = nullptr;
    Localization* label = Label("title", &rich);
    // Loading swaps the table that lookups read. The label keeps its key, so re-arming it and
    // asking for the text again is enough to show the other language.
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::Turkish);
    label->ByPassUpdateOnce();
    label->UpdateText();
    EXPECT_EQ(rich->text(), "Ayarlar");
}

TEST_F(LocalizationComponentTest, ArabicTextGoesInUnchanged) {
    GameObject* go = GameObject::CreateUI("Arabic");
    auto* plain = go->AddComponent<PlainText>();
    auto* rich = go->AddComponent<Text>();
    // The bytes must arrive in the same order, and "{0}" stays because ArabicText is given no
    // values to fill in.
    Localization::ArabicText(go, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {0}");
    EXPECT_EQ(rich->text(), "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {0}");
    EXPECT_EQ(plain->text(), "");  // the plain kind is not the rich text
    // A null object must be tolerated; there is nothing to read back, so returning from the call
    // is the whole check.
    Localization::ArabicText(nullptr, "ignored");
}

TEST_F(LocalizationComponentTest, RegisteredForDocuments) {
    RegisterLocalizationTypes();
    const auto* info = engine::TypeRegistry::Instance().Find("Localization");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const auto& f : info->fields) fields.push_back(f.name);
    // The vectors are compared in order, so reordering the registered fields fails here as well as
    // adding or renaming one.
    EXPECT_EQ(fields, (std::vector<std::string>{"localizedTextKey", "formatKey", "format"}));
    EXPECT_NE(engine::TypeRegistry::Instance().Find("GetTranslationFromLocalizedTexts"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Instance().Find("LocalizationTest"), nullptr);
}

// A text splits only at exactly one slash, and both halves must hold something: "a/b/c" has too
// many slashes, and "/x" has an empty first half.
TEST(SingularOrPluralTest, SplittingAndChoosing) {
    using Forms = Localization::SingularOrPlural;
    EXPECT_TRUE(Forms::CanBeSplit("a/b"));
    EXPECT_FALSE(Forms::CanBeSplit("a/b/c"));
    EXPECT_FALSE(Forms::CanBeSplit("ab"));

    // The blanks around each half are trimmed, while the one inside "one life" stays.
    const Forms forms(" one life / many lives ");
    ASSERT_TRUE(forms.IsApplicable());
    EXPECT_EQ(*forms.Singular, "one life");
    EXPECT_EQ(*forms.Plural, "many lives");
    struct Case {
        double amount;
        bool singular;
    };
    // The comparison with one has a tolerance: a difference of 0.0000001 still counts as one, a
    // difference of 0.00001 does not. The sign matters too, so -1 takes the plural.
    for (const Case& c : {Case{1.0, true}, Case{1.0000001, true}, Case{1.00001, false},
                          Case{0.0, false}, Case{-1.0, false}}) {
        EXPECT_EQ(forms.Choose(c.amount) == forms.Singular, c.singular) << c.amount;
    }
    // TryApply returns the chosen form when the split is usable and otherwise the text passed as
    // second argument, as the unsplit case below shows.
    EXPECT_EQ(forms.TryApply(2, "whole"), "many lives");

    const Forms unsplit("a/b/c");
    EXPECT_FALSE(unsplit.Singular.has_value());
    EXPECT_FALSE(unsplit.IsApplicable());
    EXPECT_EQ(unsplit.TryApply(1, "whole"), "whole");
    EXPECT_FALSE(Forms("/x").IsApplicable());
}

}  // namespace
}  // namespace pev
