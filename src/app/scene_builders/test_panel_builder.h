#pragma once

#include "qa/qa_build.h"

namespace pev {
namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class TestPopupManager;

// The QA test panel of a scene (QA builds only; elsewhere it builds nothing and answers
// null): its root with the lock and the actions, the feature areas, the debug console, the
// tester's time label, and the four hidden toggles of the access sequence in the corners of
// the scene's canvas.
struct TestPanelBuilder {
    static constexpr const char* kRootName = "TestPopup";
    static constexpr const char* kPerformanceMonitorKey = "qa/PerformanceMonitor";

    static constexpr const char* kLevelCanvasName = "TestPanelCanvas";
    static constexpr int kLevelCanvasSortingOrder = 200;

    // The map's: the toggles and the panel on the map canvas.
    static TestPopupManager* Build(engine::GameObject& sceneContext);
    // The level scene's: the panel alone on a canvas of its own.
    static TestPopupManager* BuildForLevel();

  private:
#if PEV_QA_PANEL
    static TestPopupManager* BuildPanel(engine::Transform& parent);
#endif
};

}  // namespace pev
