/*
 * Creates a tester's panel from UI objects made in code and connects its buttons to methods of a
 * TestPopupManager when PEV_QA_PANEL is set; otherwise both entry points just return null. Build
 * uses the map's canvas and adds four invisible corner toggles, while BuildForLevel makes a canvas
 * of its own; both then go through BuildPanel. That method makes the manager first, because the
 * button callbacks refer to it, then the lock, the tools and the areas listed in a table, and
 * hides the parts last. Some objects are looked up again by name, so names are part of the wiring.
 */
#include "app/scene_builders/test_panel_builder.h"

#include "qa/qa_build.h"

#if PEV_QA_PANEL
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_builders/map_feature_button_parts.h"
#include "app/scene_builders/ui_parts.h"
#include "offers/core/offer_kind_names.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/qa_tools/debug_console.h"
#include "platform/engine/qa_tools/performance_monitor.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "qa/panel/test_popup_toggle_button_listener.h"
#include "qa/test_panel/test_popup_manager.h"
#include "ui/haptics/haptic_constant_asset.h"
#endif

namespace pev {

#if PEV_QA_PANEL
namespace {

constexpr const char* kNoCanvas = "TestPanelBuilder | The scene has no canvas for the QA panel.";
constexpr float kToggleSize = 90.0f;
// The distance from one row to the next. Buttons and fields are 6 units lower than this, so 50
// units high, which leaves a gap of 6 between neighbours.
constexpr float kRowHeight = 56.0f;
// The buttons' vibration, the first preset the tester edits.
constexpr const char* kButtonHapticKey = "haptics/UIButtonClick";

// The monitor's template, made once per run and kept by the asset library.
engine::Ref<const engine::ObjectTemplate> PerformanceMonitorTemplate() {
    // Each panel built asks for this template, on the map as well as in a level. The check by key
    // makes later calls reuse the stored template, so it is added to the library once.
    auto& library = engine::AssetLibrary::Instance();
    if (library.IsLoaded(TestPanelBuilder::kPerformanceMonitorKey))
        return engine::Ref<const engine::ObjectTemplate>(
            library.LoadTemplate(TestPanelBuilder::kPerformanceMonitorKey));
    auto prefab = engine::ObjectTemplate::Create("PerformanceMonitor");
    // The monitor is attached before the template goes into the library, because from then on it
    // is handed out only as const.
    engine::TemplateCloner::AttachDetached(*prefab->root(),
                                           std::make_unique<engine::PerformanceMonitor>());
    // The move gives the template to the library, so prefab must not be used after this; the
    // returned reference is made from what Add gives back.
    return engine::Ref<const engine::ObjectTemplate>(dynamic_cast<const engine::ObjectTemplate*>(
        library.Add(TestPanelBuilder::kPerformanceMonitorKey, std::move(prefab))));
}

// Gets the text beneath a button so that the manager can be handed it. The ads, camera zoom and
// debug clicker buttons go through here, as their captions are kept in fields of the manager.
engine::Text* ButtonLabel(engine::GameObject* button) {
    return button->GetComponentInChildren<engine::Text>(true);
}

// A button of a vertical list, `row` rows from the top of its parent.
engine::GameObject* RowButton(const std::string& name, engine::Transform* parent, int row,
                              const std::string& text, engine::Ref<TestPopupManager> panel,
                              void (TestPopupManager::*action)()) {
    // Rows hang from the top centre of the parent and count from 0. Row 2 has its centre at -56 *
    // 2.5 = -140 and row 3 at -196. Nothing here checks whether a row is already taken, so callers
    // must keep the numbers apart.
    auto* button = UiParts::Button(name, parent, {0.5f, 1.0f}, {420.0f, kRowHeight - 6.0f},
                                   {0.0f, -kRowHeight * (row + 0.5f)}, text);
    // The subscription has no end of its own, so the callback holds a Ref and asks it for the
    // manager at each click. Once the manager is gone, Get gives null and the click does nothing.
    button->GetComponent<engine::Button>()->onClick.SubscribeForever([panel, action] {
        if (auto* p = panel.Get()) (p->*action)();
    });
    return button;
}

// Makes an input field on the same row grid as RowButton, so fields and buttons can share one row
// counter. The caller has to store the returned pointer in the manager, since no callback is
// attached here.
engine::InputField* Field(const std::string& name, engine::Transform* parent, int row,
                          engine::InputField::ContentType type) {
    auto* object = UiParts::Placed(name, parent, {0.5f, 1.0f}, {420.0f, kRowHeight - 6.0f},
                                   {0.0f, -kRowHeight * (row + 0.5f)});
    object->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
    auto* field = object->AddComponent<engine::InputField>();
    field->SetContentType(type);
    // The label starts empty and becomes the field's text component, which shows what is typed. It
    // is coloured dark because the field's background is nearly white.
    auto* text = UiParts::Label(object->transform(), "");
    text->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    field->SetTextComponent(text);
    return field;
}

void HiddenToggles(engine::RectTransform& canvas) {
    // The order is top left, top right, bottom left, bottom right. The position in this array is
    // also the index the listener reports, so reordering the corners changes which number a corner
    // stands for.
    const engine::Vector2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 corner = corners[i];
        // Moves the centre half a toggle inward on each axis, so the whole square lies inside the
        // canvas. For the top right corner (1, 1) this gives (-45, -45); for the bottom left
        // corner (0, 0) it gives (45, 45).
        const engine::Vector2 inward{corner.x == 0 ? kToggleSize / 2 : -kToggleSize / 2,
                                     corner.y == 0 ? kToggleSize / 2 : -kToggleSize / 2};
        auto* object = UiParts::Placed("TestToggle" + std::to_string(i), canvas.transform(), corner,
                                       {kToggleSize, kToggleSize}, inward);
        // Beneath the canvas's other elements, so it never takes a tap meant for one of them;
        // invisible, it answers taps on a bare corner.
        object->transform()->SetAsFirstSibling();
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        auto* toggle = object->AddComponent<engine::Toggle>();
        // The toggle is set to off without raising a change, so building it does not count as a
        // tap.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetTargetGraphic(image);
        object->AddComponent<TestPopupToggleButtonListener>([&](TestPopupToggleButtonListener& l) {
            l._toggle = engine::Ref<engine::Toggle>(toggle);
            l._testButtonIndex = i;
        });
    }
}

}  // namespace

TestPopupManager* TestPanelBuilder::Build(engine::GameObject& sceneContext) {
    engine::RectTransform* canvas = MapFeatureButtonParts::MapCanvas(sceneContext, kNoCanvas);
    // Without a canvas neither the toggles nor the panel are made, and the caller gets null.
    if (!canvas) return nullptr;
    HiddenToggles(*canvas);
    return BuildPanel(*canvas->transform());
}

TestPopupManager* TestPanelBuilder::BuildForLevel() {
    // A canvas of its own above the level's popups; with the panel closed it holds nothing
    // that takes a tap, and it has no hidden toggles (a tester unlocks on the map).
    auto* canvasObject = engine::GameObject::CreateUI(kLevelCanvasName);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kLevelCanvasSortingOrder);
    // A canvas needs a raycaster of its own before the buttons on it can receive taps.
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    return BuildPanel(*canvasObject->transform());
}

TestPopupManager* TestPanelBuilder::BuildPanel(engine::Transform& parent) {
    auto* root = UiParts::Stretched(kRootName, &parent);
    // The manager sits on the root, which is never deactivated here. It can therefore open and
    // close the main panel beneath it and stay active while the panel is hidden.
    auto* manager = root->AddComponent<TestPopupManager>();
    const engine::Ref<TestPopupManager> panel(manager);

    auto* mainPanel = UiParts::Stretched("MainPanel", root->transform());
    // One dark, nearly opaque image fills the parent, so the buttons stay readable over the scene
    // behind them.
    mainPanel->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.85f});
    auto* container = UiParts::Stretched("PopupContainer", mainPanel->transform());

    auto* lock = UiParts::Stretched("LockPassword", container->transform());
    auto* password =
        Field("PasswordInput", lock->transform(), 2, engine::InputField::ContentType::Password);
    // The status text is 100 units high and centred at -224, so it fills the space of rows 3 and
    // 4, between the password field on row 2 and the unlock button on row 5.
    auto* status = UiParts::Label(UiParts::Placed("LockStatus", lock->transform(), {0.5f, 1.0f},
                                                  {420.0f, 100.0f}, {0.0f, -kRowHeight * 4})
                                      ->transform(),
                                  "");
    RowButton("UnlockButton", lock->transform(), 5, "Unlock", panel, &TestPopupManager::ActiveTest);
    RowButton("CloseButton", lock->transform(), 6, "Close", panel, &TestPopupManager::ClosePopup);

    // The actions are a sibling of the lock, so each can be shown without the other. Row 0 holds
    // the close button and row 1 is left for the area buttons, which is why the rows of an area
    // begin at 2.
    auto* actions = UiParts::Stretched("TestPanel", container->transform());
    RowButton("CloseButton", actions->transform(), 0, "Close", panel,
              &TestPopupManager::ClosePopup);
    // The tools area is written out by hand, not listed in the table below, because some of its
    // buttons and its field are needed again when the manager's fields are filled.
    auto* tools = UiParts::Stretched("Area_Tools", actions->transform());
    auto* timeButton = RowButton("TimeSourceButton", tools->transform(), 2, "NetworkTime", panel,
                                 &TestPopupManager::ToggleNetworkDeviceTime);
    auto* adsButton = RowButton("TestAdsButton", tools->transform(), 3, "TestAds Disabled", panel,
                                &TestPopupManager::SetTestAdsStatus);
    RowButton("GraphyButton", tools->transform(), 4, "Performance monitor", panel,
              &TestPopupManager::ToggleGraphy);
    RowButton("ConsoleButton", tools->transform(), 5, "Console", panel,
              &TestPopupManager::ShowLunarConsole);
    RowButton("CloseTestUserButton", tools->transform(), 6, "Close test user", panel,
              &TestPopupManager::CloseTestUser);
    RowButton("CloseTestsButton", tools->transform(), 7, "Leave test mode", panel,
              &TestPopupManager::CloseTests);
    auto* levelField = Field("CompleteLevelInput", tools->transform(), 8,
                             engine::InputField::ContentType::IntegerNumber);

    // The console, the time holder and the clicker mark hang from the root and not from the main
    // panel, so they can be seen while the panel is closed.
    auto* console = UiParts::Stretched("DebugConsole", root->transform());
    auto* debugConsole = console->AddComponent<engine::DebugConsole>();
    auto* holder = UiParts::Placed("CurrentSpentTimeHolder", root->transform(), {0.5f, 0.0f},
                                   {300.0f, 40.0f}, {0.0f, 30.0f});
    UiParts::Label(holder->transform(), "");

    manager->mainPanel = engine::Ref<engine::GameObject>(mainPanel);
    manager->popupContainer = engine::Ref<engine::GameObject>(container);
    manager->testPanel = engine::Ref<engine::GameObject>(actions);
    manager->lockPassword = engine::Ref<engine::GameObject>(lock);
    // The list starts with the tools area alone; the loop over the table appends the others as it
    // builds them.
    manager->featureAreas = {engine::Ref<engine::GameObject>(tools)};
    manager->passwordInput = engine::Ref<engine::InputField>(password);
    manager->lockStatusText = engine::Ref<engine::Text>(status);
    manager->currentSpentTimeHolder = engine::Ref<engine::GameObject>(holder);
    manager->_graphy = PerformanceMonitorTemplate();
    manager->toggleNetworkDeviceTimeButton =
        engine::Ref<engine::Button>(timeButton->GetComponent<engine::Button>());
    manager->_adsStatusButtonText = engine::Ref<engine::Text>(ButtonLabel(adsButton));
    manager->completeLevelInputField = engine::Ref<engine::InputField>(levelField);
    manager->debugConsole = engine::Ref<engine::DebugConsole>(debugConsole);

    // The action areas: a field row, when the area has one, then a button per action.
    using FieldRef = engine::Ref<engine::InputField> TestPopupManager::*;
    using ActionRef = void (TestPopupManager::*)();
    // One entry describes an area: the name of its object, the caption of the button that opens
    // it, its fields and its actions. The pointers to members let one loop fill the right field of
    // the manager and call the right method.
    struct Area {
        const char* name;
        const char* label;
        std::vector<std::pair<const char*, FieldRef>> fields;
        std::vector<std::pair<const char*, ActionRef>> actions;
    };
    // An action's caption is also its object's name, and two of those names are looked up further
    // down. An area takes one row per field and per action: Area_Progress has 5 fields on rows 2
    // to 6 and 12 actions on rows 7 to 18.
    const std::vector<Area> areas = {
        {"Area_Level",
         "Levels",
         {{"Coin", &TestPopupManager::coinInputField}},
         {{"Complete X levels", &TestPopupManager::CompleteXLevels},
          {"Game win", &TestPopupManager::GameWin},
          {"Game lose", &TestPopupManager::GameLose},
          {"No possible moves", &TestPopupManager::NoPossibleMoves},
          {"Camera zoom", &TestPopupManager::CameraZoomInOut},
          {"Debug clicker", &TestPopupManager::ToggleRightClicker}}},
        {"Area_Currency",
         "Currencies and lives",
         {{"Life", &TestPopupManager::lifeInputField}},
         {{"Set coin", &TestPopupManager::SetCoin},
          {"Set star (level field)", &TestPopupManager::SetStar},
          {"Add unlimited life", &TestPopupManager::AddUnlimitedLife},
          {"Add a life", &TestPopupManager::AddSingleLife},
          {"Spend a life", &TestPopupManager::SpendSingleLife},
          {"Reset unlimited life", &TestPopupManager::ResetUnlimitedLife},
          {"Remove ads off", &TestPopupManager::SetRemoveAdsFalse},
          {"Buyer off", &TestPopupManager::SetIsBuyerFalse}}},
        {"Area_Rooms",
         "Rooms",
         {{"Room", &TestPopupManager::roomInputField}},
         {{"Complete room", &TestPopupManager::CompleteRoom},
          {"Set room", &TestPopupManager::SetConcept},
          {"Complete quest", &TestPopupManager::CompleteQuest},
          {"Reset room", &TestPopupManager::ResetRoom},
          {"Reset all rooms", &TestPopupManager::ResetAllRoomData}}},
        {"Area_Ads",
         "Ads and vibration",
         {{"Interstitial", &TestPopupManager::interstitialInputField},
          {"Amplitude", &TestPopupManager::vibrationAmplitude},
          {"Frequency", &TestPopupManager::vibrationFreq},
          {"Duration", &TestPopupManager::vibrationDuration}},
         {{"Set level time", &TestPopupManager::SetGameTimeSpent},
          {"Set interstitial count", &TestPopupManager::SetShownInterstitialCount},
          {"Set vibration", &TestPopupManager::SetVibrationValues},
          {"Remove-ads popup 1", &TestPopupManager::OpenRemoveAdsCampaignPopup1},
          {"Remove-ads popup 2", &TestPopupManager::OpenRemoveAdsCampaignPopup2},
          {"Remove-ads popup 3", &TestPopupManager::OpenRemoveAdsCampaignPopup3},
          {"Remove-ads popup 4", &TestPopupManager::OpenRemoveAdsCampaignPopup4}}},
        {"Area_Progress",
         "Rewards and live events",
         {{"Daily reward", &TestPopupManager::dailyRewardInputField},
          {"Crown stage", &TestPopupManager::crownStageInputField},
          {"Battle pass keys", &TestPopupManager::battlePassInputField},
          {"Win streak progress", &TestPopupManager::winStreakStepProgressInputField},
          {"Win streak lives", &TestPopupManager::winStreakLifeInputField}},
         {{"Reset daily reward", &TestPopupManager::ResetDailyRewardIndex},
          {"Set daily reward", &TestPopupManager::SetDailyRewardIndex},
          {"Set crown stage", &TestPopupManager::SetCrownStage},
          {"Reset crown stage", &TestPopupManager::ResetCrownStage},
          {"Close crown", &TestPopupManager::CloseCrown},
          {"Reset tutorials", &TestPopupManager::ResetTutorialProgress},
          {"Reset battle pass", &TestPopupManager::ResetBattlePass},
          {"Set keys", &TestPopupManager::BattlePassSetKeyCount},
          {"Add keys", &TestPopupManager::BattlePassAddKey},
          {"Set win streak progress", &TestPopupManager::SetWinStreakProgress},
          {"Set win streak lives", &TestPopupManager::SetWinStreakLife},
          {"Reset win streak", &TestPopupManager::ResetWinStreakDataAndUIData}}},
        {"Area_DailyEvent",
         "Daily event",
         {{"Daily event", &TestPopupManager::dailyEventInputField},
          {"Daily event type", &TestPopupManager::dailyEventTypeInputField}},
         {{"Set event type", &TestPopupManager::SetDailyEventType},
          {"Set step", &TestPopupManager::SetDailyEventStep},
          {"Add progress", &TestPopupManager::SetDailyEventProgress},
          {"Reset daily event", &TestPopupManager::DailyEventResetData},
          {"Step to last", &TestPopupManager::SetDailyStepToLast}}},
        {"Area_Features",
         "Offers, shop and treasure",
         {{"Offer tier", &TestPopupManager::offersTierInputField},
          {"Endless treasure progress", &TestPopupManager::endlessTreasureStepProgressInputField}},
         {{"Shop rewards: claim data reset", &TestPopupManager::ShopRewardsResetClaimData},
          {"Shop rewards reset", &TestPopupManager::ShopRewardsReset},
          {"Set endless treasure progress", &TestPopupManager::SetEndlessTreasureProgress},
          {"Next endless treasure", &TestPopupManager::SetNextEndlessTreasure}}},
        {"Area_Campaigns",
         "Campaigns and banners",
         {},
         {{"Morning campaign", &TestPopupManager::OpenMorningRewardedCampaign},
          {"Afternoon campaign", &TestPopupManager::OpenAfternoonRewardedCampaign},
          {"Night campaign", &TestPopupManager::OpenNightRewardedCampaign},
          {"New week campaign", &TestPopupManager::OpenNewWeekRewardedCampaign},
          {"Monday afternoon campaign", &TestPopupManager::OpenMondayAfternoonRewardedCampaign},
          {"Monday night campaign", &TestPopupManager::OpenMondayNightRewardedCampaign},
          {"Normal low banner", &TestPopupManager::SetNormalLowBanner},
          {"Normal big banner", &TestPopupManager::SetNormalBigBanner},
          {"Hard level low banner", &TestPopupManager::SetHardLevelLowBanner},
          {"Hard level big banner", &TestPopupManager::SetHardLevelBigBanner},
          {"Very hard level low banner", &TestPopupManager::SetVeryHardLevelLowBanner},
          {"Very hard level big banner", &TestPopupManager::SetVeryHardLevelBigBanner}}},
        {"Area_Data",
         "Language and data",
         {{"Language index", &TestPopupManager::languageInputField}},
         {{"Set language", &TestPopupManager::SetLanguage},
          {"Delete server account and data", &TestPopupManager::DeleteNakamaAllData},
          {"Clear device data", &TestPopupManager::ClearDeviceData}}},
    };
    // Pairs each area's caption with its object for the row of area buttons. The tools come first,
    // since they are not in the table.
    std::vector<std::pair<const char*, engine::GameObject*>> areaButtons = {{"Panel tools", tools}};
    for (const Area& area : areas) {
        auto* object = UiParts::Stretched(area.name, actions->transform());
        // Fields and actions share this counter, so the first action follows directly on the last
        // field. In Area_Level the field takes row 2 and the six actions take rows 3 to 8.
        int row = 2;
        for (const auto& [name, field] : area.fields) {
            manager->*field = engine::Ref<engine::InputField>(
                Field(std::string(name) + "Input", object->transform(), row++,
                      engine::InputField::ContentType::DecimalNumber));
        }
        for (const auto& [label, action] : area.actions)
            RowButton(label, object->transform(), row++, label, panel, action);
        manager->featureAreas.emplace_back(object);
        areaButtons.emplace_back(area.label, object);
    }
    // The area buttons, side by side above the areas, each opening its area over the others.
    const float width = 480.0f / static_cast<float>(areaButtons.size());
    // The buttons share a width of 480 from the left edge. With the tools and the nine areas of
    // the table there are ten, so each gets 48 units, is 44 wide, and the centres run from 24 to
    // 456. Another area makes them all narrower.
    for (std::size_t i = 0; i < areaButtons.size(); ++i) {
        auto* button = UiParts::Button(
            std::string(areaButtons[i].first) + "AreaButton", actions->transform(), {0.0f, 1.0f},
            {width - 4.0f, 50.0f}, {width * (i + 0.5f), -kRowHeight * 1.5f}, areaButtons[i].first);
        // The callback keeps its own Ref to the area, because the areaButtons vector is gone once
        // this method returns.
        button->GetComponent<engine::Button>()->onClick.SubscribeForever(
            [panel, area = engine::Ref<engine::GameObject>(areaButtons[i].second)] {
                if (auto* p = panel.Get()) p->OpenGivenFeatureActionsArea(area.Get());
            });
    }
    // One button per offer kind, under the area's own rows.
    if (auto* offers = actions->transform()->Find("Area_Features")) {
        // The first free row of Area_Features: its two fields take rows 2 and 3 and its four
        // actions rows 4 to 7. This number has to grow with each field or action added to that
        // area in the table, or the offer buttons would cover the new rows.
        int row = 8;
        for (const char* kind : OfferKindNames::InPriority) {
            auto* button = UiParts::Button(std::string("Offer_") + kind, offers, {0.5f, 1.0f},
                                           {420.0f, kRowHeight - 6.0f},
                                           {0.0f, -kRowHeight * (row++ + 0.5f)}, kind);
            // The kind is copied into a string of the callback's own, and the manager is again
            // looked up at each click.
            button->GetComponent<engine::Button>()->onClick.SubscribeForever(
                [panel, name = std::string(kind)] {
                    if (auto* p = panel.Get()) p->SetCurrentOffer(name);
                });
        }
    }
    // The path is made of an area's name and an action's caption from the table. Changing either
    // there means changing it here as well, because the result is used at once; the same holds for
    // the debug clicker below.
    auto* zoomLabel =
        ButtonLabel(actions->transform()->Find("Area_Level/Camera zoom")->gameObject());
    manager->zoomButtonText = engine::Ref<engine::Text>(zoomLabel);
    manager->debugClickerButtonText = engine::Ref<engine::Text>(
        ButtonLabel(actions->transform()->Find("Area_Level/Debug clicker")->gameObject()));
    // Placed at the top right: 160 wide with its centre 90 from the edge, it keeps a margin of 10
    // there, and the same margin from the top.
    auto* clickerOn = UiParts::Placed("DebugClickerOn", root->transform(), {1.0f, 1.0f},
                                      {160.0f, 40.0f}, {-90.0f, -30.0f});
    UiParts::Label(clickerOn->transform(), "Debug clicker");
    clickerOn->SetActive(false);
    manager->debugClickerTextObj = engine::Ref<engine::GameObject>(clickerOn);
    manager->hapticPresets = engine::Ref<UIHapticConstantAsset>(
        engine::AssetLibrary::Instance().Load<UIHapticConstantAsset>(kButtonHapticKey));

    // Hiding comes after all the parts are built and wired. The lock and its container stay active
    // themselves, so when the main panel is shown the lock appears, while the actions stay hidden
    // until they are activated on their own.
    console->SetActive(false);
    holder->SetActive(false);
    actions->SetActive(false);
    mainPanel->SetActive(false);
    return manager;
}
#else
// Without the QA panel nothing is created and the scene is left as it is, so callers have to
// accept null from both methods.
TestPopupManager* TestPanelBuilder::Build(engine::GameObject&) {
    return nullptr;
}

TestPopupManager* TestPanelBuilder::BuildForLevel() {
    return nullptr;
}
#endif

}  // namespace pev
