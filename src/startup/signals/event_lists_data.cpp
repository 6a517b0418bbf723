/*
 * Defines the shared empty instance and a clearing step that leaves absent lists absent.
 */
#include "startup/signals/event_lists_data.h"

namespace pev {

const EventListsData EventListsData::Empty{};

void EventListsData::Clear() {
    if (Parameters) Parameters->clear();
    if (LongParameters) LongParameters->clear();
    if (DoubleParameters) DoubleParameters->clear();
}

}  // namespace pev
