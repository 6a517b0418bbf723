/*
 * Shows a long list with a small pool of row objects. UpdateVisibleRows derives the index range in
 * view from the scroll offset and the row stride, grows the pool if needed, keeps items whose
 * index is still in range and hands the other indexes to free items through Bind. Scroll events,
 * enabling, LateUpdate, SetRowCount and ScrollToRow all lead there. The shared state is each
 * item's currentRow_, the entry it shows or -1. Set the item callback before the row count: rows
 * bound without one stay unfilled until Refresh or another Bind.
 */
#include "ui/toolkit/list/recycling_list_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"

namespace pev {

namespace {
// The pivot is the middle of the top edge, so an anchored y of 0 puts a rectangle's top exactly on
// its top anchor.
constexpr engine::Vector2 kTop{0.5f, 1.0f};
}

void RecyclingListView::Awake() {
    if (!scrollRect)
        scrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
    // The template only serves to copy rows from.
    if (childObj) childObj->gameObject()->SetActive(false);
    if (auto* scroll = Scroll())
        scrolled_ =
            scroll->onValueChanged.Subscribe([this](engine::Vector2) { UpdateVisibleRows(); });
    LayOutContent();
}

void RecyclingListView::OnEnable() {
    UpdateVisibleRows();
}

// The view can change size, and a drag moves the content between value reports.
void RecyclingListView::LateUpdate() {
    const engine::RectTransform* content = Content();
    if (!content) return;
    // Both values are compared with the copies UpdateVisibleRows stored on its last run, so an
    // unmoved list costs two comparisons per frame.
    if (content->anchoredPosition().y != lastOffset_ || ViewHeight() != lastViewHeight_)
        UpdateVisibleRows();
}

void RecyclingListView::OnDestroy() {
    scrolled_.Reset();
}

engine::ScrollRect* RecyclingListView::Scroll() const {
    return scrollRect.Get();
}

engine::RectTransform* RecyclingListView::Content() const {
    const engine::ScrollRect* scroll = Scroll();
    return scroll ? scroll->content() : nullptr;
}

float RecyclingListView::ViewHeight() const {
    const engine::ScrollRect* scroll = Scroll();
    const engine::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    return view ? view->rect().height : 0.0f;
}

float RecyclingListView::ContentHeight() const {
    // Padding lies between rows, so the last row's share is taken off: 3 rows of 100 with padding
    // 10 give 3 * 110 - 10 = 320.
    return rowCount_ > 0 ? static_cast<float>(rowCount_) * Stride() - rowPadding : 0.0f;
}

// The content hangs from the top of the view and is as tall as its rows.
void RecyclingListView::LayOutContent() {
    engine::RectTransform* content = Content();
    if (!content) return;
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot(kTop);
    content->SetSizeDelta({0.0f, ContentHeight()});
}

void RecyclingListView::SetRowCount(std::int32_t count) {
    rowCount_ = std::max<std::int32_t>(0, count);
    LayOutContent();
    // Rows beyond the new end are parked, the rest filled again: their entries may differ.
    for (auto& row : rows_) {
        // Without an index no item counts as already in place, so each row in view goes through
        // Bind and its callback again.
        if (row) row->currentRow_ = -1;
    }
    UpdateVisibleRows();
}

void RecyclingListView::ScrollToRow(std::int32_t row) {
    engine::RectTransform* content = Content();
    if (!content) return;
    // The furthest offset that still fills the view. With 20 rows of 100, no padding and a view of
    // 450 it is 1550, so asking for row 18 (offset 1800) stops at 1550.
    const float room = std::max(0.0f, ContentHeight() - ViewHeight());
    const float offset = std::clamp(static_cast<float>(std::max(0, row)) * Stride(), 0.0f, room);
    // Leftover scroll velocity would carry the content away from the chosen row.
    if (auto* scroll = Scroll()) scroll->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, offset});
    UpdateVisibleRows();
}

void RecyclingListView::Refresh() {
    for (auto& row : rows_) {
        // Items are refilled in place without being moved; parked ones have no entry to show and
        // are skipped.
        if (row && row->currentRow_ >= 0 && itemCallback_)
            itemCallback_(row.Get(), row->currentRow_);
    }
}

std::int32_t RecyclingListView::FirstVisibleRow() const {
    const engine::RectTransform* content = Content();
    if (!content || rowCount_ == 0 || Stride() <= 0.0f) return 0;
    // Content pulled down past its top has a negative offset, which counts as row 0. With a stride
    // of 100, an offset of 250 gives row 2.
    const float offset = std::max(0.0f, content->anchoredPosition().y);
    return std::clamp(static_cast<std::int32_t>(std::floor(offset / Stride())), 0, rowCount_ - 1);
}

std::vector<RecyclingListViewItem*> RecyclingListView::Rows() const {
    std::vector<RecyclingListViewItem*> made;
    for (const auto& row : rows_)
        if (row) made.push_back(row.Get());
    return made;
}

RecyclingListViewItem* RecyclingListView::ItemAt(std::int32_t row) const {
    // The test for row >= 0 keeps a request for -1 from matching a parked item.
    for (const auto& item : rows_)
        if (item && item->currentRow_ == row && row >= 0) return item.Get();
    return nullptr;
}

void RecyclingListView::UpdateVisibleRows() {
    engine::RectTransform* content = Content();
    if (!content) return;
    lastOffset_ = content->anchoredPosition().y;
    lastViewHeight_ = ViewHeight();
    // This starting range is empty: wanted becomes 0, and the items made so far end up parked.
    std::int32_t first = 0;
    std::int32_t last = -1;
    if (rowCount_ > 0 && Stride() > 0.0f) {
        first = FirstVisibleRow();
        // At offset 250 with a view of 450 and a stride of 100, first is 2 and bottom is 700, so
        // last is 7 and six items are wanted, if the list has that many rows.
        const float bottom = std::max(0.0f, lastOffset_) + lastViewHeight_;
        last = std::min(rowCount_ - 1,
                        std::max(first, static_cast<std::int32_t>(std::floor(bottom / Stride()))));
    }
    const auto wanted = static_cast<std::size_t>(last - first + 1);
    while (rows_.size() < wanted) {
        RecyclingListViewItem* made = MakeRow();
        // When no item can be made the pass goes on with those it has, and some indexes may stay
        // without one.
        if (!made) break;
        rows_.emplace_back(made);
    }
    std::vector<bool> held(wanted, false);
    std::vector<RecyclingListViewItem*> free;
    for (auto& row : rows_) {
        if (!row) continue;
        const std::int32_t index = row->currentRow_;
        // Each index is held by one item; a second item with the same index would be freed for
        // other use.
        if (index >= first && index <= last && !held[static_cast<std::size_t>(index - first)]) {
            held[static_cast<std::size_t>(index - first)] = true;
        } else {
            free.push_back(row.Get());
        }
    }
    for (std::int32_t index = first; index <= last && !free.empty(); ++index) {
        if (held[static_cast<std::size_t>(index - first)]) continue;
        RecyclingListViewItem* item = free.back();
        free.pop_back();
        Bind(*item, index);
    }
    // Leftover items lose their index as well as being hidden: an inactive item with an old index
    // would later count as held and leave a gap in the list.
    for (RecyclingListViewItem* parked : free) {
        parked->currentRow_ = -1;
        parked->gameObject()->SetActive(false);
    }
}

RecyclingListViewItem* RecyclingListView::MakeRow() {
    engine::RectTransform* content = Content();
    if (!childObj || !content) {
        engine::Debug::LogError("RecyclingListView | No row template or scroll content is set.");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = content;
    const engine::GameObject& original = *childObj->gameObject();
    engine::GameObject* copy = _instantiator ? _instantiator->InstantiatePrefab(original, options)
                                             : engine::InstantiateObject(original, options);
    auto* item = copy ? copy->GetComponent<RecyclingListViewItem>() : nullptr;
    if (!item) {
        engine::Debug::LogError("RecyclingListView | The row template has no list item.");
        return nullptr;
    }
    item->parentList_ = engine::Ref<RecyclingListView>(this);
    return item;
}

void RecyclingListView::Bind(RecyclingListViewItem& item, std::int32_t row) {
    // The index is set before the callback runs, so CurrentRow() is already right inside it.
    item.currentRow_ = row;
    if (auto* rect = item.gameObject()->rectTransform()) {
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot(kTop);
        rect->SetSizeDelta({rect->sizeDelta().x, rowHeight});
        // Rows run downwards from the content's top, hence the minus sign: row 3 at a stride of
        // 110 sits at -330.
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(row) * Stride()});
    }
    item.gameObject()->SetActive(true);
    if (itemCallback_) itemCallback_(&item, row);
}

}  // namespace pev
