/*
 * Defines the shared constant Empty as a value-initialised EventListsData.
 */
#include "ads_analytics/remote_config/event_lists_data.h"

namespace pev {

const EventListsData EventListsData::Empty{};

}  // namespace pev
