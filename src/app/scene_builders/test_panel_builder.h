#pragma once

namespace pev {
namespace engine {
class GameObject;
}
class TestPopupManager;

// The QA test panel of a scene (QA builds only; elsewhere it builds nothing and answers
// null): its root with the lock and the actions, the feature areas, the debug console, the
// tester's time label, and the four hidden toggles of the access sequence in the corners of
// the scene's canvas.
struct TestPanelBuilder {
    static constexpr const char* kRootName = "TestPopup";
    static constexpr const char* kPerformanceMonitorKey = "qa/PerformanceMonitor";

    static TestPopupManager* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
