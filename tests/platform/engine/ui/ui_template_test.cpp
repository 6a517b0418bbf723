/*
 * Builds a popup from a JSON template and checks that its buttons and slider call the component
 * methods the data names, and that a call whose target lacks the method is logged. The JSON and
 * the persistent calls hold only names, so the fixture registers the component type and its
 * methods before a test uses them. A press or a changed value then runs the calls on a Navigator,
 * which records each one as a string for the test to compare.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/animation/named_methods.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/serialization.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/engine/ui/ui_types.h"
#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace pev::engine {
namespace {

// A navigator whose buttons are bound to it in the template, not in code.
class Navigator : public Behaviour {
  public:
    // Compared as a whole vector, so the tests check the order and the arguments of the calls as
    // well as their number.
    std::vector<std::string> calls;
    void SelectNext() { calls.push_back("next"); }
    void SelectPrev() { calls.push_back("prev"); }
    void Jump(int step) { calls.push_back("jump " + std::to_string(step)); }
    // Recorded in whole hundredths, with the cast cutting off the rest: 1.5 becomes "volume 150".
    void Volume(float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
};

// The id "nav" on the root's Navigator is what the children's calls refer to. The three argument
// styles differ: SelectNext gets none, Jump gets the fixed 3 stored in the data, and Volume gets
// the slider's current value through "Dynamic". The maxValue of 2 leaves room for the 1.5 that the
// test sets.
const char* kPopupDoc = R"({
  "type": "ObjectTemplate",
  "root": {
    "name": "Popup_Navigator",
    "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
      {"type": "Navigator", "id": "nav"}
    ],
    "children": [
      {"name": "Next", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [100, 100], "sizeDelta": [200, 100]}},
        {"type": "Image", "fields": {"color": "#FF000080"}},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "nav"}, "method": "SelectNext"},
          {"target": {"ref": "nav"}, "method": "Jump", "argument": "Int", "int": 3}
        ]}}
      ]},
      {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "fields": {"maxValue": 2, "onValueChanged": [
          {"target": {"ref": "nav"}, "method": "Volume", "argument": "Dynamic"}
        ]}}
      ]},
      {"name": "Title", "components": [
        {"type": "RectTransform"},
        {"type": "Text", "fields": {"text": "<b>Hi</b>", "fontSize": 30, "enableAutoSizing": true,
                                    "raycastTarget": false}}
      ]}
    ]
  }
})";

class UiTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiTypes();
        // Must match the "type" string that kPopupDoc uses for the component.
        detail::RegisterComponent<Navigator>("Navigator");
        auto& methods = MessageTable::Instance();
        methods.Register<Navigator>("SelectNext", &Navigator::SelectNext);
        methods.Register<Navigator>("SelectPrev", &Navigator::SelectPrev);
        methods.Register<Navigator>("Jump", &Navigator::Jump);
        methods.Register<Navigator>("Volume", &Navigator::Volume);
    }
    // The library is a single shared instance, so a popup left loaded would carry over into later
    // tests.
    void TearDown() override { AssetLibrary::Instance().Unload("popups/Popup_Navigator"); }

    uitest::UiScene ui;
};

TEST_F(UiTemplateTest, TemplateButtonsCallTheirBoundMethods) {
    auto* tmpl = dynamic_cast<ObjectTemplate*>(AssetLibrary::Instance().LoadFromJson(
        "popups/Popup_Navigator", nlohmann::json::parse(kPopupDoc)));
    // The cast gives null both when loading fails and when the asset is of another type, and tmpl
    // is dereferenced next.
    ASSERT_NE(tmpl, nullptr);
    GameObject* popup = tmpl->Instantiate(ui.canvasObject->transform());
    ASSERT_NE(popup, nullptr);
    auto* nav = popup->GetComponent<Navigator>();
    ASSERT_NE(nav, nullptr);
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    // The data sets no rich text flag, so "Hi" without its tags shows that markup is parsed by
    // default.
    EXPECT_EQ(
        popup->transform()->Find("Title")->gameObject()->GetComponent<Text>()->GetParsedText(),
        "Hi");
    ui.world.RunFrame();

    // The code listener runs after the data-bound calls; the clone's calls reach the
    // clone's navigator.
    Button* next = popup->transform()->Find("Next")->gameObject()->GetComponent<Button>();
    auto sub = next->onClick.Subscribe([&] { nav->calls.push_back("code"); });
    // The instance's root carries "(Clone)" after the template's name, while its children keep
    // theirs.
    ASSERT_TRUE(UiTestDriver::Tap("Canvas/Popup_Navigator(Clone)/Next"));
    ui.world.RunFrame();
    EXPECT_EQ(nav->calls, (std::vector<std::string>{"next", "jump 3", "code"}));

    // Leaves only the slider's call for the next comparison.
    nav->calls.clear();
    // Setting the value from code also runs the bound calls, and does so before SetValue returns,
    // as no frame runs in between.
    popup->transform()->Find("Volume")->gameObject()->GetComponent<Slider>()->SetValue(1.5f);
    EXPECT_EQ(nav->calls, (std::vector<std::string>{"volume 150"}));
}

// A method that cannot be found does not stop the press: the listener added in code is still
// called once.
TEST_F(UiTemplateTest, CallToAMethodTheTargetDoesNotOfferIsLogged) {
    GameObject* go = ui.Node("Button", {0, 0, 100, 100});
    auto* nav = go->AddComponent<Navigator>();
    auto* button = go->AddComponent<Button>();
    PersistentCall call;
    call.target = Ref<Object>(nav);
    call.method = "Explode";
    button->onClickCalls().calls.push_back(call);
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    test::LogCapture logs;
    button->Press();
    EXPECT_TRUE(logs.Contains("has no method 'Explode'"));
    EXPECT_EQ(clicks, 1);

    // A game object as target: its components are asked, and "SetActive" is built in.
    PersistentCall hide;
    GameObject* other = ui.Node("Other", {0, 0, 1, 1});
    hide.target = Ref<Object>(other);
    hide.method = "SetActive";
    // The call's bool value is left at its default, and the object is expected to become inactive,
    // so the test relies on that default being false.
    hide.argument = PersistentCall::Argument::Bool;
    // Replaces the whole list, so the "Explode" call is not run again.
    button->onClickCalls().calls = {hide};
    button->Press();
    EXPECT_FALSE(other->activeSelf());
}

}  // namespace
}  // namespace pev::engine
