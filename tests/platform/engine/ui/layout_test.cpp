/*
 * Checks where layout groups, size fitters and the canvas scaler put elements, in screen
 * coordinates. A test changes a group, a fitter or the children, and the layout pass of the next
 * frame applies the change; one test forces the rebuild at once instead. Positions are read back
 * from the elements' world corners and compared with rectangles worked out from padding, spacing
 * and cell sizes. The y axis points up, so later rows of a grid or vertical list have smaller y
 * values.
 */
#include <gtest/gtest.h>

#include "platform/engine/rendering/sprite.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/content_size_fitter.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "ui_test_scene.h"

namespace pev::engine {
namespace {

// Bottom-left and top-right corners of an element on screen.
Rect ScreenRect(GameObject* go) {
    // The width and height are differences between opposite corners, which fits elements that are
    // not rotated.
    Vector3 c[4];
    go->rectTransform()->GetWorldCorners(c);
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// The tolerance of 1e-3 on each component absorbs the float rounding of the layout sums.
bool Near(Rect a, Rect b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
           std::abs(a.width - b.width) < 1e-3f && std::abs(a.height - b.height) < 1e-3f;
}

// A fitter that keeps the fitted height within limits, after the base pass.
class LimitedFitter : public ContentSizeFitter {
  public:
    // The default is so large that the fitter acts like its base until a test sets a limit.
    float maxHeight = 1e9f;
    void SetLayoutVertical() override {
        // The base writes the fitted height, so it has to run first; a limit applied before it
        // would be overwritten.
        ContentSizeFitter::SetLayoutVertical();
        RectTransform* rt = gameObject()->rectTransform();
        // The size delta equals the height only while the top and bottom anchors coincide, so this
        // suits a list that is not stretched vertically.
        if (rt->sizeDelta().y > maxHeight)
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, maxHeight);
    }
};

class LayoutTest : public ::testing::Test {
  protected:
    uitest::UiScene ui;
};

TEST_F(LayoutTest, GridPlacesCellsByConstraintCount) {
    GameObject* gridObject = ui.Node("Grid", {0, 0, 400, 400});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    // The 5s are the left and top padding. The first cell's bottom edge is 400 - 5 - 50 = 345, the
    // second column starts at 5 + 100 + 10 = 115, and the second row is 50 + 10 lower, at 285.
    grid->SetPadding({5, 0, 5, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    GameObject* cells[3];
    // The cells' own 10 by 10 size does not matter, because the grid gives them its cell size.
    for (int i = 0; i < 3; ++i) cells[i] = ui.Node("Cell", {0, 0, 10, 10}, gridObject);
    ui.world.RunFrame();
    EXPECT_TRUE(Near(ScreenRect(cells[0]), {5, 345, 100, 50}));
    EXPECT_TRUE(Near(ScreenRect(cells[1]), {115, 345, 100, 50}));
    EXPECT_TRUE(Near(ScreenRect(cells[2]), {5, 285, 100, 50}));

    // One column: the cells stack; the change applies after the frame's layout pass.
    grid->SetConstraintCount(1);
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    ui.world.RunFrame();
    EXPECT_TRUE(Near(ScreenRect(cells[1]), {5, 285, 100, 50}));
    EXPECT_TRUE(Near(ScreenRect(cells[2]), {5, 225, 100, 50}));
    // Top padding 5, three cells of 50 and two gaps of 10: 175. Taking 60 per cell counts one gap
    // too many, hence the - 10.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 5 + 3 * 60 - 10);

    // A new cell, or one switched off, is seen by the next pass without being told.
    GameObject* extra = ui.Node("Cell", {0, 0, 10, 10}, gridObject);
    // The inactive first cell gives up its place: the other two move up one row and the new cell
    // takes the third, at 225.
    cells[0]->SetActive(false);
    ui.world.RunFrame();
    EXPECT_TRUE(Near(ScreenRect(cells[1]), {5, 345, 100, 50}));
    EXPECT_TRUE(Near(ScreenRect(extra), {5, 225, 100, 50}));
}

TEST_F(LayoutTest, VerticalGroupPaddingChangeIsRebuilt) {
    GameObject* list = ui.Node("List", {0, 0, 300, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // Without this the group would share out the spare height of the 1000 high list, and the rows
    // would not sit directly below one another.
    group->SetChildForceExpandHeight(false);
    group->SetPadding({0, 0, 20, 0});
    GameObject* a = ui.Node("A", {0, 0, 300, 100}, list);
    GameObject* b = ui.Node("B", {0, 0, 300, 50}, list);
    // Lays out the list without running a frame. A's top edge is at 1000 - 20 = 980, so its bottom
    // is at 880; B ends at 880 - 10 - 50 = 820.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
    EXPECT_TRUE(Near(ScreenRect(a), {0, 880, 300, 100}));
    EXPECT_TRUE(Near(ScreenRect(b), {0, 820, 300, 50}));

    group->SetPadding({0, 0, 120, 0});
    // The padding setter is enough to get the list laid out again in this frame: 100 more at the
    // top moves both rows down by 100.
    ui.world.RunFrame();
    EXPECT_TRUE(Near(ScreenRect(a), {0, 780, 300, 100}));
    EXPECT_TRUE(Near(ScreenRect(b), {0, 720, 300, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterSizesToItsGroupAndDerivedFitterAdjusts) {
    GameObject* list = ui.Node("List", {0, 0, 300, 10});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 5, 5});
    auto* fitter = list->AddComponent<LimitedFitter>();
    // The list starts 10 high and grows to the height its group prefers, 5 + 400 + 30 + 5 = 440.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) ui.Node("Row", {0, 0, 300, 100}, list);
    ui.world.RunFrame();
    EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 5 + 4 * 100 + 3 * 10 + 5);

    fitter->maxHeight = 250;
    // maxHeight is a plain field and assigning it tells nobody, so the fitter has to be marked
    // dirty before the next pass cuts 440 down to 250.
    fitter->SetDirty();
    ui.world.RunFrame();
    EXPECT_FLOAT_EQ(list->rectTransform()->rect().height, 250);
}

TEST_F(LayoutTest, CanvasScalerMatchesTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float expected;
    };
    // Match 0 follows the width and match 1 the height: 2400 / 1920 = 1.25. In between the ratios
    // are blended as powers: twice the width at the same height and match 0.5 gives sqrt(2 * 1),
    // about 1.414, not the plain average of 1.5.
    const Case cases[] = {{1080, 1920, 0.0f, 1.0f},
                          {540, 960, 0.0f, 0.5f},
                          {1080, 2400, 1.0f, 1.25f},
                          {1080, 2400, 0.0f, 1.0f},
                          {2160, 1920, 0.5f, std::sqrt(2.0f)}};
    auto* scaler = ui.canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        ui.world.RunFrame();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.expected, 1e-4)
            << c.w << "x" << c.h << " match " << c.match;
        // The canvas size is in canvas units, so multiplying by the scale gives back the screen
        // width: at 540 pixels and scale 0.5 the canvas is 1080 wide.
        EXPECT_NEAR(ui.canvas->size().x * c.expected, c.w, 1e-2);
    }
    // The resolution is shared static state, so it is put back for the tests that run later.
    Screen::ResetToDefaults();
}

TEST_F(LayoutTest, RectHelpersAndImageNativeSize) {
    GameObject* panel = ui.Node("Panel", {100, 200, 300, 400});
    RectTransform* rt = panel->rectTransform();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 250);
    EXPECT_FLOAT_EQ(RectTransformUtility::Size(*rt, RectTransform::Axis::Vertical), 250);
    // The bottom edge stays at 200 while the height shrinks to 250, so the centre is at 200 + 125
    // = 325.
    EXPECT_TRUE(Vector3::Approx(RectTransformUtility::WorldCenter(*rt), {250, 325, 0}));
    // The upper-right offset moves the top edge only.
    rt->SetOffsetMax({rt->offsetMax().x, rt->offsetMax().y - 50});
    EXPECT_TRUE(Near(ScreenRect(panel), {100, 200, 300, 200}));

    Texture2D texture(256, 128);
    auto sprite = Sprite::Create(&texture, {0, 0, 256, 128}, {0.5f, 0.5f}, 200.0f);
    auto* image = panel->AddComponent<Image>();
    image->SetSprite(sprite.get());
    // 200 sprite pixels per unit against the canvas's 100: half size in canvas units.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 128);
    image->SetNativeSize();
    EXPECT_TRUE(Vector2::Approx(rt->rect().size(), {128, 64}));
    // Fill amounts above 1 are clamped.
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace pev::engine

namespace pev::engine {
namespace {

// Cells made at run time in a row of a list (the row itself has no group), as the shop's
// package rows make their gift cells: they stand side by side, and the group lays them out
// again when one is hidden, shown or removed.
TEST_F(LayoutTest, CellsAddedAtRunTimeToAGroupInsideAListRowStandSideBySide) {
    GameObject* list = ui.Node("List", {0, 0, 900, 1500});
    // The list's spare height is not handed to the row, which keeps the 560 of its layout element.
    list->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    GameObject* row = ui.Node("Row", {0, 0, 900, 560}, list);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(560);
    GameObject* cells = ui.Node("Cells", {100, 200, 560, 140}, row);
    auto* group = cells->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleLeft);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // The group moves the cells but leaves their size alone, so the 120 by 140 set on each cell
    // below counts.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    ui.world.RunFrame();
    // Adds a cell after the group has already been through a layout pass while empty.
    auto cell = [&](const char* name) {
        GameObject* c = GameObject::CreateUI(name, cells->transform());
        c->rectTransform()->SetSizeDelta({120, 140});
        return c;
    };
    GameObject* a = cell("A");
    GameObject* b = cell("B");
    GameObject* c = cell("C");
    ui.world.RunFrame();
    // The left edge is measured, because the list's own layout decides where the row stands. A
    // cell and its gap take 120 + 10 = 130, so the third starts at 260.
    const float left = ScreenRect(cells).x;
    EXPECT_NEAR(ScreenRect(a).x, left, 1e-3f);
    EXPECT_NEAR(ScreenRect(b).x, left + 130, 1e-3f);
    EXPECT_NEAR(ScreenRect(c).x, left + 260, 1e-3f);
    // A hidden cell leaves no gap; shown again, it returns to its old place between A and C.
    b->SetActive(false);
    ui.world.RunFrame();
    EXPECT_NEAR(ScreenRect(c).x, left + 130, 1e-3f);
    b->SetActive(true);
    ui.world.RunFrame();
    EXPECT_NEAR(ScreenRect(c).x, left + 260, 1e-3f);
    Object::Destroy(a);
    ui.world.RunFrame();
    ui.world.RunFrame();
    EXPECT_NEAR(ScreenRect(b).x, left, 1e-3f);
    EXPECT_NEAR(ScreenRect(c).x, left + 130, 1e-3f);
    // A row made inactive and shown later: its group lays out the cells it finds then.
    row->SetActive(false);
    ui.world.RunFrame();
    GameObject* d = cell("D");
    // Overwrites B's position while the row is inactive, so the check below relies on the group
    // placing B again. With A destroyed, the order is B, C, D, which puts D at 260.
    b->rectTransform()->SetAnchoredPosition({0, 0});
    row->SetActive(true);
    ui.world.RunFrame();
    EXPECT_NEAR(ScreenRect(b).x, left, 1e-3f);
    EXPECT_NEAR(ScreenRect(d).x, left + 260, 1e-3f);
}

}  // namespace
}  // namespace pev::engine
