// The win chain's life back, through its adapter over the life controller: one life on the
// model only, capped at the limit, without an earn report.
#include "economy/life/life_controller_life_adder.h"

#include <gtest/gtest.h>

#include "economy/life/life_test_support.h"

namespace pev {
namespace {

using test::kS;
using test::LifeRig;

TEST(LifeControllerLifeAdderTest, TheWinsLifeFillsOneBelowTheLimitAndLeavesAFullBarAsItIs) {
    struct Case {
        const char* name;
        std::int64_t lives, livesAfter;
    };
    const Case cases[] = {{"one below the limit", 4, 5}, {"at the limit", 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LifeRig rig(c.lives, 5, c.lives < 5 ? kS : LifeController::kFullMarker, kS + 10);
        LifeControllerLifeAdder adder(rig.controller);
        adder.AddLife(1, false, "", false);
        EXPECT_EQ(rig.Lives(), c.livesAfter);
        EXPECT_EQ(rig.UILives(), c.lives) << "the display copy is not touched";
        EXPECT_TRUE(rig.earned.empty());
    }
}

}  // namespace
}  // namespace pev
