#include "platform/engine/qa_tools/immediate_gui.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/screen.h"

namespace pev::engine {
namespace {

struct GuiState {
    Event<> drawers;
    std::vector<ImmediateGui::Control> drawing;
    std::vector<ImmediateGui::Control> drawn;
    std::vector<std::string> pressed;
    std::vector<std::string> pressing;
    // Stacked groups: where the next control goes.
    std::vector<float> groupCursor;
};

GuiState& Gui() {
    static GuiState state;
    return state;
}

}  // namespace

Subscription ImmediateGui::AddDrawer(std::function<void()> draw) {
    return Gui().drawers.Subscribe(std::move(draw));
}

void ImmediateGui::RunPass() {
    GuiState& gui = Gui();
    gui.drawing.clear();
    gui.groupCursor.clear();
    gui.pressing = std::move(gui.pressed);
    gui.pressed.clear();
    gui.drawers.InvokeGuarded([](std::exception_ptr e) { Debug::LogException(std::move(e)); });
    if (!gui.groupCursor.empty()) {
        Debug::LogError("ImmediateGui | A vertical group was left open in this pass.");
        gui.groupCursor.clear();
    }
    gui.pressing.clear();
    gui.drawn = std::move(gui.drawing);
    gui.drawing.clear();
}

void ImmediateGui::BeginVertical() {
    Gui().groupCursor.push_back(0.0f);
}

void ImmediateGui::EndVertical() {
    GuiState& gui = Gui();
    if (gui.groupCursor.empty()) {
        Debug::LogError("ImmediateGui | EndVertical without a group.");
        return;
    }
    gui.groupCursor.pop_back();
}

bool ImmediateGui::Button(const std::string& label, float width, float height) {
    GuiState& gui = Gui();
    float y = 0.0f;
    if (!gui.groupCursor.empty()) {
        y = gui.groupCursor.back();
        gui.groupCursor.back() += height;
    }
    const Rect rect(0.0f, y, width, height);
    gui.drawing.push_back({"Button", label, rect});
    auto it = std::find(gui.pressing.begin(), gui.pressing.end(), label);
    if (it != gui.pressing.end()) {
        gui.pressing.erase(it);
        return true;
    }
    // A press of the primary pointer on the button this frame (input has its origin at the
    // bottom left, the GUI at the top left).
    if (!Input::GetMouseButtonDown(0)) return false;
    const Vector3 pointer = Input::mousePosition();
    const float fromTop = static_cast<float>(Screen::height()) - pointer.y;
    return pointer.x >= rect.x && pointer.x < rect.x + rect.width && fromTop >= rect.y &&
           fromTop < rect.y + rect.height;
}

const std::vector<ImmediateGui::Control>& ImmediateGui::Controls() {
    return Gui().drawn;
}

bool ImmediateGui::IsDrawn(const std::string& label) {
    const auto& drawn = Gui().drawn;
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const Control& c) { return c.label == label; });
}

bool ImmediateGui::Press(const std::string& label) {
    if (!IsDrawn(label)) {
        Debug::LogError("ImmediateGui | No control '" + label + "' was drawn in the last pass.");
        return false;
    }
    Gui().pressed.push_back(label);
    return true;
}

void ImmediateGui::ResetForTests() {
    GuiState& gui = Gui();
    gui.drawn.clear();
    gui.drawing.clear();
    gui.pressed.clear();
    gui.pressing.clear();
    gui.groupCursor.clear();
}

}  // namespace pev::engine
