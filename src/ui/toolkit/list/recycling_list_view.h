#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/scroll_rect.h"

namespace pev {

class RecyclingListView;

// One row of a recycling list: the list moves it to whichever row comes into view and asks
// its item callback to fill it, so a row shows whatever entry it was given last.
class RecyclingListViewItem : public engine::Behaviour {
  public:
    // The row index this item shows, -1 while it is parked.
    std::int32_t CurrentRow() const { return currentRow_; }
    RecyclingListView* ParentList() const { return parentList_.Get(); }

  private:
    friend class RecyclingListView;
    engine::Ref<RecyclingListView> parentList_;
    std::int32_t currentRow_ = -1;
};

// A vertical list over a scroll view that makes only as many rows as fit in the viewport
// (plus one) from its row template and reuses them while the content scrolls: row 0 is at the
// top of the content, every row is `rowHeight` tall and `rowPadding` apart. The rows are
// made through the container when there is one, so they are injected like scene objects.
class RecyclingListView : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "RecyclingListView";
    using ItemDelegate = std::function<void(RecyclingListViewItem* item, std::int32_t rowIndex)>;

    // Editor fields: the row template (kept inactive), the scroll view (the one on this
    // object when unset), the row size.
    engine::Ref<RecyclingListViewItem> childObj;
    engine::Ref<engine::ScrollRect> scrollRect;
    float rowHeight = 100.0f;
    float rowPadding = 0.0f;

    void SetItemCallback(ItemDelegate callback) { itemCallback_ = std::move(callback); }
    std::int32_t RowCount() const { return rowCount_; }
    // Sizes the content for `count` rows and refills the rows in view.
    void SetRowCount(std::int32_t count);
    // Puts row `row` at the top of the view, as far as the content allows.
    void ScrollToRow(std::int32_t row);
    // Fills every row in view again (their data changed).
    void Refresh();
    // The row at the top of the view.
    std::int32_t FirstVisibleRow() const;
    // The rows made so far, in view or parked.
    std::vector<RecyclingListViewItem*> Rows() const;
    // The item showing `row`, or null when that row is out of view.
    RecyclingListViewItem* ItemAt(std::int32_t row) const;

    void Construct(std::shared_ptr<di::IInstantiator> instantiator) {
        _instantiator = std::move(instantiator);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::ScrollRect* Scroll() const;
    engine::RectTransform* Content() const;
    float Stride() const { return rowHeight + rowPadding; }
    float ViewHeight() const;
    float ContentHeight() const;
    void LayOutContent();
    // Binds the rows in view to their indexes; rows that keep their index are not refilled.
    void UpdateVisibleRows();
    RecyclingListViewItem* MakeRow();
    void Bind(RecyclingListViewItem& item, std::int32_t row);

    std::shared_ptr<di::IInstantiator> _instantiator;
    ItemDelegate itemCallback_;
    std::int32_t rowCount_ = 0;
    std::vector<engine::Ref<RecyclingListViewItem>> rows_;
    Subscription scrolled_;
    float lastOffset_ = -1.0f;
    float lastViewHeight_ = -1.0f;
};

}  // namespace pev
