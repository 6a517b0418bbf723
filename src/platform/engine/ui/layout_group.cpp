/*
 * Arranges the children of UI objects in rows, columns or grids and works out the sizes those
 * arrangements ask for. A layout pass runs in a fixed order: horizontal input, horizontal
 * placement, vertical input, vertical placement. The horizontal input step collects the child list
 * that the three later steps reuse, so it must come first, and the vertical steps can rely on
 * widths already set. Input steps store min, preferred and flexible totals per axis, with axis 0
 * for x and 1 for y, and placement steps read them back. Setters and detected child changes merely
 * queue a rebuild.
 */
#include "platform/engine/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

namespace {

// Holds the groups that have been enabled and not yet disabled. CheckWatchedForChanges polls them,
// which is how a child being added, moved or toggled is noticed without a call from the child.
std::vector<Ref<LayoutGroup>>& Watched() {
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::SetPadding(RectOffset p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
}

// Queues the rebuild and moves nothing now, so several setters in a row cost one pass. Without a
// RectTransform it does nothing.
void LayoutGroup::SetDirty() {
    if (RectTransform* rt = gameObject()->rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::OnEnable() {
    if (!gameObject()->rectTransform())
        Debug::LogError(
            fmt::format(
                "Layout group on '{}' needs a UI object (RectTransform); it lays out nothing",
                name()),
            this);
    // Entries whose group is gone are dropped here, so the list does not grow with dead
    // references.
    std::erase_if(Watched(), [](const Ref<LayoutGroup>& g) { return !g; });
    Watched().emplace_back(this);
    // Called for its side effect: it records the current children and size, so the next poll does
    // not report them as a change. The result is not needed because SetDirty follows anyway.
    ChildrenChanged();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase_if(Watched(), [this](const Ref<LayoutGroup>& g) { return !g || g.Get() == this; });
    // The parent layout no longer gets this group's sizes.
    if (auto* parent = dynamic_cast<RectTransform*>(transform()->parent()))
        LayoutRebuilder::MarkLayoutForRebuild(parent);
}

// Compares the group's size and its ordered list of (child, activeSelf) pairs with the snapshot
// from the last call, then replaces the snapshot. Calling it therefore consumes the change: a
// second call straight after returns false. Swapping two children counts as a change because
// entries are compared by position.
bool LayoutGroup::ChildrenChanged() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return false;
    bool changed = rt->rect().size() != lastSize_;
    lastSize_ = rt->rect().size();
    const std::size_t n = rt->childCount();
    // The count is compared before the resize, since removing the last child leaves every
    // remaining entry equal and would otherwise go unnoticed.
    if (signature_.size() != n) changed = true;
    signature_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Transform* c = rt->GetChild(i);
        const std::pair<const Object*, bool> entry{c, c->gameObject()->activeSelf()};
        // No early return on the first difference: the loop must finish so that the whole snapshot
        // is current for the next poll.
        if (signature_[i] != entry) changed = true;
        signature_[i] = entry;
    }
    return changed;
}

// The enabled test comes before ChildrenChanged, so an inactive group keeps its old snapshot
// instead of using up a change it cannot act on.
void LayoutGroup::CheckWatchedForChanges() {
    auto& w = Watched();
    for (std::size_t i = 0; i < w.size(); ++i)
        if (LayoutGroup* g = w[i].Get(); g && g->isActiveAndEnabled() && g->ChildrenChanged())
            g->SetDirty();
}

// Rebuilds the list behind rectChildren(). Inactive and ignored children are left out, so they
// take neither room nor spacing. The list holds raw pointers that stay as they are until the next
// horizontal input step, and it is cleared even when there is no RectTransform.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    for (std::size_t i = 0; i < rt->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(rt->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy() ||
            LayoutUtility::IsIgnored(*child->gameObject()))
            continue;
        children_.push_back(child);
    }
}

// The axis indexes two-element arrays without a check, so it must be 0 or 1.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Turns the anchor into a fraction: 0 for left or top, 0.5 for the middle, 1 for right or bottom.
// It relies on TextAnchor listing three columns per row: MiddleRight is 5, so x is 5 % 3 = 2,
// giving 1.0, and y is 5 / 3 = 1, giving 0.5. Reordering the enum breaks this.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content. With width 200, padding 10 on both
// sides and content 100, the surplus is 200 - 120 = 80, so centred content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative, and any alignment but left or top then
// shifts the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available =
        axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
           surplus * GetAlignmentOnAxis(axis);
}

// Moves the child but leaves its size alone. Both anchors go to the same edge, and the pivot is
// then placed so that the child's near side lies at pos. At pos 10 with width 100 and pivot 0.5, x
// becomes 60.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    Vector2 aMin = child.anchorMin(), aMax = child.anchorMax(), ap = child.anchoredPosition();
    const Vector2 sd = child.sizeDelta(), pivot = child.pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0.0f;
        ap.x = pos + sd.x * pivot.x;
    } else {
        aMin.y = aMax.y = 1.0f;
        // The y axis points up while pos counts down from the top, hence the signs and the use of
        // the part above the pivot. At pos 10 with height 40 and pivot 0.5, y becomes -30.
        ap.y = -pos - sd.y * (1.0f - pivot.y);
    }
    child.SetAnchorMin(aMin);
    child.SetAnchorMax(aMax);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    RectTransformUtility::SetInsetAndSizeFromParentEdge(
        child, axis == 0 ? RectTransformUtility::Edge::Left : RectTransformUtility::Edge::Top, pos,
        size);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    forceExpandWidth_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    forceExpandHeight_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    controlWidth_ = v;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    controlHeight_ = v;
    SetDirty();
}

// Single source of a child's three sizes for both the input and the placement step; the two must
// agree, or the totals would not match what is placed.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control,
                                                 bool expand, float& min, float& preferred,
                                                 float& flexible) const {
    // An uncontrolled child counts with its own size as both min and preferred, so it cannot be
    // squeezed.
    if (!control) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives the child a share of spare room even when it asks for none. For an
    // uncontrolled child this widens its slot, not the child itself.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True for the cross axis: x in a vertical group, y in a horizontal one. There the largest
    // child decides the total; on the main axis the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Spacing is added after each child and the surplus one is removed below. Preferred
            // sizes 50 and 30 with spacing 10 and padding 20 give 20 + 60 + 40 - 10 = 110. With no
            // children the total is just the padding, so nothing may be subtracted.
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above min, so the divisor used for minMaxLerp is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect r = rectTransform().rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float inner =
        size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (alongOtherAxis) {
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A child with flexible size fills the inner room; others stop at their preferred
            // size. With size 200, inner 180, min 20 and preferred 50, the result is 180 when
            // flexible and 50 when not.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The slot is placed first, then the child is aligned inside it: a child of 50 in
                // a slot of 180 moves 65 further when centred.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0.0f;
    // The stored totals include padding, so they compare directly with the full size. Spare room
    // either shifts the whole run by the alignment, when nobody is flexible, or is shared out by
    // flexible weight: 90 spare over weights 1 and 2 gives 30 and 60.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding_.horizontal()
                                                                        : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Tells how far the children can grow from min towards preferred. Totals of 100 and 200 in a
    // size of 150 give 0.5, so each child lands halfway between its own two sizes. Below the min
    // total it stays 0 and the children overflow. Equal totals skip a division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still keeps
        // its full share of the room.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must precede CalcAlongAxis, which sums over the child list gathered here.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 s) {
    cellSize_ = s;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
    spacing_ = s;
    SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    startAxis_ = a;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // The count is used as a divisor when columns and rows are worked out, so zero must not get
    // through.
    if (n < 1) {
        Debug::LogWarning(
            fmt::format("Grid '{}': constraint count {} is below 1; using 1", name(), n), this);
        n = 1;
    }
    constraintCount_ = n;
    SetDirty();
}

namespace {
// Rounds count / per up. The small subtraction keeps float error from adding a row to an exact
// quotient: 6 over 3 stays 2, while 7 over 3 becomes 3.
int CeilCount(int count, int per) {
    return static_cast<int>(std::ceil(static_cast<float>(count) / per - 0.001f));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilCount(n, constraintCount_);
            break;
        default:
            minColumns = 1;
            // Prefers a roughly square grid when unconstrained: 10 children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    const float pad = static_cast<float>(padding_.horizontal());
    // Each column brings one gap and the last gap is taken off: 3 columns of 100 with spacing 10
    // need 320. The flexible value of -1 is negative, which LayoutUtility treats as not set.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren().size());
    int minRows;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minRows = CeilCount(n, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            minRows = constraintCount_;
            break;
        default: {
            // The row count depends on the width, so the horizontal placement must already have
            // run. Spacing is added before dividing because the last column needs no gap: width
            // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
            const float width = rectTransform().rect().width;
            const int cellsX = std::max(
                1,
                static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                            (cellSize_.x + spacing_.x))));
            minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellsX));
            break;
        }
    }
    const float space =
        static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

// The horizontal call just sizes the cells; the vertical call sets both x and y, because the
// number of rows that fit depends on the final height.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions once both axes' inputs are known.
        for (RectTransform* c : children) {
            c->SetAnchorMin({0.0f, 1.0f});
            c->SetAnchorMax({0.0f, 1.0f});
            c->SetSizeDelta(cellSize_);
        }
        return;
    }
    const Rect r = rectTransform().rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided by, so the count is treated as unlimited
        // and clamped to the number of children further down.
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (r.width - padding_.horizontal() + spacing_.x + 0.001f) /
                                       (cellSize_.x + spacing_.x))));
        cellsY = cellSize_.y + spacing_.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (r.height - padding_.vertical() + spacing_.y + 0.001f) /
                                       (cellSize_.y + spacing_.y))));
    }
    // Relies on the order of Corner: odd values are the right side, values from 2 up the lower
    // side.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        // perMainAxis is where the fill wraps, while actualX and actualY are the cells really
        // occupied. Two children in a row with room for five occupy 2 by 1, so the alignment
        // centres two cells, not five.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilCount(n, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilCount(n, perMainAxis)));
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            // With 3 per line, child 5 goes to column 2, row 1 when filling horizontally, and to
            // column 1, row 2 when filling vertically.
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the occupied block: with 3 columns in use, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace pev::engine
