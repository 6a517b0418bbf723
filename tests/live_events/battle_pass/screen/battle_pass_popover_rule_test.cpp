/*
 * Checks what a tap on a battle pass cell leads to and where its bubble is placed. The first part
 * is a table without any engine objects: a state goes in, and the decision comes out as two lock
 * animations, an action and a text key. The second part builds a list with one row in an engine
 * world, moves the row and the content, and asks on which side the bubble belongs.
 */
#include "live_events/battle_pass/screen/battle_pass_popover_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using Action = BattlePassPopoverOutcome::Action;
using Cell = BattlePassPopoverState::Cell;

// One row of the table. The name becomes part of the googletest name, so it has to be unique and
// made of letters and digits.
struct Case {
    const char* name;
    // The flags after the cell kind are, in order: several items, pass owned, claimed, reached.
    BattlePassPopoverState state;
    // In order: lock shake, padlock wobble, action, text key. The key is filled only for
    // Action::Text.
    BattlePassPopoverOutcome expected;
};

// One case per row of the cells' tap table, in the order the conditions are tested; each
// case also holds the flags an earlier row would have reacted to, so a wrong order shows.
const std::vector<Case>& Cases() {
    // Built at the first call, so the table is ready whenever the suite's registration asks for
    // it. PaidNotOwnedReached shows the overlap: it is also claimed and reached, yet expects the
    // text for a pass not owned, since ownership is tested before both.
    static const std::vector<Case> cases = {
        {"FreeSeveralItemsEvenWhenClaimed",
         {Cell::Free, true, false, true, true},
         {false, false, Action::ItemList, ""}},
        {"FreeClaimedEvenWhenReached",
         {Cell::Free, false, false, true, true},
         {false, false, Action::Text, "Description_Popover_BattlePass_5"}},
        {"FreeReachedClaimsAtOnce",
         {Cell::Free, false, false, false, true},
         {false, false, Action::Claim, ""}},
        {"FreeFuture",
         {Cell::Free, false, false, false, false},
         {false, false, Action::Text, "Description_Popover_BattlePass_4"}},
        {"PaidSeveralItemsShakesFirst",
         {Cell::Paid, true, false, false, true},
         {true, false, Action::ItemList, ""}},
        {"PaidNotOwnedReached",
         {Cell::Paid, false, false, true, true},
         {true, true, Action::Text, "Description_Popover_BattlePass"}},
        {"PaidNotOwnedFuture",
         {Cell::Paid, false, false, false, false},
         {true, true, Action::Text, "Description_Popover_BattlePass_3"}},
        {"PaidClaimed",
         {Cell::Paid, false, true, true, true},
         {true, false, Action::Text, "Description_Popover_BattlePass_5"}},
        {"PaidReachedClaimsAtOnce",
         {Cell::Paid, false, true, false, true},
         {true, false, Action::Claim, ""}},
        {"PaidFuture",
         {Cell::Paid, false, true, false, false},
         {true, false, Action::Text, "Description_Popover_BattlePass_4"}},
        {"TrackReachedShowsNothing",
         {Cell::Track, false, false, false, true},
         {false, false, Action::Nothing, ""}},
        {"TrackFuture",
         {Cell::Track, false, false, false, false},
         {false, false, Action::Text, "Description_Popover_BattlePass_2"}},
        {"BankNotOwnedAllEarned",
         {Cell::Bank, false, false, true, true},
         {true, true, Action::Text, "Description_Popover_BattlePass"}},
        {"BankNotOwnedStepsLeft",
         {Cell::Bank, false, false, false, false},
         {true, true, Action::Text, "Description_Popover_BattlePass_3"}},
        {"BankClaimed",
         {Cell::Bank, false, true, true, true},
         {true, false, Action::Text, "Description_Popover_BattlePass_5"}},
        {"BankAllEarnedOnlyShakes",
         {Cell::Bank, false, true, false, true},
         {true, false, Action::Nothing, ""}},
        {"BankStepsLeft",
         {Cell::Bank, false, true, false, false},
         {true, false, Action::Text, "Description_Popover_BattlePass_4"}},
    };
    return cases;
}

class BattlePassPopoverTable : public ::testing::TestWithParam<Case> {};

TEST_P(BattlePassPopoverTable, ATapDoesWhatItsRowSays) {
    const Case& c = GetParam();
    const BattlePassPopoverOutcome got = DecideBattlePassPopover(c.state);
    EXPECT_EQ(got.lockShake, c.expected.lockShake);
    EXPECT_EQ(got.padlockWobble, c.expected.padlockWobble);
    EXPECT_EQ(got.action, c.expected.action);
    EXPECT_EQ(got.textKey, c.expected.textKey);
}

INSTANTIATE_TEST_SUITE_P(Rows, BattlePassPopoverTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattlePassPopoverPlacement, TheBubbleGoesBelowOnlyWhileTheRowSitsNearTheVisibleTop) {
    test::EngineWorld world;
    auto* list = engine::GameObject::CreateUI("List");
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    auto* content = engine::GameObject::CreateUI("Content");
    content->transform()->SetParent(list->transform(), false);
    scroll->SetContent(dynamic_cast<engine::RectTransform*>(content->transform()));
    auto* rowObject = engine::GameObject::CreateUI("Row");
    rowObject->transform()->SetParent(content->transform(), false);
    auto* row = dynamic_cast<engine::RectTransform*>(rowObject->transform());
    // The row height of 200 is the h of the formula below.
    row->SetSizeDelta({0.0f, 200.0f});
    struct Placement {
        float rowY;
        float contentY;
        bool top;
    };
    // |y| - h < cy, with h = 200.
    for (const Placement& p : std::vector<Placement>{{0.0f, 0.0f, true},
                                                     {-200.0f, 0.0f, false},
                                                     {-200.0f, 1.0f, true},
                                                     {-1000.0f, 700.0f, false},
                                                     {-1000.0f, 900.0f, true}}) {
        // At rowY -200 the left side is 200 - 200 = 0, which is not below a contentY of 0 but is
        // below 1, so this pair pins the strict comparison. At rowY -1000 it is 800: scrolling by
        // 700 is not enough, by 900 it is.
        row->SetAnchoredPosition({0.0f, p.rowY});
        dynamic_cast<engine::RectTransform*>(content->transform())
            ->SetAnchoredPosition({0.0f, p.contentY});
        EXPECT_EQ(IsBattlePassTopPopover(row, scroll), p.top) << p.rowY << " " << p.contentY;
    }
    // Without a scroll rect there is no visible top to compare with, so the answer is false.
    EXPECT_FALSE(IsBattlePassTopPopover(row, nullptr)) << "no list: the default placement";
    // Content and row hang under the list and go with it; the frame afterwards lets the
    // destruction finish while the world still stands.
    engine::Object::Destroy(list);
    world.RunFrame();
}

}  // namespace
}  // namespace pev
