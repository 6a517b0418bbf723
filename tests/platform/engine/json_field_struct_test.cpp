// A plain struct declared once with PEV_JSON_FIELDS serves saves and templates alike.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/json_fields.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/serialization.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::engine {
namespace {

// The member names listed in the macro are also the JSON keys, underscore included. The initial
// values matter to the tests: they are what remains when a key is absent or its value is refused.
struct Reward {
    std::string _name = "none";
    int _amount = 1;
    std::vector<float> _weights;
    bool _doubled = false;
    PEV_JSON_FIELDS(Reward, _name, _amount, _weights, _doubled)
};

// Naming the base brings its fields in, and they share one flat object with the derived ones:
// "_amount" and "_extra" sit side by side in the text.
struct BonusReward : Reward {
    int _extra = 0;
    PEV_JSON_FIELDS_DERIVED(BonusReward, Reward, _extra)
};

// Holds the struct once directly and once as a list element, so one document takes it through both
// ways of reading a field.
class RewardTable : public DataAsset {
  public:
    BonusReward first;
    std::vector<BonusReward> rest;
};

class RewardGiver : public Behaviour {
  public:
    BonusReward reward;
};

// Compares member by member, so a field added to either struct has to be added here too, or the
// tests won't notice when it differs.
bool Same(const BonusReward& a, const BonusReward& b) {
    return a._name == b._name && a._amount == b._amount && a._weights == b._weights &&
           a._doubled == b._doubled && a._extra == b._extra;
}

class JsonFieldStructTest : public ::testing::Test {
  protected:
    // The library is one shared instance, so it is emptied before and after each test to keep
    // assets loaded under the same key apart.
    void SetUp() override {
        detail::RegisterDataAsset<RewardTable>("JsonStructRewardTable")
            .Field("first", &RewardTable::first)
            .Field("rest", &RewardTable::rest);
        detail::RegisterComponent<RewardGiver>("JsonStructRewardGiver")
            .Field("reward", &RewardGiver::reward);
        AssetLibrary::Instance().Clear();
    }
    void TearDown() override { AssetLibrary::Instance().Clear(); }

    // The struct as a save reads it, and as an asset document's field reads it.
    struct Reads {
        BonusReward fromSave;
        std::vector<std::string> saveWarnings;
        BonusReward fromTemplate;
        BonusReward fromListElement;
        int templateWarnings = 0;
    };
    // Reads the text as a save, then puts the same value into an asset document twice, as "first"
    // and as the only element of "rest". A failed read is reported but doesn't stop the function;
    // that part of the result keeps its defaults.
    Reads ReadBoth(const std::string& key, const std::string& text) {
        Reads r;
        auto save = json::DeserializeInto(text, r.fromSave);
        EXPECT_TRUE(save) << save.Error();
        if (save) r.saveWarnings = save.Value().warnings;

        // Opened after the save was read, so that only warnings from the asset document are
        // counted.
        test::LogCapture log;
        const auto value = nlohmann::json::parse(text);
        auto* table = dynamic_cast<RewardTable*>(AssetLibrary::Instance().LoadFromJson(
            key, {{"type", "JsonStructRewardTable"},
                  {"fields", {{"first", value}, {"rest", nlohmann::json::array({value})}}}}));
        EXPECT_NE(table, nullptr);
        if (table) {
            r.fromTemplate = table->first;
            // The size is checked because an empty list would otherwise be read past its end.
            if (table->rest.size() == 1) r.fromListElement = table->rest[0];
        }
        r.templateWarnings = log.Count(LogType::Warning);
        return r;
    }
    test::EngineWorld world;
};

TEST_F(JsonFieldStructTest, TheSameDeclarationReadsTheSameFromASaveAndFromATemplateField) {
    struct Case {
        const char* what;
        const char* text;
        int saveWarnings;
        int templateWarnings;  // per read of the struct: the document reads it twice
    };
    // 3000000000 is above 2147483647, the largest 32-bit int. In the last case the two unknown
    // keys give no save warning but two per template read, so four in all.
    const Case cases[] = {
        {"every field, the base's included",
         R"({"_name":"coins","_amount":40,"_weights":[0.5,1.5],"_doubled":true,"_extra":3})", 0, 0},
        {"absent fields keep their defaults", R"({"_amount":7})", 0, 0},
        {"a value of the wrong kind keeps the default", R"({"_amount":"many","_name":"x"})", 1, 1},
        {"an out-of-range integer keeps the default", R"({"_amount":3000000000})", 1, 1},
        // Saves come from other versions of the game; asset documents are written for this one.
        {"unknown keys are skipped", R"({"_name":"gems","_retired":1,"_amountt":2})", 0, 2},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The library isn't cleared between cases, so each gets its own key: "rewards0",
        // "rewards1" and so on.
        Reads r = ReadBoth("rewards" + std::to_string(index++), c.text);
        EXPECT_TRUE(Same(r.fromSave, r.fromTemplate));
        EXPECT_TRUE(Same(r.fromSave, r.fromListElement));
        EXPECT_EQ(static_cast<int>(r.saveWarnings.size()), c.saveWarnings);
        EXPECT_EQ(r.templateWarnings, 2 * c.templateWarnings);
    }
}

// The message leads from the asset's key through the document path to the key inside the struct,
// so a typo can be found from the log alone.
TEST_F(JsonFieldStructTest, ATemplateWarningNamesTheAssetAndTheStructField) {
    test::LogCapture log;
    AssetLibrary::Instance().LoadFromJson(
        "rewards", {{"type", "JsonStructRewardTable"}, {"fields", {{"first", {{"_typo", 1}}}}}});
    EXPECT_TRUE(log.Contains("Asset 'rewards': field 'fields.first': _typo: unknown field"))
        << ::testing::PrintToString(log.Messages());
}

// A bad value inside the struct costs only that field and a warning, but a number in place of the
// whole struct makes the load return null.
TEST_F(JsonFieldStructTest, AStructThatIsNotAnObjectFailsTheDocument) {
    test::LogCapture log;
    EXPECT_EQ(AssetLibrary::Instance().LoadFromJson(
                  "rewards", {{"type", "JsonStructRewardTable"}, {"fields", {{"first", 5}}}}),
              nullptr);
    EXPECT_TRUE(log.Contains("expected an object")) << ::testing::PrintToString(log.Messages());
}

// Sets a string, a list and the derived field, and leaves the rest at their defaults; Same()
// compares all of them on the clone.
TEST_F(JsonFieldStructTest, AClonedComponentCopiesTheStruct) {
    auto tmpl = ObjectTemplate::Create("Giver");
    auto* giver = tmpl->root()->AddComponent<RewardGiver>();
    giver->reward._name = "stars";
    giver->reward._weights = {2.0f};
    giver->reward._extra = 9;
    GameObject* clone = tmpl->Instantiate(nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(Same(clone->GetComponent<RewardGiver>()->reward, giver->reward));
}

}  // namespace
}  // namespace pev::engine
