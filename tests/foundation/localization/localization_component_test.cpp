#include "foundation/localization/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_types.h"
#include "language_files_scope.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_registry.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::LogType;

class RichLabel : public engine::Component, public IRichTextTarget {
  public:
    void SetLocalizedText(const std::string& text) override {
        shown = text;
        ++writes;
    }
    std::string shown;
    int writes = 0;
};

class PlainLabel : public engine::Component, public IPlainTextTarget {
  public:
    void SetLocalizedText(const std::string& text) override { shown = text; }
    std::string shown;
};

class LocalizationComponentTest : public ::testing::Test {
  protected:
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
    Localization* Label(const std::string& key, RichLabel** rich = nullptr) {
        GameObject* go = GameObject::Create("Label");
        auto* target = go->AddComponent<RichLabel>();
        if (rich) *rich = target;
        return go->AddComponent<Localization>([&](Localization& l) { l.SetLocalizedTextKey(key); });
    }

    test::LanguageFilesScope files;
    test::EngineWorld world;
};

TEST_F(LocalizationComponentTest, ShowsTheKeysTextWhenFirstEnabled) {
    RichLabel* rich = nullptr;
    Localization* label = Label("title", &rich);
    EXPECT_EQ(rich->shown, "Settings");
    EXPECT_TRUE(label->UpdatedOnce());

    // Later enables do not refill; re-armed, they do.
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(rich->writes, 1);
    label->ByPassUpdateOnce();
    label->SetEnabled(false);
    label->SetEnabled(true);
    EXPECT_EQ(rich->writes, 2);
}

TEST_F(LocalizationComponentTest, AMissingKeyShowsTheKeyWithOneExceptionLog) {
    test::LogCapture logs;
    RichLabel* rich = nullptr;
    Label("no_such_key", &rich);
    EXPECT_EQ(rich->shown, "no_such_key");
    ASSERT_EQ(logs.Count(LogType::Exception), 1);
    EXPECT_TRUE(logs.ContainsExact("Key :no_such_key not found in localization."));
}

TEST_F(LocalizationComponentTest, CountChoosesSingularOnlyForOne) {
    RichLabel* rich = nullptr;
    Localization* label = Label("lives", &rich);
    EXPECT_EQ(rich->shown, "{0} life/{0} lives");  // the first fill applies no count
    struct Case {
        int amount;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0 lives"}, Case{1, "1 life"}, Case{2, "2 lives"}}) {
        label->UpdateText(c.amount);
        EXPECT_EQ(rich->shown, c.shown) << c.amount;
    }
    // Without an argument the stored count is shown again.
    rich->shown.clear();
    label->UpdateText();
    EXPECT_EQ(rich->shown, "2 lives");
}

TEST_F(LocalizationComponentTest, TextsWithoutTwoUsableFormsUseTheWholeTextForEveryCount) {
    RichLabel* rich = nullptr;
    Localization* twoSlashes = Label("two_slashes", &rich);
    twoSlashes->UpdateText(1);
    EXPECT_EQ(rich->shown, "a/b/1");
    Localization* blank = Label("blank_plural", &rich);
    blank->UpdateText(3);
    EXPECT_EQ(rich->shown, "3 coin/   ");
}

TEST_F(LocalizationComponentTest, FormatKeyAndValueForms) {
    GameObject* go = GameObject::Create("Level");
    auto* rich = go->AddComponent<RichLabel>();
    go->AddComponent<Localization>([](Localization& l) {
        l.SetLocalizedTextKey("level");
        l.formatKey = true;
        l.format = "12";
    });
    EXPECT_EQ(rich->shown, "Level 12");

    RichLabel* progress = nullptr;
    Localization* label = Label("progress", &progress);
    label->UpdateText(3, 5);
    EXPECT_EQ(progress->shown, "3 of 5");
    label->UpdateText(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(progress->shown, "a of b");
}

TEST_F(LocalizationComponentTest, PlaceholdersBeyondTheValuesAreLoggedAndTheTextShownAsItIs) {
    RichLabel* rich = nullptr;
    Localization* label = Label("broken", &rich);
    test::LogCapture logs;
    label->UpdateText(std::string("x"));
    EXPECT_EQ(rich->shown, "{1} stars");
    EXPECT_EQ(logs.Count(LogType::Error), 1);
    EXPECT_TRUE(logs.Contains("Localization | The text of key \"broken\" does not fit its values"));
}

TEST_F(LocalizationComponentTest, APlainTextGetsItsTextAFifthOfASecondAfterTheEnable) {
    GameObject* go = GameObject::Create("Plain");
    auto* plain = go->AddComponent<PlainLabel>();
    auto* label =
        go->AddComponent<Localization>([](Localization& l) { l.SetLocalizedTextKey("title"); });
    EXPECT_TRUE(label->UpdatedOnce());
    EXPECT_EQ(plain->shown, "");
    world.RunSeconds(0.15);
    EXPECT_EQ(plain->shown, "");
    world.RunSeconds(0.1);
    EXPECT_EQ(plain->shown, "Settings");
}

TEST_F(LocalizationComponentTest, ReloadOfAnotherLanguageRefreshesComponents) {
    RichLabel* rich = nullptr;
    Localization* label = Label("title", &rich);
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::Turkish);
    label->ByPassUpdateOnce();
    label->UpdateText();
    EXPECT_EQ(rich->shown, "Ayarlar");
}

TEST_F(LocalizationComponentTest, ArabicTextGoesInUnchanged) {
    GameObject* go = GameObject::Create("Arabic");
    auto* rich = go->AddComponent<RichLabel>();
    Localization::ArabicText(go, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {0}");
    EXPECT_EQ(rich->shown, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {0}");
    Localization::ArabicText(nullptr, "ignored");
}

TEST_F(LocalizationComponentTest, RegisteredForDocuments) {
    RegisterLocalizationTypes();
    const auto* info = engine::TypeRegistry::Instance().Find("Localization");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const auto& f : info->fields) fields.push_back(f.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"localizedTextKey", "formatKey", "format"}));
    EXPECT_NE(engine::TypeRegistry::Instance().Find("GetTranslationFromLocalizedTexts"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Instance().Find("LocalizationTest"), nullptr);
}

TEST(SingularOrPluralTest, SplittingAndChoosing) {
    using Forms = Localization::SingularOrPlural;
    EXPECT_TRUE(Forms::CanBeSplit("a/b"));
    EXPECT_FALSE(Forms::CanBeSplit("a/b/c"));
    EXPECT_FALSE(Forms::CanBeSplit("ab"));

    const Forms forms(" one life / many lives ");
    ASSERT_TRUE(forms.IsApplicable());
    EXPECT_EQ(*forms.Singular, "one life");
    EXPECT_EQ(*forms.Plural, "many lives");
    struct Case {
        double amount;
        bool singular;
    };
    for (const Case& c : {Case{1.0, true}, Case{1.0000001, true}, Case{1.00001, false},
                          Case{0.0, false}, Case{-1.0, false}}) {
        EXPECT_EQ(forms.Choose(c.amount) == forms.Singular, c.singular) << c.amount;
    }
    EXPECT_EQ(forms.TryApply(2, "whole"), "many lives");

    const Forms unsplit("a/b/c");
    EXPECT_FALSE(unsplit.Singular.has_value());
    EXPECT_FALSE(unsplit.IsApplicable());
    EXPECT_EQ(unsplit.TryApply(1, "whole"), "whole");
    EXPECT_FALSE(Forms("/x").IsApplicable());
}

}  // namespace
}  // namespace pev
