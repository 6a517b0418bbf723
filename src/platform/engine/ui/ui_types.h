#pragma once

namespace pev::engine {

// Registers the UI components with their document fields (names as in code: "Canvas",
// "CanvasScaler", "GraphicRaycaster", "CanvasGroup", "RectMask2D", "Image", "Text",
// "PlainText", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "ScrollRect",
// "LayoutElement", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
// "ContentSizeFitter", "EventSystem", "StandaloneInputModule"). Data-bound listeners are
// lists of {"target": {"ref": id}, "method": name, "argument": "None" | "Float" | "Int" |
// "String" | "Bool" | "Dynamic", "float" | "int" | "string" | "bool": value} under
// "onClick" / "onValueChanged". The app calls it once at start-up (again is harmless).
void RegisterUiTypes();

}  // namespace pev::engine
