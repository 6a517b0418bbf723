#include "startup/signals/event_lists_data.h"

namespace pev {

const EventListsData EventListsData::Empty{};

}  // namespace pev
