#include "foundation/time/pev_util.h"

#include "platform/base/composite_format.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

struct BuildFlags {
    bool isEditorOrDevBuild;
    bool isEditor;
};

// A developer build is any build compiled with assertions on (the dev preset); release
// builds define NDEBUG.
constexpr bool kDeveloperBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

const BuildFlags& Flags() {
    static const BuildFlags flags = [] {
        const bool inEditor = engine::Application::isEditor();
        return BuildFlags{inEditor || kDeveloperBuild, inEditor};
    }();
    return flags;
}

}  // namespace

bool PevUtil::IsEditorOrDevBuild() {
    return Flags().isEditorOrDevBuild;
}

bool PevUtil::IsEditor() {
    return Flags().isEditor;
}

bool PevUtil::IsTestUser() {
    return engine::Preferences::GetInt(kTestButtonsKey, 0) == 1;
}

void PevUtil::LogOnce(bool& condition, std::string_view message, const engine::Object* context) {
    if (condition) return;
    engine::Debug::Log(message, context);
    condition = true;
}

void PevUtil::LogOrError(std::string_view message, bool isError, const engine::Object* context) {
    if (isError) {
        engine::Debug::LogError(message, context);
    } else {
        engine::Debug::Log(message, context);
    }
}

void PevUtil::ShowHiddenObjects() {
    // This engine has no hidden editor objects to reveal, so inside the editor there is
    // nothing to do.
    if (engine::Application::isEditor()) return;
    engine::Debug::LogWarning(
        Format(kShowHiddenObjectsWarning,
               engine::Application::PlatformName(engine::Application::platform())));
}

}  // namespace pev
