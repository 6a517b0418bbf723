/*
 * Checks which kind asset accepts progress and how the catalogue finds a kind by name or by event.
 * TryIncreaseProgress passes an accepted count through the manager to the rig's controller, so
 * each refusal is confirmed by a temporary progress that is still 0.
 */
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "live_events/daily_event/daily_event_test_support.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"

namespace pev {
namespace {

TEST(DailyEventKindsTest, OnlyTheCurrentKindAssetItselfTakesProgressAndBlankNever) {
    test::DailyEventRig rig;
    rig.clock->now = test::DayD(0.5);  // "redColor"
    rig.Manage();
    // Guards against matching by class or name: the comparison is by object identity, so only the
    // catalogue's own red asset counts as red.
    DailyEventTypeRedBall lookalike;  // same class, another asset
    const test::DailyEventKinds& k = rig.kinds;
    EXPECT_FALSE(k.red->TryIncreaseProgress(&lookalike, rig.manager.get(), 2));
    EXPECT_FALSE(k.red->TryIncreaseProgress(k.blue.get(), rig.manager.get(), 2));
    EXPECT_FALSE(k.red->TryIncreaseProgress(nullptr, rig.manager.get(), 2));
    // The blank kind refuses even when it is handed the current kind's asset.
    EXPECT_FALSE(k.blank->TryIncreaseProgress(k.red.get(), rig.manager.get(), 2));
    EXPECT_FALSE(k.red->TryIncreaseProgress(k.red.get(), nullptr, 2));
    EXPECT_EQ(rig.controller->TempProgress(), 0);
    // The same call with a valid manager is accepted, which shows that the null manager alone
    // caused the refusal before it.
    EXPECT_TRUE(k.red->TryIncreaseProgress(k.red.get(), rig.manager.get(), 2));
    EXPECT_EQ(rig.controller->TempProgress(), 2);

    EXPECT_EQ(k.catalogue->GetEventObjectAsString("blueColor"), k.blue.get());
    EXPECT_EQ(k.catalogue->GetEventObjectAsString("BlueColor"), nullptr) << "ordinal";
    EXPECT_EQ(k.catalogue->GetEventObjectAsEventType(test::MakeEvent("greenColor", 0, 1)),
              k.green.get());
}

}  // namespace
}  // namespace pev
