/*
 * Registers the QA components and one data asset with the injectable registry under string names,
 * and binds chosen members to field names. The logger, guard, solver and checker types are
 * registered in every build, while the panel's types and the headers they need come in only when
 * PEV_QA_PANEL is nonzero.
 */
#include "qa/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/qa_tools/debug_console.h"
#include "platform/engine/qa_tools/performance_monitor.h"
#include "platform/engine/rendering/material.h"
#include "qa/installers/qa_logger_installer.h"
#include "qa/installers/test_user_guard_installer.h"
#include "qa/qa_build.h"
#include "qa/solver/level_solver.h"
#include "qa/utilities/editor_test_initialization_checker.h"
#include "qa/utilities/player_data_editor_only.h"
#include "qa/utilities/sprite_renderer_material_finder.h"

#if PEV_QA_PANEL
#include "platform/engine/object_template.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/toggle.h"
#include "qa/panel/test_panel_access.h"
#include "qa/panel/test_popup_toggle_button_listener.h"
#include "qa/test_panel/test_popup_manager.h"
#endif

namespace pev {

// Each string is spelled like the C++ name beside it and does not follow a rename by itself.
// Whatever refers to a type or field by its string depends on that text staying the same.
void RegisterQaTypes() {
    di::RegisterComponent<QALoggerInstaller>("QALoggerInstaller");
    di::RegisterComponent<TestUserGuardInstaller>("TestUserGuardInstaller");
    di::RegisterComponent<LevelSolver>("LevelSolver");
    di::RegisterComponent<PlayerDataEditorOnly>("PlayerDataEditorOnly");
    // The chained Field calls belong to the registration they follow, so a new field goes in ahead
    // of the statement's closing semicolon.
    di::RegisterComponent<EditorTestInitializationChecker>("EditorTestInitializationChecker")
        .Field("minDelay", &EditorTestInitializationChecker::minDelay)
        .Field("_firstSessionloadScene", &EditorTestInitializationChecker::_firstSessionloadScene);
    di::RegisterComponent<SpriteRendererMaterialFinder>("SpriteRendererMaterialFinder")
        .Field("targetMaterial", &SpriteRendererMaterialFinder::targetMaterial);
    di::RegisterComponent<engine::DebugConsole>("DebugConsole")
        .Field("capacity", &engine::DebugConsole::capacity);
    di::RegisterComponent<engine::PerformanceMonitor>("PerformanceMonitor")
        .Field("sampleFrames", &engine::PerformanceMonitor::sampleFrames);
#if PEV_QA_PANEL
    // The one type here registered as a data asset rather than a component.
    di::RegisterDataAsset<TestPanelAccessSettings>("TestPanelAccessSettings")
        .Field("buttonSequenceExpected", &TestPanelAccessSettings::buttonSequenceExpected)
        .Field("passwordSalt", &TestPanelAccessSettings::passwordSalt)
        .Field("passwordIterations", &TestPanelAccessSettings::passwordIterations)
        .Field("passwordHash", &TestPanelAccessSettings::passwordHash);
    // Both bound members are public in the listener, as their addresses are taken here; its
    // subscription is not registered, since Awake makes it at run time.
    di::RegisterComponent<TestPopupToggleButtonListener>("TestPopupToggleButtonListener")
        .Field("_toggle", &TestPopupToggleButtonListener::_toggle)
        .Field("_testButtonIndex", &TestPopupToggleButtonListener::_testButtonIndex);
    // TestPopupManager's header is included under the same condition as this block, so the
    // statement cannot move out of it without breaking a build that has the panel off.
    di::RegisterComponent<TestPopupManager>("TestPopupManager")
        .Field("mainPanel", &TestPopupManager::mainPanel)
        .Field("popupContainer", &TestPopupManager::popupContainer)
        .Field("testPanel", &TestPopupManager::testPanel)
        .Field("lockPassword", &TestPopupManager::lockPassword)
        .Field("featureAreas", &TestPopupManager::featureAreas)
        .Field("passwordInput", &TestPopupManager::passwordInput)
        .Field("lockStatusText", &TestPopupManager::lockStatusText)
        .Field("currentSpentTimeHolder", &TestPopupManager::currentSpentTimeHolder)
        .Field("_graphy", &TestPopupManager::_graphy)
        .Field("toggleNetworkDeviceTimeButton", &TestPopupManager::toggleNetworkDeviceTimeButton)
        .Field("_adsStatusButtonText", &TestPopupManager::_adsStatusButtonText)
        .Field("completeLevelInputField", &TestPopupManager::completeLevelInputField)
        .Field("debugConsole", &TestPopupManager::debugConsole)
        .Field("accessSettings", &TestPopupManager::accessSettings);
#endif
}

}  // namespace pev
