#include "app/scene_builders/map_pager_builder.h"
#include "app/scene_builders/art_pictures.h"
#include "app/scene_builders/map_page.h"
#include "app/scene_builders/ui_parts.h"

#include <string>

#include "app/installers/ui/map_ui_manager_installer.h"
#include "app/installers/ui/ui_and_world_camera_pos_exchanger_installer.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/text.h"
#include "sequence/map/map_button_effected_by_sequence.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"

namespace pev {
namespace {

constexpr float kBarHeight = kMapTabBarHeight;
constexpr float kTabWidth = 300.0f;
constexpr float kSlideDuration = 0.35f;
constexpr float kSwipeThreshold = 0.2f;

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    auto* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransformUtility::Stretch(*object->rectTransform());
    return object;
}

// The selected label grows a little; the deselected one goes back.
TweenDataList LabelLook(const char* name, float scale) {
    TweenData step;
    step.tweenType = TweenType::Scale;
    step.targetVector = {scale, scale, 1.0f};
    step.duration = 0.2f;
    TweenDataList list;
    list.name = name;
    list.TweenDatas.push_back(step);
    return list;
}

void AddTab(engine::GameObject& bar, engine::Transform* highlight, int page, const char* label,
            float x) {
    auto* tab = engine::GameObject::CreateUI(std::string("Tab_") + label, bar.transform());
    auto* rect = tab->rectTransform();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({kTabWidth, kBarHeight});
    rect->SetAnchoredPosition({x, 0.0f});
    tab->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* button = tab->AddComponent<engine::Button>();
    // Locked while a map run needs the player.
    tab->AddComponent<MapButtonEffectedBySequence>(
        [&](MapButtonEffectedBySequence& lock) { lock._button = button; });
    auto* text = Stretched("Label", tab->transform());
    auto* labelText = UiParts::Centred(text->AddComponent<engine::Text>());
    labelText->SetText(label);
    UiParts::Localized(labelText, std::string("BottomBar_") + label);
    auto* look = text->AddComponent<BottomBarButtonAnimationController>();
    look->sequences = {LabelLook("up", 1.1f), LabelLook("down", 1.0f)};
    tab->AddComponent<MapBottomBarButtonListener>([&](MapBottomBarButtonListener& t) {
        t._button = button;
        t.screenIndex = page;
        t.textAnimationController = look;
        t.background = highlight;
    });
}

// The overlay canvas lies at its screen pixels; this camera sees it one pixel to one unit,
// so that points convert between the map camera's world and the UI. It stays disabled: the
// canvas draws without it, and an enabled camera would draw the world a second time.
engine::Camera* BuildUiCamera() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    auto* object = engine::GameObject::Create(MapPagerBuilder::kUiCameraName);
    object->transform()->SetPosition({w / 2.0f, h / 2.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(h / 2.0f);
    camera->SetEnabled(false);
    return camera;
}

}  // namespace

MapUIManagerInstaller* MapPagerBuilder::Build(engine::GameObject& sceneContext) {
    auto* cameraHolder = engine::GameObject::Create(kCameraHolderName);
    auto* cameraObject = engine::GameObject::Create(kCameraName, cameraHolder->transform());
    // Camera::main() finds it: the room's taps turn pointer points into its world, which
    // needs a flat projection (a perspective one gives its own position for every screen
    // point at depth 0). The half height is what a 60-degree view showed at the room's
    // depth, so points converted from the UI land where they did before.
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kMapCameraHalfHeight);
    auto* points = sceneContext.AddComponent<UIAndWorldCameraPosExchangerInstaller>();
    points->mainCamera = engine::Ref<engine::Camera>(camera);
    points->uiCamera = engine::Ref<engine::Camera>(BuildUiCamera());

    auto* canvasObject = engine::GameObject::CreateUI(kCanvasName);
    canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(
        engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    // The swipe area lies under the pages, so buttons on a page take their taps first.
    auto* swipeArea = Stretched("SwipeArea", canvasObject->transform());
    swipeArea->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* windows = Stretched("Windows", canvasObject->transform());
    // The pages end above the tab bar, which has the bottom of the screen to itself.
    windows->rectTransform()->SetOffsetMin({0.0f, kBarHeight});
    auto* shop = Stretched("Page_Shop", windows->transform());
    auto* map = Stretched("Page_Map", windows->transform());
    auto* rooms = Stretched(kRoomsPageName, windows->transform());
    // The pager lays page i out at (i - default page) widths and moves the windows by the
    // same sign, which on this overlay canvas pushes the target page further off screen. The
    // windows are mirrored so a move brings its page in; each page is mirrored back.
    for (auto* flipped : {windows, shop, map, rooms})
        flipped->transform()->SetLocalScale({-1, 1, 1});
    // The shop's rows are built from the catalogue once the scene container has injected it.
    if (auto* shopTemplate = engine::AssetLibrary::Instance().LoadTemplate(kShopPageTemplate)) {
        if (auto* page = shopTemplate->Instantiate(shop->transform())) {
            page->SetName(kShopName);
            engine::RectTransformUtility::Stretch(*page->rectTransform());
        }
    } else {
        engine::Debug::LogError(std::string("MapPagerBuilder | No shop page template ") +
                                kShopPageTemplate);
    }

    auto* bar = engine::GameObject::CreateUI("BottomBar", canvasObject->transform());
    auto* barRect = bar->rectTransform();
    barRect->SetAnchorMin({0.0f, 0.0f});
    barRect->SetAnchorMax({1.0f, 0.0f});
    barRect->SetPivot({0.5f, 0.0f});
    barRect->SetSizeDelta({0.0f, kBarHeight});
    ArtPictures::Show(*bar->AddComponent<engine::Image>(), "Panel", true)
        ->SetColor({0.12f, 0.16f, 0.3f, 1.0f});
    // What the pager and the swipe move with the pages: the tabs themselves stay in view.
    auto* barSlide = engine::GameObject::CreateUI("BarSlide", bar->transform());
    auto* barSlideRect = barSlide->rectTransform();
    engine::RectTransformUtility::Stretch(*barSlideRect);
    auto* highlight = engine::GameObject::CreateUI("Highlight", bar->transform());
    highlight->rectTransform()->SetSizeDelta({kTabWidth, kBarHeight});
    // Its bottom on the bar's (the bar's pivot), so it spans the bar's height.
    highlight->rectTransform()->SetPivot({0.5f, 0.0f});
    // The selected tab stands on a button of its own under its label.
    auto* mark = ArtPictures::Show(*highlight->AddComponent<engine::Image>(), "Button", true);
    mark->SetColor({0.3f, 0.5f, 0.9f, 1.0f});
    mark->SetRaycastTarget(false);

    auto* pagerObject = engine::GameObject::Create("SliderMenu");
    auto* pager = pagerObject->AddComponent<SliderMenuController>([&](SliderMenuController& p) {
        p._mapCanvas = canvasObject->rectTransform();
        p._mapCameraTransform = cameraHolder->transform();
        p._bottomBarContainer = barSlideRect;
        p._windowsRectTransform = windows->rectTransform();
        p._defaultPage = kMapPage;
        p._screenList = {engine::Ref<engine::RectTransform>(shop->rectTransform()),
                         engine::Ref<engine::RectTransform>(map->rectTransform()),
                         engine::Ref<engine::RectTransform>(rooms->rectTransform())};
        p._slideDuration = kSlideDuration;
    });
    swipeArea->AddComponent<PageSwiper>([&](PageSwiper& s) {
        s.percentThreshold = kSwipeThreshold;
        s._mapCameraTransform = cameraHolder->transform();
        s._bottomBarContainer = barSlideRect;
    });
    // The highlight starts under the map's tab, the default page.
    highlight->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    AddTab(*bar, highlight->transform(), kShopPage, "Shop", -kTabWidth);
    AddTab(*bar, highlight->transform(), kMapPage, "Map", 0.0f);
    AddTab(*bar, highlight->transform(), kRoomsPage, "Rooms", kTabWidth);

    auto* installer = sceneContext.AddComponent<MapUIManagerInstaller>();
    installer->_sliderMenuController = pager;
    return installer;
}

}  // namespace pev
