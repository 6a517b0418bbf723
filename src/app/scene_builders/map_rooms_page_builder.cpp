/*
 * Builds a scrolling list on the pager's rooms page from a single row template. The template holds
 * the parts for finished, current and locked rooms together, and its RoomStage gets references to
 * those it has to switch or fill. The row is made first, then the list that copies it, and last
 * the RoomPanel, which is given the list, the group of name texts and the room reference asset.
 * The pager must already be built, since the page is found through it.
 */
#include "app/scene_builders/map_rooms_page_builder.h"

#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/map_page.h"
#include "app/scene_builders/ui_parts.h"
#include "meta/rooms/room_buttons.h"
#include "meta/rooms/room_panel.h"
#include "meta/rooms/room_stage.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/toolkit/list/recycling_list_view.h"
#include "ui/toolkit/texts/tmp_text_group.h"

namespace pev {
namespace {

constexpr const char* kNoRoomsPage = "MapRoomsPageBuilder | The map has no rooms page.";
// Clear of the currency bars above and the pager's bottom bar below.
constexpr float kTopInset = 260.0f;
constexpr float kBottomInset = 200.0f;
constexpr float kSideInset = 40.0f;

// With a null art name the image is added without a picture, for an owner that sets one later, as
// the row's room picture needs.
engine::Image* Picture(engine::GameObject& object, const char* art, bool sliced = false) {
    auto* image = object.AddComponent<engine::Image>();
    if (art) ArtPictures::Show(*image, art, sliced);
    return image;
}

// The progress of the room in progress: a bar and its "done/total".
void MakeProgress(RoomStage& stage, engine::Transform* row) {
    // The bar is anchored to the row's bottom edge, 150 units up, which puts it above the strip of
    // buttons and over the lower part of the picture.
    auto* group =
        UiParts::Placed("ProgressBar", row, {0.5f, 0.0f}, {600.0f, 60.0f}, {0.0f, 150.0f});
    group->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.2f, 0.8f});
    auto* fillArea = UiParts::Stretched("FillArea", group->transform());
    auto* fill = UiParts::Stretched("Fill", fillArea->transform());
    fill->AddComponent<engine::Image>()->SetColor({0.95f, 0.75f, 0.25f, 1.0f});
    auto* slider = group->AddComponent<engine::Slider>();
    // The slider only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->SetFillRect(fill->rectTransform());
    stage._progressBarGroup = engine::Ref<engine::GameObject>(group);
    stage._progressBar = engine::Ref<engine::Slider>(slider);
    // The label starts empty and is handed to the stage, as is the group, so that bar and text can
    // be shown or hidden together.
    stage._progressBarText = engine::Ref<engine::Text>(UiParts::Label(group->transform(), ""));
}

// The row template: the list copies it for every row in view.
RoomStage* MakeRow(engine::Transform* content) {
    auto* row = engine::GameObject::CreateUI(MapRoomsPageBuilder::kRowName, content);
    row->rectTransform()->SetSizeDelta({0.0f, MapRoomsPageBuilder::kRowHeight});
    // A dark card, as the popups' panels: the room's name reads white on it.
    Picture(*row, "Panel", true)->SetColor({0.15f, 0.2f, 0.35f, 1.0f});
    auto* stage = row->AddComponent<RoomStage>();

    // The anchors split the row's height into three bands: the name has the top 15%, the picture
    // the next 65% and the buttons the bottom 20%. At 520 units that is 78, 338 and 104.
    auto* picture = UiParts::Spanned("Picture", row->transform(), {0.05f, 0.2f}, {0.95f, 0.85f});
    auto* image = Picture(*picture, nullptr);
    image->SetPreserveAspect(true);
    // The picture itself takes no taps; the transparent button stretched over it does.
    image->SetRaycastTarget(false);
    stage->_conceptImage = engine::Ref<engine::Image>(image);
    auto* name = UiParts::Spanned("Name", row->transform(), {0.05f, 0.85f}, {0.95f, 1.0f});
    auto* nameText = UiParts::Centred(name->AddComponent<engine::Text>());
    nameText->SetRaycastTarget(false);
    stage->_conceptName = engine::Ref<engine::Text>(nameText);

    // The whole picture tells why a locked room cannot be opened yet.
    auto* lockMessage = UiParts::Stretched("LockMessageButton", picture->transform());
    // The image is fully transparent but stays a raycast target, which gives the button an area to
    // be tapped.
    lockMessage->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    stage->_lockMessageButton =
        engine::Ref<engine::Button>(lockMessage->AddComponent<engine::Button>());
    // Created after the message button, the lock is drawn over it, so its raycast is turned off to
    // let taps on the icon reach the button.
    auto* lock = UiParts::Placed("Lock", picture->transform(), {0.5f, 0.5f}, {160.0f, 160.0f}, {});
    Picture(*lock, "Icon_Lock")->SetRaycastTarget(false);
    stage->_lockObject = engine::Ref<engine::GameObject>(lock);
    // An empty object of no size: only its transform is used, as a point at the middle of the row.
    auto* flyText = UiParts::Placed("FlyTextPosition", row->transform(), {0.5f, 0.5f}, {}, {});
    stage->_flyTextPosition = engine::Ref<engine::Transform>(flyText->transform());
    // Anchored to the top right corner and moved 80 units in both ways; with a centred pivot the
    // 120-unit badge ends 20 units inside the row's edges.
    auto* badge = UiParts::Placed("CompletedBadge", row->transform(), {1.0f, 1.0f},
                                  {120.0f, 120.0f}, {-80.0f, -80.0f});
    Picture(*badge, "Icon_Tick")->SetRaycastTarget(false);
    stage->_completedBadge = engine::Ref<engine::GameObject>(badge);

    // The names of this group and its button form the path in kPreviewButton, so a rename has to
    // be made there too.
    auto* spawn =
        UiParts::Spanned("SpawnButtonGroup", row->transform(), {0.0f, 0.0f}, {1.0f, 0.2f});
    UiParts::Button("PreviewButton", spawn->transform(), {0.5f, 0.5f}, {360.0f, 100.0f}, {},
                    "Preview")
        ->AddComponent<ConceptRoomsPreviewListener>();
    stage->_spawnButtonGroup = engine::Ref<engine::GameObject>(spawn);
    // This sits where the preview button does: 52 units up is the middle of the 104-unit button
    // band. The two belong to different kinds of row, so the stage gets a separate reference to
    // each.
    auto* slide = UiParts::Button("SlideDecorationButton", row->transform(), {0.5f, 0.0f},
                                  {360.0f, 100.0f}, {0.0f, 52.0f}, "Play");
    stage->_slideDecorationButton =
        engine::Ref<engine::Button>(slide->GetComponent<engine::Button>());
    // Made after the picture, so that the bar is drawn on top of it where they overlap.
    MakeProgress(*stage, row->transform());
    stage->_grayScaleMaterial =
        engine::Ref<engine::Material>(engine::AssetLibrary::Instance().Load<engine::Material>(
            MapRoomsPageBuilder::kGrayScaleMaterial));
    return stage;
}

}  // namespace

RoomPanel* MapRoomsPageBuilder::Build(engine::GameObject& sceneContext) {
    engine::Transform* page = RoomsPageOf(sceneContext);
    // Nothing has been created at this point, so a missing page leaves the scene as it was.
    if (!page) {
        engine::Debug::LogError(kNoRoomsPage);
        return nullptr;
    }
    auto* root = UiParts::Stretched(kPanelName, page);
    auto* rect = root->rectTransform();
    // Offsets count from the page's corners, so the lower left ones are positive and the upper
    // right ones negative to bring each edge inwards.
    rect->SetOffsetMin({kSideInset, kBottomInset});
    rect->SetOffsetMax({-kSideInset, -kTopInset});
    // Rows scrolled out of the view take no taps.
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    // The mask clips the rows to the panel's rectangle, which keeps them out of the inset areas
    // while they scroll.
    root->AddComponent<engine::RectMask2D>();
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // Clamped stops the content at its ends instead of letting it be pulled beyond them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* content = engine::GameObject::CreateUI("Content", root->transform());
    scroll->SetContent(content->rectTransform());
    RoomStage* row = MakeRow(content->transform());
    auto* list = root->AddComponent<RecyclingListView>([&](RecyclingListView& l) {
        l.childObj = engine::Ref<RecyclingListViewItem>(row);
        l.scrollRect = engine::Ref<engine::ScrollRect>(scroll);
        // The same constant sizes the template, so the list's spacing matches the rows' real
        // height; with the padding, a row takes 520 + 40 = 560 units.
        l.rowHeight = kRowHeight;
        l.rowPadding = kRowPadding;
    });
    auto* names = root->AddComponent<TmpTextGroup>();
    // The panel sizes the names once its rows are there.
    names->resizeOnStart = false;
    // Added last because its callback needs the finished list and the text group.
    auto* panel = root->AddComponent<RoomPanel>([&](RoomPanel& p) {
        p.theList = engine::Ref<RecyclingListView>(list);
        p._conceptReferenceHolder = engine::Ref<ConceptReferenceHolder>(
            engine::AssetLibrary::Instance().Load<ConceptReferenceHolder>(
                ConceptReferenceHolder::kAssetName));
        p._tmpTextGroup = engine::Ref<TmpTextGroup>(names);
    });
    return panel;
}

}  // namespace pev
