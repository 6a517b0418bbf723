/*
 * Checks small value helpers: turning a bool into a number, copying a colour with a new alpha, and
 * choosing a rocket size from a count, along with the JSON form of the size settings.
 */
#include <gtest/gtest.h>

#include "foundation/extensions/bool_extensions.h"
#include "foundation/extensions/color_extensions.h"
#include "foundation/extensions/extensions_assembly_aliases.h"
#include "foundation/extensions/rocket_size_data.h"
#include "platform/base/json_fields.h"

namespace pev {
namespace {

TEST(BoolExtensionsTest, AsInt) {
    EXPECT_EQ(BoolExtensions::AsInt(true), 1);
    EXPECT_EQ(BoolExtensions::AsInt(false), 0);
    EXPECT_EQ(BoolExtensions::AsInt(true, 5, -5), 5);
    EXPECT_EQ(BoolExtensions::AsInt(false, 5, -5), -5);
}

TEST(ColorExtensionsTest, EveryAlphaFormReturnsACopy) {
    const engine::Color original(0.1f, 0.2f, 0.3f, 1.0f);
    // All five functions go through one initializer list, which compiles only while they share the
    // same signature.
    for (auto fn : {&ColorExtensions::WithA, &ColorExtensions::WithAlpha, &ColorExtensions::SetA,
                    &ColorExtensions::SetAlpha, &extentions_assembly::ColorExtensions::SetAlpha}) {
        EXPECT_EQ(fn(original, 0.25f), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
    }
    EXPECT_EQ(original.a, 1.0f);
}

TEST(RocketSizeDataTest, SizeByExplodedCount) {
    const RocketSizeData defaults;
    struct Case {
        int count;
        float size;
    };
    // Both limits are inclusive: 5 is still small, 6 and 7 are middle, and 8 is the first big one.
    for (const Case& c : {Case{0, 1.0f}, Case{5, 1.0f}, Case{6, 1.25f}, Case{7, 1.25f},
                          Case{8, 1.4f}, Case{100, 1.4f}}) {
        const auto v = RocketSizeDataExtensions::GetRocketSize(defaults, c.count);
        EXPECT_FLOAT_EQ(v.x, c.size) << c.count;
        EXPECT_FLOAT_EQ(v.y, c.size) << c.count;
        EXPECT_FLOAT_EQ(v.z, c.size) << c.count;
    }
}

TEST(RocketSizeDataTest, FieldsInTheirOrder) {
    RocketSizeData data;
    // The whole string is compared, so field order and number format count too: 1.0 must keep its
    // decimal.
    EXPECT_EQ(json::Serialize(data),
              R"({"smallRocketSize":1.0,"middleRocketSize":1.25,"bigRocketSize":1.4,)"
              R"("maxNumberOfExplodeForSmallRocket":5,"maxNumberOfExplodeForMiddleRocket":7})");
}

}  // namespace
}  // namespace pev
