/*
 * Checks the controller that skips the flight and adds the change set straight to the display
 * copy. No frames are run: by the time StartInoutSequence returns, the amounts are added, the end
 * action has run and the active flag is cleared, even when the end action throws.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "economy/inout/local_in_out_controller.h"
#include "foundation/player_data/consumable_names.h"
#include "support/log_capture.h"

namespace pev {
namespace {

TEST(LocalInOutController, LandsOnTheDisplayCopyAtOnceAndCountsAsActiveUntilItsEndActionRan) {
    auto display = std::make_shared<PlayerData>();
    display->ConsumableData().ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::VirtualCurrency, 5));
    LocalConsumableInOutController controller(display);
    auto references = std::make_shared<InOutControllerReferences>();
    ConsumableData changeSet{ConsumableItem(ConsumableNames::VirtualCurrency, 100),
                             ConsumableItem("Energy", 2)};
    // Keeps the flag as seen from inside the end action. Comparing with a single true proves two
    // things: the action ran once, and the sequence still counted as active then.
    std::vector<bool> activeInCallbacks;
    std::function<void()> onEnded = [&] {
        activeInCallbacks.push_back(references->HasAnyInOutActive);
    };
    controller.StartInoutSequence(changeSet, {0, 0, 0}, onEnded, references, "socialMediaButton",
                                  20);
    EXPECT_EQ(display->ConsumableData()[ConsumableNames::VirtualCurrency]->Amount(), 105);
    // The display copy started without an Energy entry, so the landing has to create it.
    EXPECT_EQ(display->ConsumableData()["Energy"]->Amount(), 2);
    EXPECT_EQ(activeInCallbacks, (std::vector<bool>{true}));
    EXPECT_FALSE(references->HasAnyInOutActive);
}

TEST(LocalInOutController, AFailingEndActionIsLoggedAndStillClearsTheFlag) {
    test::LogCapture log;
    auto display = std::make_shared<PlayerData>();
    LocalConsumableInOutController controller(display);
    auto references = std::make_shared<InOutControllerReferences>();
    std::function<void()> onEnded = [] { throw std::runtime_error("a failing end action"); };
    // Nothing to land, yet the end action must still run; its logged text is the proof.
    controller.StartInoutSequence(ConsumableData{}, {0, 0, 0}, onEnded, references, "", 20);
    EXPECT_FALSE(references->HasAnyInOutActive);
    EXPECT_TRUE(log.Contains("a failing end action"));
}

}  // namespace
}  // namespace pev
