#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "economy/inout/local_in_out_controller.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {
namespace {

TEST(LocalInOutController, LandsOnTheDisplayCopyAtOnceAndCountsAsActiveUntilItsCallbacksRan) {
    auto display = std::make_shared<PlayerData>();
    display->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::VirtualCurrency, 5));
    LocalConsumableInOutController controller(display);
    auto references = std::make_shared<InOutControllerReferences>();
    ConsumableData changeSet{ConsumableItem(ConsumableNames::VirtualCurrency, 100),
                             ConsumableItem("Energy", 2)};
    std::vector<bool> activeInCallbacks;
    controller.StartInoutSequence(
        changeSet, {0, 0, 0},
        {[&] { activeInCallbacks.push_back(references->HasAnyInOutActive()); },
         [] { throw std::runtime_error("a failing callback"); },
         [&] { activeInCallbacks.push_back(references->HasAnyInOutActive()); }},
        references, "socialMediaButton", 20);
    EXPECT_EQ(display->ConsumableData()[ConsumableNames::VirtualCurrency]->Amount(), 105);
    EXPECT_EQ(display->ConsumableData()["Energy"]->Amount(), 2);
    EXPECT_EQ(activeInCallbacks, (std::vector<bool>{true, true})) << "one failure stops no other";
    EXPECT_FALSE(references->HasAnyInOutActive());
}

}  // namespace
}  // namespace pev
