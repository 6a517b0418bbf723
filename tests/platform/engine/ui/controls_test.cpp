/*
 * Tests how the toggle, slider, input field and scroll view react to code and to simulated touch.
 * A test builds its elements in a scene, subscribes recorders to the control's events where
 * notifications matter, then drives the control through its setters, typed text, taps or pointer
 * scripts. Scripted gestures take effect as frames run, so frames are run before their result is
 * read. The recorded lists check the number and order of notifications as well as the final state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "ui_test_scene.h"

namespace pev::engine {
namespace {

// googletest builds a new fixture object for each test, so controls are not carried from one test
// to the next.
class ControlsTest : public ::testing::Test {
  protected:
    Toggle* ToggleAt(const std::string& name, Rect r) {
        GameObject* go = ui.Node(name, r);
        // The image is the graphic that ray casts hit, so a tap inside r reaches the toggle.
        go->AddComponent<Image>();
        return go->AddComponent<Toggle>();
    }

    uitest::UiScene ui;
};

TEST_F(ControlsTest, ToggleFlipsOnClickAndKeepsOneOnInAGroup) {
    auto* group = ui.canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = ToggleAt("A", {0, 0, 100, 100});
    Toggle* b = ToggleAt("B", {200, 0, 100, 100});
    // A toggle starts on. B is switched off before it joins, so the group begins with A as its one
    // active toggle.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> changes;
    auto sa = a->onValueChanged.Subscribe(
        [&](bool on) { changes.push_back(std::string("a:") + (on ? "on" : "off")); });
    auto sb = b->onValueChanged.Subscribe(
        [&](bool on) { changes.push_back(std::string("b:") + (on ? "on" : "off")); });
    ui.world.RunFrame();

    ui.Tap({250, 50});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The toggle that loses its place reports off before the tapped one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a:off", "b:on"}));
    // The last toggle on stays on: the group does not allow switching off.
    ui.Tap({250, 50});
    EXPECT_TRUE(b->isOn());
    group->SetAllowSwitchOff(true);
    ui.Tap({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Setting without notifying changes the state silently; a non-interactable toggle
    // ignores taps.
    changes.clear();
    // A is on but not interactable: a tap that got through would switch it off and add "a:off" to
    // the list.
    a->SetIsOnWithoutNotify(true);
    a->SetInteractable(false);
    ui.Tap({50, 50});
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ControlsTest, SliderClampsRoundsNotifiesAndMovesItsFill) {
    GameObject* go = ui.Node("Slider", {100, 100, 400, 40});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fillArea = ui.Node("Fill Area", {0, 0, 400, 40}, go);
    GameObject* fill = ui.Node("Fill", {0, 0, 0, 0}, fillArea);
    fill->AddComponent<Image>();
    // Stretched over its area, the fill gets its width from its anchors. The slider moves the
    // right anchor to the normalised value, so 0.25 of the 400 wide area gives 100.
    RectTransformUtility::Stretch(*fill->rectTransform());
    slider->SetFillRect(fill->rectTransform());
    // With the range 0 to 200, the value 50 normalises to 50 / 200 = 0.25. Listening starts after
    // this setup.
    slider->SetMaxValue(200.0f);
    std::vector<float> values;
    auto sub = slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    slider->SetValue(50.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->rect().width, 100.0f);
    slider->SetValue(500.0f);
    EXPECT_FLOAT_EQ(slider->value(), 200.0f);
    slider->SetValue(200.0f);  // unchanged: no event
    // The silent 10 moves the value off 200, and it is already whole when whole numbers are
    // switched on, so neither step adds an event. The 12.6 is then rounded to 13 before it is
    // reported.
    slider->SetValueWithoutNotify(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.6f);
    EXPECT_EQ(values, (std::vector<float>{50.0f, 200.0f, 13.0f}));

    // A filled image as the fill shows the value as its fill amount.
    fill->GetComponent<Image>()->SetType(Image::Type::Filled);
    slider->SetValue(100.0f);
    EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount(), 0.5f);

    // Pressing on the slider sets the value from the pointer; dragging follows it.
    go->AddComponent<Image>();
    ui.world.RunFrame();
    // One script entry is played per frame. The slider spans x 100 to 500, so the press at 200
    // gives (200 - 100) / 400 * 200 = 50, and the drag to 400 gives 300 / 400 * 200 = 150.
    Input::PlayPointerScript({{true, {200, 120}}, {true, {400, 120}}, {false, {400, 120}}});
    ui.world.RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    ui.world.RunFrames(2);
    EXPECT_FLOAT_EQ(slider->value(), 150.0f);
}

TEST_F(ControlsTest, InputFieldFiltersByContentTypeAndLimit) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. The integer field keeps the leading minus but drops the later
    // one, the letter and the point; the decimal field keeps its first point only. A backspace in
    // the typed text removes the character before it, so "abc\bd" leaves "abd".
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Hi there!", "Hi there!"},
        {InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "ab_c 12!", "abc12"},
        {InputField::ContentType::Pin, 4, "123456", "1234"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::Standard, 0, "abc\bd", "abd"},
    };
    for (const Case& c : cases) {
        GameObject* go = ui.Node("Field", {0, 0, 400, 80});
        go->AddComponent<Image>();
        auto* field = go->AddComponent<InputField>();
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        // Text is ignored while a field is not focused, so the field is activated before anything
        // is typed.
        field->ActivateInputField();
        field->ProcessText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.typed;
        // Each case gets a new field, so text, limit and focus do not leak into the next one.
        Object::Destroy(go);
        ui.world.RunFrame();
    }
}

TEST_F(ControlsTest, InputFieldFocusesOnTapAndEndsEditOnSubmitOrTapElsewhere) {
    GameObject* go = ui.Node("Field", {0, 0, 400, 80});
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    GameObject* label = ui.Node("Text", {0, 0, 400, 80}, go);
    auto* text = label->AddComponent<Text>();
    // The label and the placeholder cover the whole field. With their ray casts off, the tap goes
    // to the field's own image.
    text->SetRaycastTarget(false);
    GameObject* hint = ui.Node("Placeholder", {0, 0, 400, 80}, go);
    auto* placeholder = hint->AddComponent<Text>();
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    std::vector<std::string> log;
    auto s1 = field->onValueChanged.Subscribe(
        [&](const std::string& v) { log.push_back("changed:" + v); });
    auto s2 =
        field->onSubmit.Subscribe([&](const std::string& v) { log.push_back("submit:" + v); });
    auto s3 = field->onEndEdit.Subscribe([&](const std::string& v) { log.push_back("end:" + v); });
    ui.world.RunFrame();

    field->ProcessText("x");  // not focused: ignored
    EXPECT_TRUE(field->text().empty());
    EXPECT_TRUE(placeholder->enabled());
    ui.Tap({100, 40});
    EXPECT_TRUE(field->isFocused());
    // Keys typed one frame after another.
    for (KeyCode k : {KeyCode::Alpha4, KeyCode::Alpha2}) {
        // The frame between down and up lets the field read the key, so the two digits arrive as
        // separate changes, "4" and then "42".
        Input::InjectKeyDown(k);
        ui.world.RunFrame();
        Input::InjectKeyUp(k);
    }
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(text->text(), "42");
    EXPECT_FALSE(placeholder->enabled());
    // The newline submits instead of being inserted: the text stays "42", no change is reported,
    // and submit comes before end.
    field->ProcessText("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed:4", "changed:42", "submit:42", "end:42"}));

    // A tap elsewhere ends the edit.
    log.clear();
    ui.Tap({100, 40});
    ASSERT_TRUE(field->isFocused());
    ui.Tap({800, 1500});
    EXPECT_FALSE(field->isFocused());
    // The text is still "42" from the first edit. Losing focus to a tap ends the edit without a
    // submit.
    EXPECT_EQ(log, (std::vector<std::string>{"end:42"}));
}

TEST_F(ControlsTest, ScrollViewNormalisedPositionAndDrag) {
    GameObject* view = ui.Node("Scroll View", {0, 0, 400, 500});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* viewport = ui.Node("Viewport", {0, 0, 400, 500}, view);
    GameObject* content = ui.Node("Content", {0, 0, 400, 1500}, viewport);
    // Content pinned to the top of the viewport, as lists are laid out.
    RectTransform* crt = content->rectTransform();
    // Both anchors lie on the viewport's top edge and the pivot on the content's own top edge. A
    // size delta of 0 in x then takes the viewport's width, and an anchored y of 0 means scrolled
    // to the top.
    crt->SetAnchorMin({0, 1});
    crt->SetAnchorMax({1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1500});
    crt->SetAnchoredPosition({0, 0});
    scroll->SetViewport(viewport->rectTransform());
    scroll->SetContent(crt);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the drag left it, so the exact positions below hold
    // after release.
    scroll->SetInertia(false);
    std::vector<float> changes;
    auto sub = scroll->onValueChanged.Subscribe([&](Vector2 p) { changes.push_back(p.y); });

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    EXPECT_TRUE(Vector2::Approx(scroll->contentSize(), {400, 1500}));
    EXPECT_TRUE(Vector2::Approx(scroll->viewportSize(), {400, 500}));
    // The scroll range is 1500 - 500 = 1000, and 1 is the top: position 0 puts the content at y
    // 1000, position 0.5 at 500.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(crt->anchoredPosition().y, 1000.0f, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(crt->anchoredPosition().y, 500.0f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes.back(), 0.5f, 1e-5);

    // The content follows the pointer from where the drag began (the first move past the
    // threshold), and stops at the bottom when clamped.
    ui.world.RunFrame();
    // The drag begins at y 300, not at the press at 200, so the move to 400 adds 100 to the 500
    // already scrolled and gives 600.
    Input::PlayPointerScript(
        {{true, {200, 200}}, {true, {200, 300}}, {true, {200, 400}}, {false, {200, 400}}});
    ui.world.RunFrames(4);
    EXPECT_NEAR(crt->anchoredPosition().y, 600.0f, 1e-3);
    // From the start of the drag at 200 to 900 is 700, which would give 1300; clamping holds the
    // content at 1000. The drag goes on although y 900 lies outside the 500 high viewport.
    Input::PlayPointerScript(
        {{true, {200, 100}}, {true, {200, 200}}, {true, {200, 900}}, {false, {200, 900}}});
    ui.world.RunFrames(4);
    EXPECT_NEAR(crt->anchoredPosition().y, 1000.0f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5);
}

}  // namespace
}  // namespace pev::engine
