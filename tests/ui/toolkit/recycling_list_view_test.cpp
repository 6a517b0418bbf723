/*
 * Checks a list that shows many rows with a few reused items. A rig builds a scroll view with a
 * hidden template row and records each fill by row index. Tests set a row count, move the content
 * or ask for a row, then compare the rows in view, their positions and the fills. Moving the
 * content by hand needs a frame before the list follows, while SetRowCount, ScrollToRow and
 * Refresh take effect before they return.
 */
#include "ui/toolkit/list/recycling_list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/di/injectable_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_types.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

// A row that remembers what it was given.
class TestRow : public RecyclingListViewItem {
  public:
    // Starts at -1, which matches no row index, so an item that was never filled cannot pass for
    // row 0.
    std::int32_t shown = -1;
};

// A 400 x 300 view with rows 100 tall: four rows are in view at a time.
struct ListRig {
    ListRig() {
        engine::RegisterUiTypes();
        di::RegisterComponent<TestRow>("RecyclingListViewTestRow");
        GameObject* viewObject = GameObject::CreateUI("List");
        auto* rect = viewObject->rectTransform();
        // Both anchors sit at one point, so the size delta below is the actual size of the view
        // and not an offset from its parent.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({400.0f, 300.0f});
        // Held inactive until the scroll view, template, row height and callback are in place; the
        // activation at the end of the constructor then finds the list complete.
        viewObject->SetActive(false);
        scroll = viewObject->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia the content stays where a test puts it, so frames run later do not shift
        // the rows.
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        content = GameObject::CreateUI("Content", viewObject->transform())->rectTransform();
        scroll->SetContent(content);
        GameObject* row = GameObject::CreateUI("Row", content->transform());
        templateRow = row->AddComponent<TestRow>();
        list = viewObject->AddComponent<RecyclingListView>();
        list->childObj = engine::Ref<RecyclingListViewItem>(templateRow);
        list->rowHeight = 100.0f;
        // Captures the rig's address, so a rig has to stay where it was constructed. Fills are
        // counted by row and not by item, because one item serves several rows over time.
        list->SetItemCallback([this](RecyclingListViewItem* item, std::int32_t row) {
            static_cast<TestRow*>(item)->shown = row;
            ++fills[row];
        });
        viewObject->SetActive(true);
    }
    // Row index -> the item showing it, over the rows in view.
    std::map<std::int32_t, RecyclingListViewItem*> Shown() const {
        std::map<std::int32_t, RecyclingListViewItem*> shown;
        for (RecyclingListViewItem* item : list->Rows()) {
            // A negative current row marks an item kept for later use. It must be hidden and is
            // left out of the result.
            if (item->CurrentRow() < 0) {
                EXPECT_FALSE(item->gameObject()->activeSelf()) << "a parked row is hidden";
                continue;
            }
            EXPECT_EQ(static_cast<TestRow*>(item)->shown, item->CurrentRow());
            // Rows hang down from the top of the content, so row 3 sits at -300.
            EXPECT_FLOAT_EQ(item->gameObject()->rectTransform()->anchoredPosition().y,
                            -100.0f * static_cast<float>(item->CurrentRow()));
            shown[item->CurrentRow()] = item;
        }
        return shown;
    }
    static std::vector<std::int32_t> Keys(const std::map<std::int32_t, RecyclingListViewItem*>& m) {
        std::vector<std::int32_t> keys;
        // The map iterates in ascending order, so the result can be compared with a sorted list
        // whatever order the items are in.
        for (const auto& [k, v] : m) keys.push_back(k);
        return keys;
    }

    test::EngineWorld world;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    TestRow* templateRow = nullptr;
    RecyclingListView* list = nullptr;
    std::map<std::int32_t, int> fills;
};

TEST(RecyclingListViewTest, MakesOnlyTheRowsInViewAndFillsEachByItsIndex) {
    ListRig rig;
    rig.list->SetRowCount(12);
    // Twelve rows of 100 give the content its full height, although only four items exist.
    EXPECT_FLOAT_EQ(rig.content->rect().height, 1200.0f);
    const auto shown = rig.Shown();
    EXPECT_EQ(ListRig::Keys(shown), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(rig.list->Rows().size(), 4u) << "three rows fill the view, one more half-shows";
    EXPECT_FALSE(rig.templateRow->gameObject()->activeSelf()) << "the template stays hidden";
    for (const auto& [row, count] : rig.fills) EXPECT_EQ(count, 1) << row;
}

TEST(RecyclingListViewTest, ScrollingReusesTheRowsThatLeftTheView) {
    ListRig rig;
    rig.list->SetRowCount(12);
    // A copy of the pairing of rows and items before the scroll, used below to tell reuse from
    // replacement.
    const auto before = rig.Shown();
    std::set<RecyclingListViewItem*> items;
    for (const auto& [row, item] : before) items.insert(item);
    rig.fills.clear();

    // A drag moves the content; the list follows on the next frame.
    rig.content->SetAnchoredPosition({0.0f, 250.0f});
    // An offset of 250 is two and a half rows, so the view covers 250 to 550 and touches rows 2 to
    // 5. Rows 0 and 1 give up their items to rows 4 and 5.
    rig.world.RunFrame();
    const auto after = rig.Shown();
    EXPECT_EQ(ListRig::Keys(after), (std::vector<std::int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(rig.list->Rows().size(), 4u) << "no row is made while scrolling";
    for (const auto& [row, item] : after) EXPECT_TRUE(items.count(item)) << row;
    EXPECT_EQ(after.at(2), before.at(2)) << "a row still in view keeps its item";
    std::vector<std::int32_t> filled;
    for (const auto& [row, count] : rig.fills) filled.push_back(row);
    EXPECT_EQ(filled, (std::vector<std::int32_t>{4, 5}))
        << "only the rows that came into view are filled";
}

TEST(RecyclingListViewTest, ScrollToRowPutsTheRowAtTheTopAsFarAsTheContentAllows) {
    struct Case {
        // The row asked for and the row expected on top; they differ when the request lies past an
        // end.
        std::int32_t row, first;
        float offset;
    };
    // Twelve rows in a view of three: the content ends at row 9 on top.
    for (const Case& c : std::vector<Case>{
             {7, 7, 700.0f}, {0, 0, 0.0f}, {11, 9, 900.0f}, {-3, 0, 0.0f}, {40, 9, 900.0f}}) {
        // Content of 1200 minus a view of 300 allows an offset of at most 900. Row 7 gives 700,
        // whereas row 11 would need 1100 and stops at 900 with row 9 on top. A negative row stops
        // at 0, and row 40 at 900.
        SCOPED_TRACE(c.row);
        // A new rig for each case, so that no scroll position carries over from the one before.
        ListRig rig;
        rig.list->SetRowCount(12);
        rig.list->ScrollToRow(c.row);
        EXPECT_FLOAT_EQ(rig.content->anchoredPosition().y, c.offset);
        EXPECT_EQ(rig.list->FirstVisibleRow(), c.first);
        ASSERT_NE(rig.list->ItemAt(c.first), nullptr);
        EXPECT_EQ(static_cast<TestRow*>(rig.list->ItemAt(c.first))->shown, c.first);
    }
}

TEST(RecyclingListViewTest, FewerRowsThanTheViewHoldsParkTheRest) {
    ListRig rig;
    rig.list->SetRowCount(12);
    // The four items made for twelve rows remain, and two of them are parked. Shown checks that
    // these are hidden.
    rig.list->SetRowCount(2);
    EXPECT_EQ(ListRig::Keys(rig.Shown()), (std::vector<std::int32_t>{0, 1}));
    // A row past the new count has no item, even though one showed it before the change.
    EXPECT_EQ(rig.list->ItemAt(2), nullptr);
    rig.list->SetRowCount(0);
    EXPECT_TRUE(rig.Shown().empty());
    EXPECT_FLOAT_EQ(rig.content->rect().height, 0.0f);
}

TEST(RecyclingListViewTest, RefreshFillsTheRowsInViewAgain) {
    ListRig rig;
    rig.list->SetRowCount(12);
    rig.list->ScrollToRow(5);
    // Forgets the fills made by the setup and the scroll, so the counts below belong to Refresh
    // alone.
    rig.fills.clear();
    rig.list->Refresh();
    std::vector<std::int32_t> filled;
    for (const auto& [row, count] : rig.fills) {
        filled.push_back(row);
        EXPECT_EQ(count, 1);
    }
    // Row 5 on top means an offset of 500, and the four items cover rows 5 to 8. Each is filled
    // once, and rows out of view are not filled.
    EXPECT_EQ(filled, (std::vector<std::int32_t>{5, 6, 7, 8}));
}

}  // namespace
}  // namespace pev
