/*
 * Casts sideways from the tick interface to the engine object; a null tick, or one that is no
 * engine object, gives "null".
 */
#include "gameplay/loop/tick_base.h"

#include "gameplay/loop/object_text.h"
#include "platform/engine/object.h"

namespace pev {

std::string TickText(const ITick* tick) {
    return ObjectText(dynamic_cast<const engine::Object*>(tick));
}

}  // namespace pev
