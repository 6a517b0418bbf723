/*
 * Binds the names used in UI documents to C++ enum values, struct members and component members.
 * One function does it in three stages: enums by their textual names, then the small value
 * structs, then the components with their fields. Field lists that several components share are
 * held in local lambdas, which are applied to each component's registration before its own fields
 * are added. The strings are the document format and the member pointers are the implementation,
 * so a member can be renamed freely while a changed string alters which documents can be read.
 */
#include "platform/engine/ui/ui_types.h"

#include "platform/engine/serialization.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/content_size_fitter.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/layout_element.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/persistent_calls_codec.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"

namespace pev::engine {

void RegisterUiTypes() {
    // Enums are registered by name, so a document says "WorldSpace" and does not depend on the
    // numeric order of the enumerators. A new enumerator needs a line in its table here before
    // documents can name it.
    RegisterEnum<Canvas::RenderMode>(
        {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
         {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
         {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    RegisterEnum<CanvasScaler::ScaleMode>(
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    // "MatchWidthOrHeight" with a capital M is a value of this enum. The CanvasScaler field
    // "matchWidthOrHeight", registered further down, is a separate setting bound to match_.
    RegisterEnum<CanvasScaler::ScreenMatchMode>(
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    // The names put the vertical part first: Upper, Middle or Lower, then Left, Center or Right,
    // which gives nine combinations.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    // Unlike TextAnchor, the two single-axis alignments have an explicit "Unset" name, so a
    // document can write down that an axis has no alignment of its own.
    RegisterEnum<HorizontalTextAlignment>({{"Unset", HorizontalTextAlignment::Unset},
                                           {"Left", HorizontalTextAlignment::Left},
                                           {"Center", HorizontalTextAlignment::Center},
                                           {"Right", HorizontalTextAlignment::Right},
                                           {"Justified", HorizontalTextAlignment::Justified}});
    // The middle value is called "Middle" here but "Center" in the horizontal table, so the two
    // sets of names are not interchangeable.
    RegisterEnum<VerticalTextAlignment>({{"Unset", VerticalTextAlignment::Unset},
                                         {"Top", VerticalTextAlignment::Top},
                                         {"Middle", VerticalTextAlignment::Middle},
                                         {"Bottom", VerticalTextAlignment::Bottom},
                                         {"Baseline", VerticalTextAlignment::Baseline}});
    RegisterEnum<TextOverflowMode>({{"Overflow", TextOverflowMode::Overflow},
                                    {"Ellipsis", TextOverflowMode::Ellipsis},
                                    {"Truncate", TextOverflowMode::Truncate}});
    RegisterEnum<Image::Type>({{"Simple", Image::Type::Simple},
                               {"Sliced", Image::Type::Sliced},
                               {"Tiled", Image::Type::Tiled},
                               {"Filled", Image::Type::Filled}});
    RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                     {"Vertical", Image::FillMethod::Vertical},
                                     {"Radial90", Image::FillMethod::Radial90},
                                     {"Radial180", Image::FillMethod::Radial180},
                                     {"Radial360", Image::FillMethod::Radial360}});
    // These two names are the whole vocabulary for transitions; any other transition has no entry
    // to map to.
    RegisterEnum<Selectable::Transition>(
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                     {"RightToLeft", Slider::Direction::RightToLeft},
                                     {"BottomToTop", Slider::Direction::BottomToTop},
                                     {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterEnum<InputField::ContentType>(
        {{"Standard", InputField::ContentType::Standard},
         {"IntegerNumber", InputField::ContentType::IntegerNumber},
         {"DecimalNumber", InputField::ContentType::DecimalNumber},
         {"Alphanumeric", InputField::ContentType::Alphanumeric},
         {"Name", InputField::ContentType::Name},
         {"EmailAddress", InputField::ContentType::EmailAddress},
         {"Password", InputField::ContentType::Password},
         {"Pin", InputField::ContentType::Pin}});
    RegisterEnum<ScrollRect::MovementType>(
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}});
    // "UpperLeft" and its neighbours also occur in TextAnchor. The template argument keeps the
    // tables apart, so the same text can stand for a value of either enum.
    RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                           {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                           {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                           {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    RegisterEnum<GridLayoutGroup::Axis>({{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                         {"Vertical", GridLayoutGroup::Axis::Vertical}});
    RegisterEnum<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    RegisterEnum<ContentSizeFitter::FitMode>(
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"MinSize", ContentSizeFitter::FitMode::MinSize},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    // Says which of a call's stored values is meant: "Int" goes with the "int" field of the struct
    // below, "String" with "string", and so on. "None" and "Dynamic" have no value field to go
    // with them.
    RegisterEnum<PersistentCall::Argument>({{"None", PersistentCall::Argument::None},
                                            {"Float", PersistentCall::Argument::Float},
                                            {"Int", PersistentCall::Argument::Int},
                                            {"String", PersistentCall::Argument::String},
                                            {"Bool", PersistentCall::Argument::Bool},
                                            {"Dynamic", PersistentCall::Argument::Dynamic}});

    // The keys "float", "int" and "bool" are C++ keywords and cannot be member names, hence the
    // members ending in Argument. For example, {"argument": "Int", "int": 5} corresponds to
    // argument = Int and intArgument = 5.
    RegisterStruct<PersistentCall>()
        .Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument)
        .Field("float", &PersistentCall::floatArgument)
        .Field("int", &PersistentCall::intArgument)
        .Field("string", &PersistentCall::stringArgument)
        .Field("bool", &PersistentCall::boolArgument);
    RegisterStruct<RectOffset>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // The five colours are separate named fields, next to one multiplier and one fade duration
    // that belong to the block as a whole.
    RegisterStruct<ColorBlock>()
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);

    // Components are registered with an explicit name as well as their type, because that name is
    // what documents use. The pointers go straight to the data members, so this function needs
    // access to them.
    detail::RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode_)
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("scaleFactor", &Canvas::scaleFactor_)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("sortingLayerName", &Canvas::sortingLayerName_)
        .Field("overrideSorting", &Canvas::overrideSorting_);
    // The scaler's "scaleFactor" is its own member, distinct from the Canvas field of the same
    // name; field names need to be unique only within one component. "uiScaleMode" and
    // "screenMatchMode" differ from their members mode_ and matchMode_, so search by the string
    // when tracing a document key.
    detail::RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::mode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("screenMatchMode", &CanvasScaler::matchMode_)
        .Field("matchWidthOrHeight", &CanvasScaler::match_);
    detail::RegisterComponent<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversed_);
    detail::RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    // It has no fields to read, but it still needs an entry so that its name is known.
    detail::RegisterComponent<RectMask2D>("RectMask2D");

    // Fields of the Graphic base, shared by Image and the text components. The parameter is
    // generic so that one list serves registrations of different component types, and a reference
    // so that the fields land on the caller's registration rather than on a copy.
    auto graphicFields = [](auto& r) {
        r.Field("color", &Graphic::color_)
            .Field("raycastTarget", &Graphic::raycastTarget_)
            .Field("material", &Graphic::material_);
    };
    // Kept in a variable because the shared lambda takes it by lvalue reference and further fields
    // are chained on afterwards.
    auto image = detail::RegisterComponent<Image>("Image");
    graphicFields(image);
    // Only what Image adds to the Graphic fields. "type" takes the names from the Image::Type
    // table and "fillMethod" those from Image::FillMethod.
    image.Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaThreshold_);

    // Adds the Graphic fields first, so callers must not apply graphicFields themselves as well.
    // It captures that lambda by reference, which holds because both live until this function
    // returns.
    auto textFields = [&](auto& r) {
        graphicFields(r);
        r.Field("text", &Text::text_)
            .Field("richText", &Text::richText_)
            .Field("fontSize", &Text::fontSize_)
            .Field("enableAutoSizing", &Text::autoSize_)
            .Field("fontSizeMin", &Text::fontSizeMin_)
            .Field("fontSizeMax", &Text::fontSizeMax_)
            .Field("enableWordWrapping", &Text::wordWrap_)
            .Field("characterSpacing", &Text::characterSpacing_)
            .Field("lineSpacing", &Text::lineSpacing_)
            .Field("alignment", &Text::alignment_)
            .Field("horizontalAlignment", &Text::horizontal_)
            .Field("verticalAlignment", &Text::vertical_)
            .Field("overflowMode", &Text::overflow_)
            .Field("font", &Text::font_)
            .Field("fontMaterial", &Text::fontMaterial_);
    };
    auto text = detail::RegisterComponent<Text>("Text");
    textFields(text);
    // PlainText takes exactly the same list as Text, through pointers to Text's members. A field
    // added to textFields therefore appears in both components, and one meant for a single
    // component has to be chained on its own variable.
    auto plain = detail::RegisterComponent<PlainText>("PlainText");
    textFields(plain);

    // Fields of the Selectable base, applied to Button, Toggle, Slider and InputField. A change to
    // this list alters the document format of all four.
    auto selectableFields = [](auto& r) {
        r.Field("interactable", &Selectable::interactable_)
            .Field("targetGraphic", &Selectable::targetGraphic_)
            .Field("transition", &Selectable::transition_)
            .Field("colors", &Selectable::colors_);
    };
    auto button = detail::RegisterComponent<Button>("Button");
    selectableFields(button);
    // The listeners bound here are those that come from data, as a list of calls.
    button.Field("onClick", &Button::onClickCalls_);

    auto toggle = detail::RegisterComponent<Toggle>("Toggle");
    selectableFields(toggle);
    // "graphic" is Toggle's own member and is not the "targetGraphic" that selectableFields has
    // just added; a toggle may name both.
    toggle.Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic_)
        .Field("onValueChanged", &Toggle::calls_);
    detail::RegisterComponent<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);

    auto slider = detail::RegisterComponent<Slider>("Slider");
    selectableFields(slider);
    // The limits, the value and the whole-number flag are bound as independent members, and this
    // table states no relation between them.
    slider.Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("onValueChanged", &Slider::calls_);

    auto input = detail::RegisterComponent<InputField>("InputField");
    selectableFields(input);
    // "text" is the field's content, while "textComponent" is a separate member; the same "text"
    // key on a Text component binds to Text::text_.
    input.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("contentType", &InputField::contentType_)
        .Field("readOnly", &InputField::readOnly_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_);

    // ScrollRect does not take selectableFields, so keys such as "interactable" or "colors" are
    // not among its fields.
    detail::RegisterComponent<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("onValueChanged", &ScrollRect::calls_);

    // Width and height are separate fields for the minimum, preferred and flexible sizes, so a
    // document can give a value for one axis and leave the other out.
    detail::RegisterComponent<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);

    // Only what all three layout groups have in common. "spacing" is left out because the line
    // groups and the grid each keep their own spacing_ member.
    auto groupFields = [](auto& r) {
        r.Field("padding", &LayoutGroup::padding_)
            .Field("childAlignment", &LayoutGroup::childAlignment_);
    };
    // Extends groupFields for the horizontal and vertical groups, in the way textFields extends
    // graphicFields: the base list goes in first, and callers apply only this one.
    auto lineFields = [&](auto& r) {
        groupFields(r);
        r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::forceExpandWidth_)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::forceExpandHeight_)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::controlWidth_)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::controlHeight_);
    };
    auto horizontal = detail::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    lineFields(horizontal);
    auto vertical = detail::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    lineFields(vertical);
    auto grid = detail::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    // The grid uses groupFields directly, since the expand and control flags of lineFields belong
    // to HorizontalOrVerticalLayoutGroup.
    groupFields(grid);
    // "spacing" is the same key as in the line groups, bound here to the grid's own member.
    // "startCorner", "startAxis" and "constraint" take the names of the three grid enums
    // registered above.
    grid.Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);

    // The two axes are independent fields, so a document can fit the height and leave the width
    // "Unconstrained".
    detail::RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);

    detail::RegisterComponent<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::dragThreshold_);
    // Registered by name alone, like RectMask2D.
    detail::RegisterComponent<StandaloneInputModule>("StandaloneInputModule");
}

}  // namespace pev::engine
