#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/math/rect.h"

namespace pev::engine {

// The immediate-mode GUI drawn over the scene. Once a frame (after the end-of-frame pass of
// the runtime) every drawer added here runs in the order it was added and declares its
// controls; each control answers at once whether it was pressed. The controls are not drawn
// (a tap on the place still presses them); the controls of the last pass are recorded, and
// tests press them by label.
//
//   auto sub = ImmediateGui::AddDrawer([&] {
//       ImmediateGui::BeginVertical();
//       if (ImmediateGui::Button("Open", 200, 100)) Open();
//       ImmediateGui::EndVertical();
//   });
class ImmediateGui {
  public:
    struct Control {
        std::string kind;  // "Button"
        std::string label;
        Rect rect;  // screen pixels, from the top-left corner
    };

    [[nodiscard]] static Subscription AddDrawer(std::function<void()> draw);
    // One pass: forgets the last pass's controls and runs every drawer.
    static void RunPass();

    // A vertical group at the screen's top-left corner; controls inside stack downwards.
    static void BeginVertical();
    static void EndVertical();
    // True in the pass that follows a press of a button with this label, or in a frame whose
    // primary pointer went down on it.
    static bool Button(const std::string& label, float width, float height);

    // The controls of the last pass, in drawing order.
    static const std::vector<Control>& Controls();
    static bool IsDrawn(const std::string& label);
    // Presses the control of that label in the next pass. False (logged) when the last pass
    // drew no such control.
    static bool Press(const std::string& label);

    static void ResetForTests();
};

}  // namespace pev::engine
