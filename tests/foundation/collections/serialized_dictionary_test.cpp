/*
 * Checks a dictionary that is saved as two parallel lists, keyData and valueData, and the plain
 * Dictionary it builds on. Loading fills the lists and rebuilds the map from them; saving fills
 * the lists from the map, so in between the two may differ. Enumeration order is part of the
 * contract, because it decides the order of the saved lists, and most comparisons therefore look
 * at ordered pairs. The document tests take the same type through engine templates, where values
 * may be references to other objects.
 */
#include "foundation/collections/serialized_dictionary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json_fields.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/serialization.h"
#include "platform/engine/transform.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// A named type with fixed key and value types, as a model or component would declare it; it adds
// nothing of its own.
class NamesByLevel : public SerializedDictionary<int, std::string> {};

struct LevelModel {
    int _version = 1;
    NamesByLevel _names;
    PEV_JSON_FIELDS(LevelModel, _version, _names)
};

// Copies the entries in enumeration order, so comparing the result checks positions as well as
// contents. Taking the base type lets it serve plain and serialized dictionaries alike.
std::vector<std::pair<int, std::string>> PairsOf(const Dictionary<int, std::string>& map) {
    std::vector<std::pair<int, std::string>> pairs;
    for (const auto& [key, value] : map) pairs.emplace_back(key, value);
    return pairs;
}

using Pairs = std::vector<std::pair<int, std::string>>;

TEST(SerializedDictionaryTest, RebuildsFromTheListsUpToTheShorterOne) {
    struct Case {
        const char* label;
        const char* json;
        Pairs expected;
    };
    // Pairs are formed up to the length of the shorter list, and later pairs overwrite earlier
    // ones: keys [1,1] with values ["a","b"] leave the single entry 1 = "b".
    const Case cases[] = {
        {"surplus key ignored", R"({"keyData":[1,2],"valueData":["a"]})", {{1, "a"}}},
        {"surplus value ignored", R"({"keyData":[1],"valueData":["a","b"]})", {{1, "a"}}},
        {"repeated key keeps its last value",
         R"({"keyData":[1,1],"valueData":["a","b"]})",
         {{1, "b"}}},
        {"empty lists", R"({"keyData":[],"valueData":[]})", {}},
        {"absent lists", R"({})", {}},
        {"list order is enumeration order",
         R"({"keyData":[5,2,9],"valueData":["x","y","z"]})",
         {{5, "x"}, {2, "y"}, {9, "z"}}},
    };
    for (const auto& c : cases) {
        NamesByLevel names;
        names.Set(42, "stale");  // a rebuild starts from an empty map
        ASSERT_TRUE(json::DeserializeInto(c.json, names)) << c.label;
        EXPECT_EQ(PairsOf(names), c.expected) << c.label;
    }
}

TEST(SerializedDictionaryTest, SavesInInsertionOrderAndRoundTrips) {
    NamesByLevel names;
    names.Add(3, "c");
    names.Add(1, "a");
    const std::string saved = json::Serialize(names);
    // Key 3 was added first and stays first; keys are not sorted on saving.
    EXPECT_EQ(saved, R"({"keyData":[3,1],"valueData":["c","a"]})");

    NamesByLevel loaded;
    ASSERT_TRUE(json::DeserializeInto(saved, loaded));
    EXPECT_EQ(json::Serialize(loaded), saved);

    NamesByLevel empty;
    EXPECT_EQ(json::Serialize(empty), R"({"keyData":[],"valueData":[]})");
}

TEST(SerializedDictionaryTest, ChangesAfterALoadReachTheListsOnlyAtTheNextSave) {
    NamesByLevel names;
    ASSERT_TRUE(json::DeserializeInto(R"({"keyData":[1,2],"valueData":["a","b"]})", names));
    names.Remove(1);
    names.Set(7, "g");
    // The lists still hold what was loaded, although the map now has 7 and 2. Code that reads them
    // directly sees old data until OnBeforeSerialize runs.
    EXPECT_EQ(names.KeyData(), (std::vector<int>{1, 2}));
    EXPECT_EQ(names.ValueData(), (std::vector<std::string>{"a", "b"}));

    names.OnBeforeSerialize();
    // The freed position of 1 went to 7.
    EXPECT_EQ(names.KeyData(), (std::vector<int>{7, 2}));
    EXPECT_EQ(names.ValueData(), (std::vector<std::string>{"g", "b"}));
}

TEST(SerializedDictionaryTest, InsideAModelItIsAnObjectOfTwoLists) {
    LevelModel model;
    model._names.Add(2, "two");
    EXPECT_EQ(json::Serialize(model),
              R"({"_version":1,"_names":{"keyData":[2],"valueData":["two"]}})");

    LevelModel read;
    // The text has no _version, and reading still succeeds; absent fields are no error.
    ASSERT_TRUE(
        json::DeserializeInto(R"({"_names":{"keyData":[4,5],"valueData":["d","e"]}})", read));
    EXPECT_EQ(PairsOf(read._names), (Pairs{{4, "d"}, {5, "e"}}));
}

// ---- engine documents ----

class Anchors : public SerializedDictionary<int, engine::Ref<engine::Transform>> {};
// String keys with plain values, to go with the reference values of Anchors in the same component.
class Costs : public SerializedDictionary<std::string, int> {};

class AnchorHolder : public engine::Behaviour {
  public:
    Anchors anchors;
    Costs costs;
};

class SerializedDictionaryDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Documents name components and fields by these strings, so the type must be registered
        // before LoadFromJson can build it.
        di::RegisterComponent<AnchorHolder>("AnchorHolder")
            .Field("anchors", &AnchorHolder::anchors)
            .Field("costs", &AnchorHolder::costs);
        // The library is one shared instance; clearing it before and after keeps templates from
        // passing between tests.
        engine::AssetLibrary::Instance().Clear();
    }
    void TearDown() override { engine::AssetLibrary::Instance().Clear(); }
    test::EngineWorld world;
};

TEST_F(SerializedDictionaryDocumentTest, EditorTablesReadWithReferencesAndCloneRemapped) {
    // The references use ids of children that stand further down in the text, so they cannot be
    // resolved until the whole tree is built. The anchor keys are deliberately out of order and
    // "rocket" occurs twice.
    const char* doc = R"({
      "type": "ObjectTemplate",
      "root": {
        "name": "Board",
        "components": [{"type": "AnchorHolder", "fields": {
          "anchors": {"keyData": [2, 1], "valueData": [{"ref": "right"}, {"ref": "left"}]},
          "costs": {"keyData": ["rocket", "magnet", "rocket"], "valueData": [5, 3, 9]}
        }}],
        "children": [{"name": "Left", "id": "left"}, {"name": "Right", "id": "right"}]
      }
    })";
    auto* tmpl = dynamic_cast<engine::ObjectTemplate*>(
        engine::AssetLibrary::Instance().LoadFromJson("boards/Board", nlohmann::json::parse(doc)));
    ASSERT_NE(tmpl, nullptr);

    auto* original = tmpl->root()->GetComponent<AnchorHolder>();
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->anchors.Count(), 2);
    EXPECT_EQ(original->anchors[1].Get(), tmpl->root()->transform()->Find("Left"));
    EXPECT_EQ(original->anchors[2].Get(), tmpl->root()->transform()->Find("Right"));
    // Three listed pairs give two entries: the second "rocket" replaces 5 with 9 but keeps the
    // first one's position, ahead of "magnet".
    EXPECT_EQ(original->costs.Count(), 2);
    EXPECT_EQ(original->costs["rocket"], 9);
    EXPECT_EQ(original->costs.Keys(), (std::vector<std::string>{"rocket", "magnet"}));

    engine::GameObject* clone = tmpl->Instantiate();
    auto* copy = clone->GetComponent<AnchorHolder>();
    ASSERT_NE(copy, nullptr);
    // The clone's references must lead to its own children. If the values were copied as they are,
    // they would still point into the template.
    EXPECT_EQ(copy->anchors[1].Get(), clone->transform()->Find("Left"));
    EXPECT_EQ(copy->anchors[2].Get(), clone->transform()->Find("Right"));
    // The order 2, 1 survives both the load and the cloning.
    EXPECT_EQ(copy->anchors.Keys(), (std::vector<int>{2, 1}));
    EXPECT_EQ(copy->costs["magnet"], 3);
}

// ---- the dictionary itself ----

TEST(DictionaryTest, ReadingAndWritingByKey) {
    Dictionary<std::string, int> prices;
    prices.Add("coins", 100);
    EXPECT_THROW(prices.Add("coins", 5), ArgumentError);
    // Unlike std::map, operator[] does not create a missing entry but throws, so it can change
    // existing values only.
    EXPECT_THROW(prices["lives"], KeyNotFoundError);
    EXPECT_FALSE(prices.ContainsKey("lives"));  // a failed read inserts nothing
    prices.Set("coins", 120);
    prices["coins"] += 1;
    EXPECT_EQ(prices["coins"], 121);
    int value = 0;
    EXPECT_TRUE(prices.TryGetValue("coins", value));
    EXPECT_EQ(value, 121);
    EXPECT_FALSE(prices.TryGetValue("stars", value));
    // A failed lookup leaves the output argument as it was, still 121 from the call before.
    EXPECT_EQ(value, 121);
    EXPECT_TRUE(prices.Remove("coins"));
    EXPECT_FALSE(prices.Remove("coins"));
    EXPECT_EQ(prices.Count(), 0);
}

TEST(DictionaryTest, InsertionOrderAndFreedPositionsReusedLastFreedFirst) {
    Dictionary<int, std::string> map;
    for (int key : {1, 2, 3, 4}) map.Add(key, std::to_string(key));
    map.Set(2, "two");  // replacing keeps the position
    EXPECT_EQ(PairsOf(map), (Pairs{{1, "1"}, {2, "two"}, {3, "3"}, {4, "4"}}));
    // Removing frees a position without moving the others: 1 leaves the first place, then 3 the
    // third. Freed places are refilled from the latest back, so 5 goes third, 6 goes first, and 7,
    // with no gap left, is appended.
    map.Remove(1);
    map.Remove(3);
    map.Add(5, "5");  // takes 3's place
    map.Add(6, "6");  // then 1's
    map.Add(7, "7");  // then the end
    EXPECT_EQ(PairsOf(map), (Pairs{{6, "6"}, {2, "two"}, {5, "5"}, {4, "4"}, {7, "7"}}));
    // Clear forgets the freed places too, and filling starts from the front again.
    map.Clear();
    map.Add(9, "9");
    EXPECT_EQ(PairsOf(map), (Pairs{{9, "9"}}));
}

TEST(DictionaryTest, NullKeysAreRejected) {
    Dictionary<std::shared_ptr<int>, int> byPointer;
    // Caught by hand rather than with EXPECT_THROW so that the parameter name in the exception can
    // be checked.
    try {
        byPointer.Add(nullptr, 0);
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_THROW(byPointer.Set(nullptr, 0), ArgumentNullException);
    // Asking for or removing a null key just answers false; storing under one is what throws.
    EXPECT_FALSE(byPointer.ContainsKey(nullptr));
    EXPECT_FALSE(byPointer.Remove(nullptr));
}

TEST(DictionaryTest, CopiesAreIndependent) {
    Dictionary<int, std::string> a;
    a.Add(1, "a");
    Dictionary<int, std::string> b = a;
    b.Set(1, "b");
    b.Add(2, "c");
    // Assignment replaces all of a's entries with b's current ones; the Remove that follows must
    // not reach a.
    a = b;
    b.Remove(1);
    EXPECT_EQ(PairsOf(a), (Pairs{{1, "b"}, {2, "c"}}));
    EXPECT_EQ(PairsOf(b), (Pairs{{2, "c"}}));
    Dictionary<int, std::string> moved = std::move(a);
    EXPECT_EQ(moved.Count(), 2);
}

}  // namespace
}  // namespace pev
