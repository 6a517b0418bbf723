#pragma once

#include <string_view>

namespace pev {

namespace engine {
class Object;
}

// Build flags and the stored tester flag, plus a few small logging helpers.
class PevUtil {
  public:
    // The preferences key of the tester flag; the game never writes it, a tester's device does.
    static constexpr const char* kTestButtonsKey = "testButtons";
    static constexpr const char* kShowHiddenObjectsWarning =
        "ShowHiddenObjects is an editor function. It is being called on {0}.";

    // Both flags are fixed the first time either is read.
    static bool IsEditorOrDevBuild();
    static bool IsEditor();

    // True when the preferences store holds the integer 1 under "testButtons".
    static bool IsTestUser();

    // Logs the message once: only while `condition` is clear, which it then sets.
    static void LogOnce(bool& condition, std::string_view message,
                        const engine::Object* context = nullptr);
    static void LogOrError(std::string_view message, bool isError,
                           const engine::Object* context = nullptr);

    // Hidden objects exist only in the editor; anywhere else the call is a mistake worth a warning.
    static void ShowHiddenObjects();

    // A ready-made empty action.
    static void DoNothing() {}
};

}  // namespace pev
