/*
 * Checks how models that list their fields through the PEV_JSON_FIELDS macros are written to JSON
 * text and read back. Reading has two levels of trouble: text that does not parse, or whose root
 * is not an object, fails as a whole, while a bad value inside a good document only adds a warning
 * with its path. The models carry defaults other than zero so that a field left alone can be told
 * from one reset. Later tests cover base classes, hooks around reading and writing, and types with
 * their own codec.
 */
#include "platform/base/json_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/base/json_value_types.h"

namespace pev {
namespace {

// Stored as its number. The gap before 7 shows that the value is written and not the position in
// the list.
enum class Mode { Off = 0, On = 1, Auto = 7 };

// Lists no fields of its own, yet is stored as an object with the keys r, g, b and a.
struct TestColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// The macro leaves the struct an aggregate, so the tests can build it with braces, as in
// {"Energy", 5}.
struct Item {
    std::string _name;
    std::int64_t _amount = 0;
    PEV_JSON_FIELDS(Item, _name, _amount)
};

struct CoreModel {
    int _currentLevel = 1;
    bool _isBuyer = false;
    std::vector<int> _list;
    std::int64_t _stamp = -1;
    float _volume = 0.8f;
    double _ratio = 0.5;
    std::string _name = "player";
    Mode _mode = Mode::Auto;
    std::array<int, 3> _slots{1, 2, 3};
    std::vector<Item> _items;
    Item _main;
    TestColor _tint;
    std::pair<bool, bool> _claimed{false, false};
    // The names given here become the JSON keys, and their order is the order of writing. A field
    // left out of the list would be neither saved nor loaded.
    PEV_JSON_FIELDS(CoreModel, _currentLevel, _isBuyer, _list, _stamp, _volume, _ratio, _name,
                    _mode, _slots, _items, _main, _tint, _claimed)
};

TEST(JsonFieldsTest, WritesFieldsInDeclarationOrderCompactly) {
    CoreModel model;
    model._currentLevel = 12;
    model._list = {4, 5};
    // Too large for 32 bits, so a narrowing anywhere on the way would show in the text.
    model._stamp = 253402300799;
    model._items = {{"Energy", 5}};
    model._main = {"VirtualCurrency", -3};
    // Whole floats keep a decimal part, so 1.0f is written as 1.0 and not as 1.
    model._tint = {1.0f, 0.5f, 0.25f, 1.0f};
    model._claimed = {true, false};
    EXPECT_EQ(
        json::Serialize(model),
        R"({"_currentLevel":12,"_isBuyer":false,"_list":[4,5],"_stamp":253402300799,)"
        R"("_volume":0.8,"_ratio":0.5,"_name":"player","_mode":7,"_slots":[1,2,3],)"
        R"("_items":[{"_name":"Energy","_amount":5}],)"
        R"("_main":{"_name":"VirtualCurrency","_amount":-3},)"
        R"("_tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},"_claimed":{"Item1":true,"Item2":false}})");
}

TEST(JsonFieldsTest, RoundTripsEveryValueKind) {
    // Uses the limits of the integer types and text with quotes, a backslash, control characters
    // and a two-byte letter, since these are what a round trip is most likely to lose.
    CoreModel model;
    model._currentLevel = std::numeric_limits<int>::min();
    model._isBuyer = true;
    model._list = {std::numeric_limits<int>::max(), 0, -1};
    model._stamp = std::numeric_limits<std::int64_t>::min();
    model._volume = 0.1f;
    model._ratio = 1.0 / 3.0;
    model._name = "caf\xc3\xa9 \"quoted\" \\ \n tab\t";
    model._mode = Mode::On;
    model._slots = {7, 8, 9};
    model._items = {{"a", 1}, {"b", std::numeric_limits<std::int64_t>::max()}};
    model._main = {"m", 2};
    model._tint = {0.3f, 0.6f, 0.9f, 0.1f};
    model._claimed = {false, true};

    CoreModel back;
    auto read = json::DeserializeInto(json::Serialize(model), back);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read.Value().warnings.empty());
    EXPECT_EQ(back._currentLevel, model._currentLevel);
    EXPECT_EQ(back._isBuyer, true);
    EXPECT_EQ(back._list, model._list);
    EXPECT_EQ(back._stamp, model._stamp);
    EXPECT_EQ(back._volume, 0.1f);
    EXPECT_EQ(back._ratio, model._ratio);
    EXPECT_EQ(back._name, model._name);
    EXPECT_EQ(back._mode, Mode::On);
    EXPECT_EQ(back._slots, model._slots);
    ASSERT_EQ(back._items.size(), 2u);
    EXPECT_EQ(back._items[1]._amount, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(back._main._name, "m");
    EXPECT_EQ(back._tint.b, 0.9f);
    EXPECT_EQ(back._tint.a, 0.1f);
    EXPECT_EQ(back._claimed, (std::pair<bool, bool>{false, true}));
    EXPECT_EQ(json::Serialize(back), json::Serialize(model));
}

TEST(JsonFieldsTest, FloatsAreWrittenShortestAndReadBackExactly) {
    struct Floats {
        std::vector<float> f;
        std::vector<double> d;
        PEV_JSON_FIELDS(Floats, f, d)
    } model;
    // Covers a third, a value below the smallest normal float, the largest float and negative
    // zero; the doubles include 5e-324, the smallest one above zero.
    model.f = {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-38f, 3.4028235e38f, -0.0f, 123.456f};
    model.d = {0.1, 1.0 / 3.0, 1e300, 5e-324};
    const std::string text = json::Serialize(model);
    // 0.33333334 is enough digits to get the same float back; widening to double before printing
    // would give a longer text.
    EXPECT_NE(text.find("[0.1,0.33333334,"), std::string::npos) << text;
    EXPECT_NE(text.find("123.456]"), std::string::npos) << text;

    Floats back;
    ASSERT_TRUE(json::DeserializeInto(text, back));
    for (std::size_t i = 0; i < model.f.size(); ++i) {
        EXPECT_EQ(back.f[i], model.f[i]) << i;
        // Negative zero compares equal to zero, so the sign has to be checked by itself.
        EXPECT_EQ(std::signbit(back.f[i]), std::signbit(model.f[i])) << i;
    }
    EXPECT_EQ(back.d, model.d);

    // No JSON form for NaN or infinity: written as null, read back as the default.
    model.f = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    model.d = {};
    EXPECT_EQ(json::Serialize(model), R"({"f":[null,null],"d":[]})");
    auto nulls = json::DeserializeInto(json::Serialize(model), back);
    ASSERT_TRUE(nulls);
    // back still held seven floats from the read above; the list is replaced, not merged, and each
    // null becomes 0 with one warning.
    EXPECT_EQ(back.f, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(nulls.Value().warnings.size(), 2u);

    // Random bit patterns: whatever is written reads back to the same float.
    std::uint32_t bits = 0x3F800000u;
    for (int i = 0; i < 3000; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // run and a failure can be repeated from the printed bits.
        bits = bits * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN and infinity are written as null and cannot come back as themselves.
        if (!std::isfinite(f)) continue;
        model.f = {f};
        ASSERT_TRUE(json::DeserializeInto(json::Serialize(model), back));
        ASSERT_EQ(back.f[0], f) << bits;
    }
}

TEST(JsonFieldsTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    CoreModel model;
    auto read = json::DeserializeInto(
        R"({"_future":{"x":[1,2]},"_currentLevel":40,"_other":"y","_main":{"_amount":9}})", model);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read.Value().warnings.empty());
    EXPECT_EQ(model._currentLevel, 40);
    // Defaults hold inside nested objects too: _main is present with only _amount, so its _name
    // stays as it was.
    EXPECT_EQ(model._main._amount, 9);
    EXPECT_EQ(model._main._name, "");
    EXPECT_EQ(model._name, "player");
    EXPECT_EQ(model._volume, 0.8f);
    EXPECT_EQ(model._mode, Mode::Auto);
    EXPECT_EQ(model._slots, (std::array<int, 3>{1, 2, 3}));
}

TEST(JsonFieldsTest, WrongKindsKeepTheDefaultWithAWarning) {
    CoreModel model;
    auto read = json::DeserializeInto(
        R"({"_currentLevel":"12","_isBuyer":1,"_list":[1,"x",3.0,2.5],"_stamp":1e30,)"
        R"("_volume":"loud","_name":null,"_slots":[9],"_items":{},"_tint":{"g":"no","b":0.5},)"
        R"("_main":[],"_mode":3000000000})",
        model);
    ASSERT_TRUE(read) << read.Error();
    const auto& w = read.Value().warnings;
    EXPECT_EQ(model._currentLevel, 1);
    EXPECT_FALSE(model._isBuyer);
    // 3.0 counts as an integer because it has no fraction, while 2.5 does not. A bad element keeps
    // its place in the list, so those after it do not shift.
    EXPECT_EQ(model._list, (std::vector<int>{1, 0, 3, 0}));  // bad elements take the default
    EXPECT_EQ(model._stamp, -1);
    EXPECT_EQ(model._volume, 0.8f);
    EXPECT_EQ(model._name, "");  // null text reads as empty
    // A short array fills the slots it has and leaves the rest: [9] over {1, 2, 3} gives {9, 2,
    // 3}.
    EXPECT_EQ(model._slots, (std::array<int, 3>{9, 2, 3}));
    EXPECT_TRUE(model._items.empty());
    EXPECT_EQ(model._tint.g, 0.0f);
    // A bad member does not stop its object: g keeps its default and b is still read.
    EXPECT_EQ(model._tint.b, 0.5f);
    EXPECT_EQ(model._mode, Mode::Auto);

    // Warnings come in the order the fields are declared, not in that of the document: _mode is
    // last in the text but is reported before _slots.
    const std::vector<std::string> expectedPrefixes = {
        "_currentLevel: expected an integer, found a string",
        "_isBuyer: expected a boolean, found an integer",
        "_list[1]: expected an integer, found a string",
        "_list[3]: number 2.5 is not an integer",
        "_stamp: number 1e+30 is not an integer",
        "_volume: expected a number, found a string",
        "_mode: integer 3000000000 is out of range",
        "_slots: array of 1 elements where 3 are expected",
        "_items: expected an array, found an object",
        "_main: expected an object, found an array",
        "_tint.g: expected a number, found a string",
    };
    // The exact count also shows that the null _name and the 3.0 in _list give no warning.
    ASSERT_EQ(w.size(), expectedPrefixes.size()) << ::testing::PrintToString(w);
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_TRUE(w[i].starts_with(expectedPrefixes[i])) << w[i];
    }
}

TEST(JsonFieldsTest, IntegerRangesAreChecked) {
    struct Ints {
        std::int32_t i32 = 5;
        std::uint8_t u8 = 5;
        std::uint64_t u64 = 5;
        std::int64_t i64 = 5;
        PEV_JSON_FIELDS(Ints, i32, u8, u64, i64)
    };
    // Each row sits at or just past a limit. A negative number for an unsigned field is refused
    // and not wrapped, so -1 does not become 255, and 9.3e18 is refused because the largest int64
    // is about 9.22e18.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {R"({"i32":2147483647})", true},
        {R"({"i32":2147483648})", false},
        {R"({"i32":-2147483648})", true},
        {R"({"i32":-2147483649})", false},
        {R"({"u8":255})", true},
        {R"({"u8":256})", false},
        {R"({"u8":-1})", false},
        {R"({"u64":18446744073709551615})", true},
        {R"({"u64":-1})", false},
        {R"({"i64":9223372036854775807})", true},
        {R"({"i64":9223372036854775808})", false},
        {R"({"i64":9.3e18})", false},
        {R"({"i32":7.0})", true},
    };
    for (const auto& c : cases) {
        Ints ints;
        auto read = json::DeserializeInto(c.text, ints);
        // A number out of range never fails the read; it shows only as a warning.
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read.Value().warnings.empty(), c.accepted) << c.text;
    }
}

TEST(JsonFieldsTest, MalformedDocumentsAreReportedNotThrown) {
    // The last text is a byte order mark alone: once it is skipped nothing is left to parse, so it
    // fails like the empty text.
    for (const char* text : {"", "   ", "{", R"({"_currentLevel":})", "{} trailing", "nul",
                             R"({"a":1,})", "\xEF\xBB\xBF"}) {
        CoreModel model;
        model._currentLevel = 77;
        auto read = json::DeserializeInto(text, model);
        EXPECT_FALSE(read) << text;
        EXPECT_TRUE(read.Error().starts_with("JSON parse error")) << read.Error();
        // The text is parsed in full before any field is set, so a failed read leaves the model as
        // it was.
        EXPECT_EQ(model._currentLevel, 77);
    }
    // Valid JSON of the wrong kind for a model.
    CoreModel model;
    auto wrongKind = json::DeserializeInto("[1,2]", model);
    EXPECT_FALSE(wrongKind);
    EXPECT_NE(wrongKind.Error().find("expected an object"), std::string::npos);

    auto typed = json::Deserialize<CoreModel>("{oops}");
    EXPECT_FALSE(typed);
}

TEST(JsonFieldsTest, LeadingBomIsAccepted) {
    CoreModel model;
    auto read = json::DeserializeInto("\xEF\xBB\xBF{\"_currentLevel\":3}", model);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(model._currentLevel, 3);
}

struct BaseModel {
    int _version = 0;
    std::string _id;
    PEV_JSON_FIELDS(BaseModel, _version, _id)
};

// The macro stands among the private members and still makes them reachable for reading and
// writing. The base is named in it so that the base's fields are handled as well.
class DerivedModel : public BaseModel {
  public:
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }

  private:
    int _count = 0;
    std::vector<std::string> _tags;
    PEV_JSON_FIELDS_DERIVED(DerivedModel, BaseModel, _count, _tags)
};

class LeafModel : public DerivedModel {
    bool _leaf = true;
    PEV_JSON_FIELDS_DERIVED(LeafModel, DerivedModel, _leaf)
};

// Declares no fields of its own: it is stored as its base.
struct Unregistered : DerivedModel {
    // Never appears in the text, because the field list used is the one inherited from
    // DerivedModel.
    int notStored = 5;
};

TEST(JsonFieldsTest, BaseFieldsComeFirstAndPrivateFieldsWork) {
    LeafModel leaf;
    leaf._version = 2;
    leaf.SetCount(4);
    EXPECT_EQ(json::Serialize(leaf),
              R"({"_version":2,"_id":"","_count":4,"_tags":[],"_leaf":true})");

    LeafModel back;
    // Keys may come in any order, here the leaf's before the base's, and fields from all three
    // levels are found.
    ASSERT_TRUE(json::DeserializeInto(R"({"_leaf":false,"_count":9,"_version":3})", back));
    EXPECT_EQ(back.Count(), 9);
    EXPECT_EQ(back._version, 3);
    EXPECT_EQ(json::Serialize(back),
              R"({"_version":3,"_id":"","_count":9,"_tags":[],"_leaf":false})");

    Unregistered plain;
    plain.SetCount(1);
    EXPECT_EQ(json::Serialize(plain), R"({"_version":0,"_id":"","_count":1,"_tags":[]})");
}

// A dictionary stored as parallel lists, refreshed and rebuilt by the hooks.
class Dictionary {
  public:
    std::map<int, std::string> map;
    const json::KeyValueLists<int, std::string>& Stored() const { return _pairs; }
    int beforeCalls = 0;
    int afterCalls = 0;

  private:
    // Changes the object by refreshing _pairs from the map, which is why a const model cannot be
    // written in place.
    void OnBeforeSerialize() {
        ++beforeCalls;
        _pairs.Assign(map);
    }
    void OnAfterDeserialize() {
        ++afterCalls;
        // Without this, entries from before the read would stay beside the loaded ones.
        map.clear();
        _pairs.ForEachPair([&](int key, const std::string& value) { map[key] = value; });
    }

    json::KeyValueLists<int, std::string> _pairs;
    PEV_JSON_FIELDS(Dictionary, _pairs)
};

TEST(JsonFieldsTest, HooksRunAroundWritingAndReading) {
    Dictionary dictionary;
    dictionary.map = {{3, "c"}, {1, "a"}};
    EXPECT_EQ(json::Serialize(dictionary), R"({"_pairs":{"keyData":[1,3],"valueData":["a","c"]}})");
    // The model is not const, so the hook ran on the object itself, and its stored lists now hold
    // the keys in map order: {3, 1} was given and 1, 3 is kept.
    EXPECT_EQ(dictionary.beforeCalls, 1);
    EXPECT_EQ(dictionary.Stored().keyData, (std::vector<int>{1, 3}));

    // A const model is written through a copy: the original is not touched.
    const Dictionary& constant = dictionary;
    // Added to the map only, so the stored lists are out of date until a hook refreshes them. The
    // text below has key 5 while the original still stores two keys, which shows the refresh took
    // place in the copy.
    dictionary.map[5] = "e";
    EXPECT_EQ(json::Serialize(constant),
              R"({"_pairs":{"keyData":[1,3,5],"valueData":["a","c","e"]}})");
    EXPECT_EQ(dictionary.beforeCalls, 1);
    EXPECT_EQ(dictionary.Stored().keyData.size(), 2u);

    // Unequal lists pair up to the shorter; a repeated key keeps the last value.
    Dictionary back;
    // Four keys meet three values: 9 has no partner and is dropped, and key 1 gets "a" first and
    // then "z".
    ASSERT_TRUE(json::DeserializeInto(
        R"({"_pairs":{"keyData":[1,2,1,9],"valueData":["a","b","z"]}})", back));
    EXPECT_EQ(back.afterCalls, 1);
    EXPECT_EQ(back.map, (std::map<int, std::string>{{1, "z"}, {2, "b"}}));
}

TEST(JsonFieldsTest, ValuePairsAndRawJson) {
    struct Holder {
        std::vector<json::ValuePair<bool, bool>> ClaimedList;
        json::Json _extra;
        PEV_JSON_FIELDS(Holder, ClaimedList, _extra)
    } holder;
    holder.ClaimedList = {{true, false}, {false, true}};
    // Raw JSON is kept as it is, with z still before a when written, so the keys are not sorted.
    holder._extra = json::Json::parse(R"({"z":1,"a":[true]})");
    const std::string text = json::Serialize(holder);
    EXPECT_EQ(text, R"({"ClaimedList":[{"Item1":true,"Item2":false},{"Item1":false,"Item2":true}],)"
                    R"("_extra":{"z":1,"a":[true]}})");
    Holder back;
    ASSERT_TRUE(json::DeserializeInto(text, back));
    EXPECT_EQ(back.ClaimedList, holder.ClaimedList);
    EXPECT_EQ(back._extra, holder._extra);
}

// Declared ahead of the codec below, which has to be specialized outside the unnamed namespace;
// that is why the namespaces are closed and opened again around it.
struct Stamp {
    std::int64_t seconds = 0;
};

}  // namespace
}  // namespace pev

// A value type with its own JSON form: a text "@<seconds>".
template <>
struct pev::json::Codec<pev::Stamp> {
    static void Write(Json& out, const pev::Stamp& s) { out = "@" + std::to_string(s.seconds); }
    // Returns false after a warning and leaves s untouched, so the field keeps what it held
    // before.
    static bool Read(const Json& in, pev::Stamp& s, ReadContext& ctx) {
        if (!in.is_string() || !in.get<std::string>().starts_with("@")) {
            // Only the reason is given here; the context puts the path in front, giving "_at:
            // expected a stamp".
            ctx.Warn("expected a stamp");
            return false;
        }
        // Skips the leading @, so "@7" gives 7.
        s.seconds = std::stoll(in.get<std::string>().substr(1));
        return true;
    }
};

namespace pev {
namespace {

TEST(JsonFieldsTest, CustomCodecsPlugIn) {
    struct Timed {
        Stamp _at;
        PEV_JSON_FIELDS(Timed, _at)
    } timed;
    timed._at.seconds = 42;
    EXPECT_EQ(json::Serialize(timed), R"({"_at":"@42"})");
    Timed back;
    ASSERT_TRUE(json::DeserializeInto(R"({"_at":"@7"})", back));
    EXPECT_EQ(back._at.seconds, 7);
    auto bad = json::DeserializeInto(R"({"_at":7})", back);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad.Value().warnings, (std::vector<std::string>{"_at: expected a stamp"}));
    // The 7 comes from the read before: a refused value keeps the current one and does not go back
    // to 0.
    EXPECT_EQ(back._at.seconds, 7);
}

TEST(JsonFieldsTest, InvalidUtf8InTextsIsReplacedNotThrown) {
    // The byte 0xFF can never occur in UTF-8. It is written as EF BF BD, the replacement character
    // U+FFFD, so one bad name does not stop the whole model from being saved.
    Item item{"bad\xff", 1};
    EXPECT_EQ(json::Serialize(item), "{\"_name\":\"bad\xef\xbf\xbd\",\"_amount\":1}");
}

}  // namespace
}  // namespace pev
