/*
 * Builds the log text from the object's run-time type, so a base pointer still shows the derived
 * class.
 */
#include "gameplay/loop/object_text.h"

#include <typeinfo>

#include "platform/di/type_name.h"
#include "platform/engine/object.h"

namespace pev {

std::string ObjectText(const engine::Object* object) {
    if (!object) return "null";
    std::string type = di::TypeName(typeid(*object));
    // Only a leading prefix matches: pev::TickLog becomes TickLog.
    if (type.rfind("pev::", 0) == 0) type.erase(0, 5);
    return object->name() + " (" + type + ")";
}

}  // namespace pev
