/*
 * Tells the injection registry about the flight controller assets and the installer component,
 * pairing field names with member pointers. RegisterInOutControllerTypes is the one entry point;
 * it names each controller kind, and a shared template adds the two fields they have in common.
 */
#include "economy/inout/register_in_out_controller_types.h"

#include "economy/inout/in_out_controller_installer.h"
#include "economy/inout/in_out_controllers.h"
#include "platform/di/container.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// Kind must have both members under exactly these names, or its instantiation does not compile.
template <class Kind>
void RegisterController(const char* name) {
    di::RegisterDataAsset<Kind>(name)
        .Field("_consumableDataItemHelper", &Kind::_consumableDataItemHelper)
        .Field("UsingButtonActivator", &Kind::UsingButtonActivator);
}

}  // namespace

void RegisterInOutControllerTypes() {
    RegisterController<DefaultInOutController>("DefaultInOutController");
    RegisterController<FloatInOutController>("FloatInOutController");
    RegisterController<SuccessiveInoutController>("SuccessiveInoutController");
    RegisterController<ReverseSuccessiveInoutController>("ReverseSuccessiveInoutController");
    di::RegisterComponent<InoutControllerScriptableObjectInstaller>(
        "InoutControllerScriptableObjectInstaller")
        .Field("toQueueForInjects", &InoutControllerScriptableObjectInstaller::toQueueForInjects);
}

}  // namespace pev
